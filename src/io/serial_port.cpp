/*
 * Wraps a PortWorker that lives on the port's own QThread and shares a PortChannel with it.
 * Writers push packages into the channel's send queue and post a sendQueued call. The worker fills
 * the received queue and the fanout. Atomics in the channel (state, sending, unwritten,
 * lineClearNs) tell other threads how far the line has got. Settings, open and close run on the
 * worker's thread through a blocking call. With a simulated device attached, writes go straight to
 * the device and open and close only set the state.
 */
#include "io/serial_port.h"

#include "io/port_device.h"

#include <sys/prctl.h>

#include <thread>

#include "io/port_worker.h"

namespace wall {

namespace {
// How long a waiting writer sleeps between looks at a cancel flag.
constexpr auto kCancelLook = std::chrono::milliseconds(10);
// How much longer than its bytes' own time a line may take to accept them
// before a writer waiting for it goes on.
constexpr auto kHandOverWait = std::chrono::seconds(5);
}  // namespace

SerialPort::SerialPort(int device, QObject* parent)
    : QObject(parent), device_(device), settings_(PortSettings::defaultsFor(device)), worker_(new PortWorker(device, channel_)) {
  thread_.setObjectName(QStringLiteral("serial port %1").arg(device));
  // The worker is moved before the thread starts, so its slots and every call made through
  // onPortThread run on the port's thread.
  worker_->moveToThread(&thread_);
  // Direct connections: both signals are re-emitted from the port's thread at the moment the
  // worker emits them.
  connect(worker_, &PortWorker::stateChanged, this, &SerialPort::stateChanged, Qt::DirectConnection);
  connect(worker_, &PortWorker::packageReceived, this, &SerialPort::packageReceived, Qt::DirectConnection);
  // The quiet interval that ends a package is timed on this thread: no
  // timer slack on it.
  connect(&thread_, &QThread::started, worker_, [] { ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); },
          Qt::DirectConnection);
  // The thread starts last, once every connection above is in place, so the started hook sets the
  // timer slack before the worker does anything.
  thread_.start();
}

SerialPort::~SerialPort() {
  // A port being destroyed says nothing more.
  disconnect(worker_, nullptr, this, nullptr);
  // The worker is closed and deleted on the thread it lives on, and this thread waits for that,
  // before the thread's event loop is told to quit.
  onPortThread([this] {
    worker_->close();
    delete worker_;
  });
  thread_.quit();
  thread_.wait();
}

template <typename F>
void SerialPort::onPortThread(F&& f) {
  // On the port's thread, a blocking queued call would wait for itself, so f runs directly
  // instead.
  if (QThread::currentThread() == &thread_) {
    f();
  } else {
    // The caller waits until f has run, which is why the lambdas in this file may capture locals
    // by reference.
    QMetaObject::invokeMethod(worker_, std::forward<F>(f), Qt::BlockingQueuedConnection);
  }
}

PortSettings SerialPort::settings() const {
  std::lock_guard lock(settingsMutex_);
  return settings_;
}

void SerialPort::setSettings(const PortSettings& settings) {
  {
    std::lock_guard lock(settingsMutex_);
    settings_ = settings;
  }
  onPortThread([this, &settings] { worker_->apply(settings); });
}

// A simulated port opens without the worker: only the state changes, and the signal comes from the
// calling thread.
bool SerialPort::open(PortOpenFailure* failure) {
  if (simulated_) {
    channel_.state = PortState::Open;
    emit stateChanged(PortState::Open, {});
    return true;
  }
  const PortSettings s = settings();
  std::optional<PortOpenFailure> result;
  // result stays empty when the port opened; a value in it is the failure.
  onPortThread([this, &s, &result] { result = worker_->open(s); });
  if (result && failure) *failure = *result;
  return !result;
}

void SerialPort::close() {
  if (simulated_) {
    channel_.state = PortState::Closed;
    emit stateChanged(PortState::Closed, {});
    return;
  }
  onPortThread([this] { worker_->close(); });
}

void SerialPort::requestSend() {
  // exchange returns the old flag: while a send request is already posted and not yet taken, no
  // further sendQueued call is queued.
  if (!channel_.sendRequested.exchange(true)) {
    QMetaObject::invokeMethod(worker_, &PortWorker::sendQueued, Qt::QueuedConnection);
  }
}

std::size_t SerialPort::writePackage(const std::uint8_t* data, std::size_t length) {
  // Returns 0 for a bad length or a port that is not open, in that order; nothing is queued.
  if (length == 0 || length > kPackageBytes || !isOpen()) return 0;
  if (simulated_) {
    // The simulated device takes the package at once on the calling thread, so no queue or worker
    // is involved.
    simulated_->receive(device_, Bytes(data, data + length));
    return length;
  }
  // A full send queue refuses the package; 0 tells the caller it was not queued.
  if (!channel_.toSend.tryPush(Bytes(data, data + length))) return 0;
  requestSend();
  return length;
}

