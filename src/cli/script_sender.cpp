#include "cli/script_sender.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <memory>
#include <set>

#include "cli/usage_error.h"
#include "core/link/port_open_failure.h"
#include "io/port_bank.h"
#include "io/script_runner.h"

namespace wall::cli {

namespace {

constexpr int kEnglish = 1;
// After the script's end the ports hand their last bytes to the system; a
// line that takes none of them for this long has stalled. A slow line (110
// baud) still makes progress and is waited for.
constexpr auto kStallAfter = PortBank::kSendRoomWait;
constexpr auto kWriteOutLook = std::chrono::milliseconds(100);

// The port settings of `device` as the program would open it.
PortSettings settingsFor(CliContext& ctx, int device, const std::string& wallDevicePath) {
  PortSettings s = readPortSettings(ctx.settings(), device);
  if (device == kWallDevice && !wallDevicePath.empty()) s.device = wallDevicePath;
  return s;
}

std::uint64_t bytesOf(const Script& script) {
  std::uint64_t total = 0;
  for (const Step& step : script.steps()) {
    if (const auto* s = std::get_if<SendStep>(&step)) total += s->bytes.size();
  }
  return total;
}

}  // namespace

void openPortOrFail(SerialPort& port, const PortSettings& settings) {
  // PortNo 0 means "not used" for the matrix ports, as in the program; the
  // wall port is always used.
  PortOpenFailure failure;
  if (port.device() != kWallDevice && settings.portNo == 0) {
    failure.device = port.device();
    failure.problem = PortOpenProblem::NotUsed;
    throw CommandFailure(portOpenFailureText(failure, kEnglish), 2);
  }
  port.setSettings(settings);
  if (!port.open(&failure)) throw CommandFailure(portOpenFailureText(failure, kEnglish), 2);
}

bool waitForWriteOut(PortBank& ports, const std::set<int>& devices) {
  auto pending = [&] {
    std::uint64_t total = 0;
    for (int d : devices) total += ports.port(d).pendingBytes();
    return total;
  };
  std::uint64_t last = pending();
  auto lastProgress = std::chrono::steady_clock::now();
  while (!ports.waitForWritten(kWriteOutLook)) {
    const std::uint64_t now = pending();
    if (now < last) {
      last = now;
      lastProgress = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - lastProgress >= kStallAfter) {
      return false;
    }
  }
  return true;
}

std::set<int> devicesOf(const Script& script) {
  std::set<int> devices;
  for (const Step& step : script.steps()) {
    if (const auto* s = std::get_if<SendStep>(&step)) devices.insert(s->device);
    if (const auto* r = std::get_if<ReadStep>(&step)) devices.insert(r->device);
  }
  return devices;
}

std::unique_ptr<QCoreApplication> ensureCoreApplication() {
  // The ports run their own threads and event loops; the application object
  // gives them the process-wide parts of Qt.
  static int argc = 1;
  static char name[] = "wallctl";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance()) return nullptr;
  // Qt's own event loop rather than GLib's: wallctl integrates with no GLib
  // library, and GLib's loop wakes itself through its event descriptor each
  // time a socket's write notice is switched on or off, which costs the
  // control service several system calls per request.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  return std::make_unique<QCoreApplication>(argc, argv);
}

void openScriptPorts(CliContext& ctx, PortBank& ports, const std::set<int>& devices, const std::string& wallDevicePath) {
  for (int device : devices) openPortOrFail(ports.port(device), settingsFor(ctx, device, wallDevicePath));
}

void sendScript(CliContext& ctx, const Script& script, const std::string& wallDevicePath) {
  runScript(ctx, script, wallDevicePath);
}

ScriptReport runScript(CliContext& ctx, const Script& script, const std::string& wallDevicePath) {
  const auto app = ensureCoreApplication();
  PortBank ports;
  const std::set<int> devices = devicesOf(script);
  openScriptPorts(ctx, ports, devices, wallDevicePath);

  // A port lost during the run may be reopened before the run ends (a
  // terminal path handed to a new device), so its state at the end does not
  // tell; its failure is noted when it happens.
  auto wentAwayDuringRun = std::make_shared<std::atomic<bool>>(false);
  for (int device : devices) {
    SerialPort& port = ports.port(device);
    QObject::connect(
        &port, &SerialPort::stateChanged, &port,
        [wentAwayDuringRun](PortState state, const QString&) {
          if (state == PortState::Failed) wentAwayDuringRun->store(true);
        },
        Qt::DirectConnection);
  }
  ScriptRunner runner(ports);
  const ScriptId id = runner.submit(script);
  std::optional<ScriptReport> report;
  while (!(report = runner.waitFor(id, std::chrono::seconds(1)))) {
  }
  const bool stalled = !waitForWriteOut(ports, devices);

  bool wentAway = wentAwayDuringRun->load();
  std::uint64_t notWritten = report->droppedBytes;
  for (int device : devices) {
    SerialPort& port = ports.port(device);
    wentAway = wentAway || port.state() == PortState::Failed;
    notWritten += port.lostBytes();
    if (stalled) notWritten += port.pendingBytes();
  }
  if (notWritten > 0) {
    const bool lineStalled = !wentAway && (stalled || std::any_of(devices.begin(), devices.end(),
                                                                  [&](int d) { return ports.stalled(d); }));
    throw CommandFailure(std::to_string(notWritten) + " of " + std::to_string(bytesOf(script)) +
                         " bytes not written: " +
                         (lineStalled ? "the line stalled (the device stopped reading, or flow control held it)"
                                      : "a port went away while the script ran"));
  }
  if (wentAway && std::any_of(report->reads.begin(), report->reads.end(), [](const ReadResult& r) { return !r.reply; })) {
    throw CommandFailure("no reply: the device hung up or went away during the read");
  }
  return *report;
}

}  // namespace wall::cli
