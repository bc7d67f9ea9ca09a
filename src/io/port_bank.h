#pragma once
// The program's five serial ports, YbCommDevice1 to YbCommDevice5, and the
// script runner's way to them.

#include <array>
#include <chrono>
#include <memory>

#include "io/script_ports.h"
#include "io/serial_port.h"

namespace wall {

class PortBank : public ScriptPorts {
 public:
  // How long a send waits for room in a full send queue before the package
  // is dropped: a line held up by flow control must not hang a script.
  static constexpr std::chrono::seconds kSendRoomWait{5};

  PortBank();

  // Device 1 to 5.
  SerialPort& port(int device);

  SendOutcome send(int device, const Bytes& bytes, const std::atomic<bool>& cancel) override;
  std::optional<Bytes> receive(int device, std::size_t maximum) override;
  SerialPort::Clock::time_point lineClearAt(int device, const std::atomic<bool>& cancel) override;

  // Waits until every open port has handed its queued packages to the
  // system. False on timeout.
  bool waitForWritten(std::chrono::milliseconds timeout);

  // True once a send on `device` gave up waiting for room: the line stopped
  // taking bytes. Until its queue has room again, further sends to it are
  // dropped at once, so that a long script on a stalled line does not wait
  // kSendRoomWait for every send.
  bool stalled(int device) const;

 private:
  std::array<std::unique_ptr<SerialPort>, kLastDevice> ports_;
  // The read steps' own queue per port, filled from the port's start, so a
  // reply that comes before its read step begins is there for it, and no
  // other consumer (the traffic window) can take it away.
  std::array<std::shared_ptr<PackageQueue>, kLastDevice> scriptReads_;
  std::array<std::atomic<bool>, kLastDevice> stalled_{};
};

}  // namespace wall
