/*
 * Links the port-opening procedure to the desktop: a message box for each failure and the settings
 * dialog for each retry. Both are skipped once a quit has been signalled. configurePort repeats
 * the dialog until the chosen settings open the port or the operator cancels.
 */
#include "gui/link/port_ui.h"

#include <QMessageBox>
#include <cstdio>

#include "core/app/session.h"
#include "gui/app/quit_signals.h"
#include "gui/link/port_settings_dialog.h"

namespace wall {

namespace {
std::optional<PortSettings> runDialog(QWidget* owner, int device, const PortSettings& current,
                                      const std::string& error, const std::function<void()>& demoChosen = {}) {
  PortSettingsDialog dialog(device, current, QString::fromStdString(error), owner);
  // The demo button is offered only for the wall device, and only when a callback was passed.
  if (demoChosen && device == kWallDevice) dialog.offerDemo();
  if (dialog.exec() != QDialog::Accepted) {
    // A demo choice and a cancel both return no settings; only the demo choice runs the callback.
    if (dialog.demoChosen()) demoChosen();
    return std::nullopt;
  }
  return dialog.chosen();
}
}  // namespace

PortOpeningUi portOpeningUi(QWidget* owner, std::function<void()> demoChosen) {
  PortOpeningUi ui;
  ui.showMessage = [owner](const std::string& message) {
    // Said on the standard error as well: a wall started by a service or
    // a login script has nobody at the screen to read the box.
    std::fprintf(stderr, "wallcontrol: %s\n", message.c_str());
    std::fflush(stderr);
    // After a quit signal the box is skipped so it cannot hold up the ending. The message has
    // already gone to the standard error.
    if (quitSignalled()) return;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Wall Control"), QString::fromStdString(message),
                    QMessageBox::Ok, owner);
    box.setObjectName("portOpenMessage");
    box.exec();
  };
  ui.settingsDialog = [owner, demoChosen](int device, const PortSettings& current,
                                          const std::string& error) -> std::optional<PortSettings> {
    // Returning no settings during a quit ends the procedure as a cancel does.
    if (quitSignalled()) return std::nullopt;
    return runDialog(owner, device, current, error, demoChosen);
  };
  return ui;
}

bool configurePort(QWidget* owner, SerialPort& port, Session& session) {
  const PortSettings before = port.settings();
  const bool wasOpen = port.isOpen();
  std::string error;
  while (true) {
    // The first showing has an empty error. Each later showing carries the text of the last failed
    // open.
    const auto chosen = runDialog(owner, port.device(), port.settings(), error);
    if (!chosen) {
      // The settings are put back only when a tried one changed them. The port is reopened only if
      // it was open before the first dialog.
      if (!(port.settings() == before)) {
        port.setSettings(before);
        if (wasOpen) port.open();
      }
      return false;
    }
    port.setSettings(*chosen);
    PortOpenFailure failure;
    if (port.open(&failure)) {
      // The session saves the settings only after the port has opened with them.
      session.setPortSettings(port.device(), port.settings());
      return true;
    }
    error = portOpenFailureText(failure, session.language());
  }
}

}  // namespace wall
