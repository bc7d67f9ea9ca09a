#include "gui/tools/advanced_login_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/tools/password_hash.h"
#include "gui/tools/message.h"

namespace wall {

AdvancedLoginDialog::AdvancedLoginDialog(Accounts accounts, QWidget* parent)
    : QDialog(parent), accounts_(std::move(accounts)) {
  setObjectName("Form13");
  userLabel_ = new QLabel(this);
  passwordLabel_ = new QLabel(this);
  user_ = new QLineEdit(this);
  user_->setObjectName("Edit1");
  password_ = new QLineEdit(this);
  password_->setObjectName("Edit2");
  fields_ = std::make_unique<LoginFields>(user_, password_);
  ok_ = new QPushButton(this);
  ok_->setObjectName("suitempBitBtn1");
  cancel_ = new QPushButton(this);
  cancel_->setObjectName("suitempBitBtn2");
  // Enter acts only in the password field (Edit2KeyPress), not as a
  // default button everywhere.
  ok_->setAutoDefault(false);
  cancel_->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(userLabel_, 0, 0);
  grid->addWidget(user_, 0, 1);
  grid->addWidget(passwordLabel_, 1, 0);
  grid->addWidget(password_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 2, 0, 1, 2);

  connect(ok_, &QPushButton::clicked, this, &AdvancedLoginDialog::tryLogin);
  // Enter is taken here, not passed on: the dialog would otherwise hand it
  // to the default button of the message box the attempt just opened.
  password_->installEventFilter(this);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  retranslate();
}

AdvancedLoginDialog::~AdvancedLoginDialog() = default;

void AdvancedLoginDialog::openDialog() {
  show();
  raise();
  activateWindow();
}

void AdvancedLoginDialog::retranslate() {
  setWindowTitle(tr("高级功能"));
  userLabel_->setText(tr("用户名："));
  passwordLabel_->setText(tr("密    码："));
  ok_->setText(tr("确  认"));
  cancel_->setText(tr("取 消"));
}

bool AdvancedLoginDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == password_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      tryLogin();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void AdvancedLoginDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void AdvancedLoginDialog::tryLogin() {
  std::string user = fields_->user();
  std::string password = fields_->password();
  fields_->clear();
  const auto outcome = gate_.attempt(accounts_(), user, password);
  wipe(user);
  wipe(password);
  if (outcome.level != 0) {
    emit granted(outcome.level);
    accept();
    return;
  }
  if (outcome.endProgram) {
    showMessage(this, "loginFailure", QMessageBox::Warning, tr("失败"),
                tr("用户名或密码出错，累积三次将关闭系统!"), [this] {
                  hide();
                  emit endRequested();
                });
    return;
  }
  showMessage(this, "loginFailure", QMessageBox::Warning, tr("失败"), tr("用户名或密码错误!"));
}

}  // namespace wall
