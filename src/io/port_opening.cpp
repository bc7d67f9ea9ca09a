/*
 * Runs the port-opening procedure. The file and session overloads only supply a saver for
 * confirmed settings and a language, then call the core openPort(). That function tries the
 * settings in force, shows the first failure once, and then loops on the settings dialog until a
 * choice opens the port, the operator cancels, or no dialog exists. openConfiguredPorts() loads
 * settings into every port but opens only the wall device and the ports with a PortNo.
 */
#include "io/port_opening.h"

#include "core/app/session.h"
#include "core/settings/settings_file.h"

namespace wall {

PortOpening openPort(SerialPort& port, SettingsFile& file, int language, const PortOpeningUi& ui) {
  return openPort(
      port, [&file](int device, const PortSettings& s) { writePortSettings(file, device, s); }, language, ui);
}

PortOpening openPort(SerialPort& port, Session& session, const PortOpeningUi& ui) {
  return openPort(
      port, [&session](int device, const PortSettings& s) { session.setPortSettings(device, s); },
      session.language(), ui);
}

PortOpening openPort(SerialPort& port, const PortSettingsSaver& save, int language, const PortOpeningUi& ui) {
  PortOpening result;
  result.device = port.device();
  // Already open: answered as open without applying settings; `failure` stays empty.
  if (port.isOpen()) {
    result.open = true;
    return result;
  }
  PortOpenFailure failure;
  if (port.open(&failure)) {
    result.open = true;
    return result;
  }
  result.failure = failure;
  // Only the first failure is shown as a message; later failures appear inside the dialog through
  // `error`.
  if (ui.showMessage) ui.showMessage(portOpenFailureText(failure, language));

  std::string error;  // the dialog opens afresh, then shows each failed attempt
  while (ui.settingsDialog) {
    const auto chosen = ui.settingsDialog(port.device(), port.settings(), error);
    if (!chosen) break;
    // Settings are applied before each attempt. A cancel after a failed attempt therefore leaves
    // the port closed but holding the last settings chosen.
    port.setSettings(*chosen);
    if (port.open(&failure)) {
      // Saved only once the port has opened with them, so a choice that failed never reaches the
      // file or the session.
      if (save) save(port.device(), port.settings());
      result.open = true;
      // `failure` still holds the first attempt's failure even though the port is now open.
      result.settingsWritten = true;
      break;
    }
    error = portOpenFailureText(failure, language);
  }
  return result;
}

std::vector<PortOpening> openConfiguredPorts(PortBank& ports, SettingsFile& file, int language,
                                             const PortOpeningUi& ui) {
  std::vector<PortOpening> out;
  for (int device = kFirstDevice; device <= kLastDevice; ++device) {
    SerialPort& port = ports.port(device);
    const PortSettings settings = readPortSettings(file, device);
    // Every port takes its settings, even one that stays closed, so a later openPort() starts from
    // them.
    port.setSettings(settings);
    // The result is in device order and has one entry per port attempted; unused ports add no
    // entry.
    if (device == kWallDevice || settings.portNo != 0) out.push_back(openPort(port, file, language, ui));
  }
  return out;
}

std::vector<PortOpening> openConfiguredPorts(PortBank& ports, Session& session, const PortOpeningUi& ui) {
  std::vector<PortOpening> out;
  for (int device = kFirstDevice; device <= kLastDevice; ++device) {
    SerialPort& port = ports.port(device);
    const PortSettings settings = session.portSettings(device);
    // Opens through the session, so a confirmed dialog saves through the session and uses its
    // language.
    port.setSettings(settings);
    if (device == kWallDevice || settings.portNo != 0) out.push_back(openPort(port, session, ui));
  }
  return out;
}

}  // namespace wall
