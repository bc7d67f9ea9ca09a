/*
 * Owns one SerialPort per device, stored at index device - 1, and from each port's start takes a
 * tap on its received packages for script read steps. send() keeps a stalled flag per device: one
 * send that times out waiting for room makes later sends to that device give up at once, until one
 * of them gets through. Only port() throws for a device out of range; the other members answer
 * such a device with Dropped, false, nothing or the current time.
 */
#include "io/port_bank.h"

#include <stdexcept>


namespace wall {

PortBank::PortBank() {
  for (int d = kFirstDevice; d <= kLastDevice; ++d) {
    const auto i = static_cast<std::size_t>(d - 1);
    ports_[i] = std::make_unique<SerialPort>(d);
    scriptReads_[i] = ports_[i]->tapReceived();
  }
}

SerialPort& PortBank::port(int device) {
  if (device < kFirstDevice || device > kLastDevice) throw std::out_of_range("no serial device " + std::to_string(device));
  return *ports_[static_cast<std::size_t>(device - 1)];
}

SendOutcome PortBank::send(int device, const Bytes& bytes, const std::atomic<bool>& cancel) {
  if (device < kFirstDevice || device > kLastDevice) return SendOutcome::Dropped;
  std::atomic<bool>& stalled = stalled_[static_cast<std::size_t>(device - 1)];
  const auto now = SerialPort::Clock::now();
  // A stalled device gets a deadline of now, so the send succeeds only if room is already there;
  // otherwise it may wait up to kSendRoomWait, five seconds.
  const SendOutcome outcome = port(device).writePackageWaiting(bytes, stalled ? now : now + kSendRoomWait, &cancel);
  if (outcome == SendOutcome::Sent) stalled = false;
  // Only an open port is marked stalled, because a drop on a closed port says nothing about the
  // line holding up bytes.
  if (outcome == SendOutcome::Dropped && port(device).isOpen()) stalled = true;
  return outcome;
}

bool PortBank::stalled(int device) const {
  if (device < kFirstDevice || device > kLastDevice) return false;
  return stalled_[static_cast<std::size_t>(device - 1)];
}

std::optional<Bytes> PortBank::receive(int device, std::size_t maximum) {
  if (device < kFirstDevice || device > kLastDevice) return std::nullopt;
  auto package = scriptReads_[static_cast<std::size_t>(device - 1)]->tryPop();
  // A longer package is cut to `maximum` and its tail is lost, not kept for the next read.
  if (package && package->size() > maximum) package->resize(maximum);
  return package;
}

SerialPort::Clock::time_point PortBank::lineClearAt(int device, const std::atomic<bool>& cancel) {
  if (device < kFirstDevice || device > kLastDevice) return SerialPort::Clock::now();
  return port(device).lineClearAt(&cancel);
}

bool PortBank::waitForWritten(std::chrono::milliseconds timeout) {
  const auto deadline = SerialPort::Clock::now() + timeout;
  for (auto& p : ports_) {
    // One deadline covers all ports together. Example: with 1000 ms, if the first port takes 700
    // ms, the second gets 300 ms; once the time is spent, later ports get 0 ms. The first port
    // that fails to finish makes the whole call false.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SerialPort::Clock::now());
    if (!p->waitForWritten(std::max(left, std::chrono::milliseconds(0)))) return false;
  }
  return true;
}

}  // namespace wall
