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

StartupLoginDialog::StartupLoginDialog(Accounts accounts, Clock clock, QWidget* parent)
    : QDialog(parent), accounts_(std::move(accounts)), clock_(std::move(clock)) {
  setObjectName("Form16");
  setWindowModality(Qt::ApplicationModal);
  userLabel_ = new QLabel(this);
  passwordLabel_ = new QLabel(this);
  user_ = new QLineEdit(this);
  user_->setObjectName("Edit1");
  password_ = new QLineEdit(this);
  password_->setObjectName("Edit2");
  fields_ = std::make_unique<LoginFields>(user_, password_);
  user_->setText(QString::fromUtf8(builtInStartupUser().data(), static_cast<qsizetype>(builtInStartupUser().size())));
  wait_ = new QLabel(this);
  wait_->setObjectName("loginWait");
  ok_ = new QPushButton(this);
  ok_->setObjectName("BitBtn1");
  ok_->setDefault(true);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("BitBtn2");
  cancel_->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(userLabel_, 0, 0);
  grid->addWidget(user_, 0, 1);
  grid->addWidget(passwordLabel_, 1, 0);
  grid->addWidget(password_, 1, 1);
  grid->addWidget(wait_, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 3, 0, 1, 2);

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

void StartupLoginDialog::done(int result) {
  QDialog::done(result);
  if (!gate_.loggedIn()) emit abandoned();
}

}  // namespace wall
