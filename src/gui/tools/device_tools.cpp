/*
 * Creates four modeless tool windows for PTZ, temperature, keyboard and colour, parents them to
 * the main window, and wires menu entries to open them and to send a display login or logout. The
 * PTZ and keyboard windows receive callbacks instead of the session: PTZ asks for the current
 * route and choice and hands back scripts, and the keyboard hands back the pressed key. Scripts
 * from these windows and from login and logout go through the operation history as recorded
 * submissions under the desktop caller.
 */
#include "gui/tools/device_tools.h"

#include <QAction>
#include <QJsonObject>
#include <QStringList>

#include "core/app/device_tool_operations.h"
#include "core/app/session.h"
#include "core/tools/display_login.h"
#include "core/tools/remote_keys.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_text.h"
#include "gui/tools/colour_toolbar.h"
#include "gui/tools/keyboard_dialog.h"
#include "gui/tools/message.h"
#include "gui/tools/ptz_dialog.h"
#include "gui/tools/temperature_dialog.h"
#include "io/script_runner.h"
#include "io/app_context.h"
#include "io/operation_history.h"

namespace wall {

DeviceTools::DeviceTools(AppContext& app, MainWindow& window)
    : QObject(&window), app_(app), window_(window), session_(app.session()) {
  Session& s = session_;
  // The route is asked for at each use, so it follows later session changes; the initial choice is
  // read only once, here.
  form31_ = new PtzDialog([&s] { return ptzRoute(s); },
                          [this](const Script& script) {
                            app_.history().submitRecorded(desktopCaller(session_), QStringLiteral("ptz"), {}, script);
                          },
                          [&s](int choice) { setPtzChoice(s, choice); }, ptzChoice(s), &window);
  form33_ = new TemperatureDialog(app, window, &window);
  form38_ = new KeyboardDialog(
      [this](const RemoteKey& key) {
        // The pressed button's name is recorded with the submission as the "key" field.
        app_.history().submitRecorded(desktopCaller(session_), QStringLiteral("remote-key"),
                                      QJsonObject{{"key", QString::fromUtf8(key.button.data(), static_cast<qsizetype>(key.button.size()))}},
                                      remoteKeyScript(session_, key));
      }, &window);
  form30_ = new ColourToolbar(s, &window);
  for (QDialog* d : std::initializer_list<QDialog*>{form31_, form33_, form38_, form30_}) {
    // Qt::Window gives each dialog its own top-level window even though the main window is its
    // parent.
    d->setWindowFlag(Qt::Window);
    d->setModal(false);
  }

  // A found entry is both enabled and connected; a name the window lacks is skipped silently.
  auto entry = [this](const char* name, auto slot) {
    if (QAction* a = window_.menuEntry(name)) {
      a->setEnabled(true);
      connect(a, &QAction::triggered, this, slot);
    }
  };
  entry("N26", [this] { form31_->openDialog(); });
  entry("N62", [this] { form33_->openDialog(); });
  entry("N21", [this] { form38_->openDialog(); });
  entry("N24", [this] { form30_->openDialog(); });
  entry("PanasonicLogin1", [this] { panasonicLogin(); });
  entry("PanasonicLogout1", [this] { panasonicLogout(); });
}

void DeviceTools::panasonicLogin() {
  const DisplayLoginPlan p = wall::panasonicLogin(session_);
  // A board that is not Panasonic refuses without any message.
  if (p.refusal == DisplayLoginRefusal::NotPanasonic) return;  // the entry is not even shown
  // A bad login code is reported with the code and the setting to change; nothing is sent.
  if (p.refusal == DisplayLoginRefusal::BadCode) {
    showMessage(&window_, "displayLoginCode", QMessageBox::Warning, tr("提示"),
                tr("显示屏登录码 \"%1\" 不是五位数字，未发送（设置 System/DisplayLoginCode）").arg(qs(p.code)));
    return;
  }
  app_.history().submitRecorded(desktopCaller(session_), QStringLiteral("display-login"), {}, p.script);
}

void DeviceTools::panasonicLogout() {
  const DisplayLoginPlan p = wall::panasonicLogout(session_);
  // Any refusal ends the logout without a message.
  if (p.refusal != DisplayLoginRefusal::None) return;
  if (!p.script.empty()) {
    app_.history().submitRecorded(desktopCaller(session_), QStringLiteral("display-logout"), {}, p.script, ScriptKind::Sequence);
  }
  // Displays above kHighestDisplayId get no script and are listed to the operator, even when a
  // script was sent for the others.
  if (!p.skipped.empty()) {
    QStringList ids;
    for (int id : p.skipped) ids << QString::number(id);
    showMessage(&window_, "displayLogoutSkipped", QMessageBox::Information, tr("提示"),
                tr("屏号大于 %1 的显示屏无法登出，未发送：%2").arg(kHighestDisplayId).arg(ids.join(QStringLiteral(", "))));
  }
}

}  // namespace wall
