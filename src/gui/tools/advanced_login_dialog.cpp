/*
 * Runs the advanced login: the OK button and Enter in the password field both call tryLogin.
 * tryLogin takes the typed text, clears the fields and asks the gate, passing the accounts loaded
 * at that moment. A granted level is emitted and the dialog accepted. When the gate marks a
 * failure as ending the program, the warning's callback hides the dialog and emits endRequested;
 * any other failure only warns.
 */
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
  const LoginForm form = buildLoginForm(this, "suitempBitBtn1", "suitempBitBtn2");
  userLabel_ = form.userLabel;
  passwordLabel_ = form.passwordLabel;
  user_ = form.user;
  password_ = form.password;
  // fields_ reads and clears the two edits for tryLogin.
  fields_ = std::make_unique<LoginFields>(user_, password_);
  ok_ = form.ok;
  cancel_ = form.cancel;
  // Enter acts only in the password field (Edit2KeyPress), not as a
  // default button everywhere.
  ok_->setAutoDefault(false);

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
      // Returning true consumes the key so that no other handler receives it.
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
  // The fields are emptied before the check, and the local copies are passed to wipe once the gate
  // has answered.
  fields_->clear();
  // accounts_ is called at each attempt, so the accounts are reloaded every time instead of being
  // kept from the dialog's construction.
  const auto outcome = gate_.attempt(accounts_(), user, password);
  wipe(user);
  wipe(password);
  if (outcome.level != 0) {
    emit granted(outcome.level);
    accept();
    return;
  }
  // Hiding and ending are given to showMessage as its callback rather than being run at once.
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