SendOutcome SerialPort::writePackageWaiting(const Bytes& bytes, Clock::time_point deadline,
                                            const std::atomic<bool>* cancel) {
  // A package of bad size is dropped before any waiting starts.
  if (bytes.empty() || bytes.size() > kPackageBytes) return SendOutcome::Dropped;
  if (simulated_ && isOpen()) {
    simulated_->receive(device_, bytes);
    return SendOutcome::Sent;
  }
  while (true) {
    // The port is checked on every round, so a port that closes while the writer waits ends the
    // wait as Dropped.
    if (!isOpen()) return SendOutcome::Dropped;
    if (channel_.toSend.tryPush(bytes)) {
      requestSend();
      return SendOutcome::Sent;
    }
    // Cancel is looked at only after a push has failed, so a package that fits goes out even when
    // cancel is already set.
    if (cancel && cancel->load()) return SendOutcome::Cancelled;
    const auto now = Clock::now();
    if (now >= deadline) return SendOutcome::Dropped;
    // Each wait lasts at most 10 ms, so a cancel is noticed within that; a deadline 3 s away is
    // waited out in 10 ms slices.
    channel_.toSend.waitForRoom(std::min(deadline, now + kCancelLook));
  }
}

std::size_t SerialPort::readPackage(std::uint8_t* buffer, std::size_t maximum) {
  auto package = readPackage(maximum);
  if (!package) return 0;
  std::copy(package->begin(), package->end(), buffer);
  return package->size();
}

std::optional<Bytes> SerialPort::readPackage(std::size_t maximum) {
  auto package = channel_.received.tryPop();
  // A longer package is cut to maximum; the bytes past it are lost, not left for a later read.
  if (package && package->size() > maximum) package->resize(maximum);
  return package;
}

std::optional<Bytes> SerialPort::waitForPackage(std::chrono::milliseconds timeout, std::size_t maximum) {
  auto package = channel_.received.popUntil(Clock::now() + timeout);
  if (package && package->size() > maximum) package->resize(maximum);
  return package;
}

bool SerialPort::waitForWritten(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Writing is done only when nothing is queued, requested, being sent, or handed over but
  // untaken; this polls each millisecond, and a closed port returns true at once.
  while (isOpen() && (channel_.toSend.size() > 0 || channel_.sendRequested || channel_.sending ||
                      channel_.unwritten > 0)) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

SerialPort::Clock::time_point SerialPort::lineClearAt(const std::atomic<bool>* cancel) {
  if (simulated_) return Clock::now();
  // The bytes still queued leave after those the system holds; their time is
  // known once the system has taken them. A line that flow control holds
  // up may never take them: after the time they need and the send's own
  // wait for room, the caller goes on.
  const auto deadline = Clock::now() + kHandOverWait +
                        std::chrono::nanoseconds(static_cast<std::int64_t>(pendingBytes()) * channel_.characterNs.load());
  while (isOpen() && (channel_.toSend.size() > 0 || channel_.sendRequested || channel_.sending ||
                      channel_.unwritten > 0)) {
    if ((cancel && cancel->load()) || Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The time comes from the channel's lineClearNs, a steady_clock count since its epoch; it is
  // returned on every exit from the loop above.
  return Clock::time_point(std::chrono::nanoseconds(channel_.lineClearNs.load()));
}

std::shared_ptr<PackageQueue> SerialPort::tapReceived() { return channel_.fanout.tap(); }

ReceiveFanout::ListenerId SerialPort::listenReceived(ReceiveFanout::Listener listener) {
  return channel_.fanout.listen(std::move(listener));
}

void SerialPort::unlistenReceived(ReceiveFanout::ListenerId id) { channel_.fanout.unlisten(id); }

std::uint64_t SerialPort::pendingBytes() const {
  const std::int64_t unwritten = channel_.unwritten.load();
  // A negative unwritten count adds nothing rather than shrinking the total.
  return channel_.toSend.bytes() + static_cast<std::uint64_t>(unwritten > 0 ? unwritten : 0);
}

void SerialPort::attachDevice(std::shared_ptr<PortDevice> device) {
  // The port is closed first, so a real line that was open does not stay open behind the simulated
  // device.
  close();
  simulated_ = std::move(device);
}

void SerialPort::deliver(Bytes package) {
  // An empty package is ignored: nothing is queued and no signal is sent.
  if (package.empty()) return;
  channel_.deliverReceived(std::move(package));
  // Emitted on whatever thread called deliver.
  emit packageReceived();
}

}  // namespace wall
