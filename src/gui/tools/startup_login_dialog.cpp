/*
 * Runs the application-modal start-up login. Each attempt goes to the StartupLogin gate, together
 * with the accounts and the clock reading at that moment. After a failure the gate reports a wait;
 * a 100 ms timer keeps re-reading it, keeping OK disabled and showing the seconds left until the
 * wait reaches zero. done() emits abandoned for every way the dialog closes without a login.
 */
#include "gui/tools/startup_login_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/tools/password_hash.h"
#include "gui/tools/message.h"

namespace wall {

// The user field starts filled with the built-in start-up user. The final refreshWait sets OK's
// state from the gate before the first attempt.
StartupLoginDialog::StartupLoginDialog(Accounts accounts, Clock clock, QWidget* parent)
    : QDialog(parent), accounts_(std::move(accounts)), clock_(std::move(clock)) {
  setObjectName("Form16");
  setWindowModality(Qt::ApplicationModal);
  wait_ = new QLabel(this);
  wait_->setObjectName("loginWait");
  const LoginForm form = buildLoginForm(this, "BitBtn1", "BitBtn2", wait_);
  userLabel_ = form.userLabel;
  passwordLabel_ = form.passwordLabel;
  user_ = form.user;
  password_ = form.password;
  fields_ = std::make_unique<LoginFields>(user_, password_);
  user_->setText(QString::fromUtf8(builtInStartupUser().data(), static_cast<qsizetype>(builtInStartupUser().size())));
  ok_ = form.ok;
  ok_->setDefault(true);
  cancel_ = form.cancel;

  // The wait after a failure is checked against the clock, so a test can
  // move its own clock instead of sleeping.
  waitTimer_ = new QTimer(this);
  waitTimer_->setInterval(100);
  connect(waitTimer_, &QTimer::timeout, this, &StartupLoginDialog::refreshWait);
  connect(ok_, &QPushButton::clicked, this, &StartupLoginDialog::tryLogin);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  retranslate();
  refreshWait();
}

StartupLoginDialog::~StartupLoginDialog() = default;

void StartupLoginDialog::retranslate() {
  setWindowTitle(tr("用户登录"));
  userLabel_->setText(tr("用户名："));
  passwordLabel_->setText(tr("密    码："));
  ok_->setText(tr("确  认"));
  cancel_->setText(tr("取 消"));
  refreshWait();
}

void StartupLoginDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

// The milliseconds left are rounded up to whole seconds: 1200 ms gives (1200+999)/1000 = 2, and 1
// ms gives 1. The timer stops once the wait reaches zero.
void StartupLoginDialog::refreshWait() {
  const std::int64_t wait = gate_.waitMs(clock_());
  ok_->setEnabled(wait == 0);
  if (wait == 0) {
    waitTimer_->stop();
    wait_->clear();
  } else {
    wait_->setText(tr("请等待 %1 秒后再试").arg((wait + 999) / 1000));
  }
}

// Both fields are cleared before the attempt and the copies are wiped after it, so the password is
// not kept on the widgets or in memory. TooSoon shows no message. Every path that is not accepted
// restarts the countdown.
void StartupLoginDialog::tryLogin() {
  std::string user = fields_->user();
  std::string password = fields_->password();
  fields_->clear();
  const auto outcome = gate_.attempt(accounts_(), user, password, clock_());
  wipe(user);
  wipe(password);
  switch (outcome.result) {
    case StartupLogin::Result::Accepted:
      accept();
      return;
    case StartupLogin::Result::Refused:
      showMessage(this, "loginFailure", QMessageBox::Warning, tr("提示"), tr("登录失败！用户名或密码错误!"));
      break;
    case StartupLogin::Result::TooSoon:
      break;
  }
  waitTimer_->start();
  refreshWait();
}

// The base handler runs first. Then abandoned is emitted for Cancel, Escape or the close box
// whenever the gate holds no login.
void StartupLoginDialog::done(int result) {
  QDialog::done(result);
  if (!gate_.loggedIn()) emit abandoned();
}

}  // namespace wall
