#include "gui/tools/access_control.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <set>

#include "core/app/session.h"
#include "core/tools/access_gates.h"
#include "gui/app/main_window.h"
#include "gui/tools/advanced_login_dialog.h"
#include "gui/tools/factory_dialog.h"
#include "gui/tools/startup_login_dialog.h"
#include "io/script_runner.h"
#include "io/app_context.h"

namespace wall {

namespace {

std::int64_t steadyMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer c;
    c.start();
    return c;
  }();
  return clock.elapsed();
}

}  // namespace

AccessControl::AccessControl(AppContext& app, MainWindow& window)
    : QObject(&window), app_(app), window_(window), clock_(&steadyMs) {
  setObjectName("accessControl");
  auto accounts = [this] { return this->accounts(); };
  form13_ = new AdvancedLoginDialog(accounts, &window_);
  form29_ = new FactoryDialog([this](std::string_view code) { return sendFactoryInitialisation(code); }, &window_);
  connect(form13_, &AdvancedLoginDialog::granted, this, [this](int level) { grant(level, grantOf(level)); });
  connect(form13_, &AdvancedLoginDialog::endRequested, this, &AccessControl::endProgram);

  // 高级功能 is usable before any login: it is the way in.
  if (auto* n14 = window_.menuEntry("N14")) {
    n14->setEnabled(true);
    connect(n14, &QAction::triggered, form13_, &AdvancedLoginDialog::openDialog);
  }
  if (auto* factory = qobject_cast<QPushButton*>(window_.pageControl("BitBtn76"))) {
    connect(factory, &QPushButton::clicked, form29_, &FactoryDialog::openDialog);
  }
}

CredentialSet AccessControl::accounts() {
  std::vector<std::string> problems;
  CredentialSet set = CredentialSet::load(app_.session().file(), problems);
  // Once per distinct problem, not at every attempt.
  static std::set<std::string> logged;
  for (const std::string& p : problems) {
    if (logged.insert(p).second) qWarning("wallcontrol: %s", p.c_str());
  }
  return set;
}

void AccessControl::askStartupLogin() {
  if (everythingOpen_ || form16_) return;
  form16_ = new StartupLoginDialog([this] { return accounts(); }, [this] { return clock_(); }, &window_);
  connect(form16_, &StartupLoginDialog::abandoned, this, &AccessControl::endProgram);
  form16_->show();
  form16_->raise();
  form16_->activateWindow();
}

void AccessControl::openEverything() {
  everythingOpen_ = true;
  grant(kDemoLevel, kDemoGrants);
}

void AccessControl::grant(int level, int grants) {
  app_.session().grantAccess(level, grants);
  // The window follows the new level through SetBoard; before the first
  // activation, that activation's SetBoard does it.
  if (window_.isVisible()) app_.session().setBoard();
}

bool AccessControl::sendFactoryInitialisation(std::string_view code) {
  Session& s = app_.session();
  const auto script = factoryInitialisation(code, s.values().boardSel, s.values().cmdForm, s.selection());
  if (!script) return false;
  app_.runner().submit(*script);
  return true;
}

void AccessControl::endProgram() {
  // A normal close, after the gate's own window has gone: the close-time
  // saves run and running scripts are cancelled.
  QTimer::singleShot(0, &window_, [this] { window_.close(); });
}

}  // namespace wall
