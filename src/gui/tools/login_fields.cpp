/*
 * Wraps the login dialogs' user and password fields and builds their shared grid layout.
 * LoginFields caps length, masks the password, blocks copying and input-method suggestions, and
 * returns the typed text as bytes, zeroing the intermediate UTF-8 buffer.
 */
#include "gui/tools/login_fields.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/tools/password_hash.h"

namespace wall {

namespace {

std::string bytesOf(const QLineEdit* edit) {
  // A null field, such as the missing user field of a password-only dialog, yields an empty
  // string.
  if (!edit) return {};
  QByteArray utf8 = edit->text().toUtf8();
  std::string out(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  // Zeroes the temporary UTF-8 copy once its bytes have been moved into `out`.
  utf8.fill('\0');
  return out;
}

}  // namespace

LoginFields::LoginFields(QLineEdit* user, QLineEdit* password) : user_(user), password_(password) {
  if (user_) limit(user_);
  // The password field is dereferenced without a check, so it must not be null. Only the user
  // field is optional.
  limit(password_);
  password_->setEchoMode(QLineEdit::Password);
  // No copy out of the password field, no suggestions kept by the input method.
  password_->setContextMenuPolicy(Qt::NoContextMenu);
  password_->setAttribute(Qt::WA_InputMethodEnabled, false);
}

// QLineEdit truncates typed or pasted text to this length.
void LoginFields::limit(QLineEdit* edit) { edit->setMaxLength(static_cast<int>(kMaxCredentialLength)); }

std::string LoginFields::user() const { return bytesOf(user_); }
std::string LoginFields::password() const { return bytesOf(password_); }

void LoginFields::clear() {
  if (user_) user_->clear();
  password_->clear();
}

LoginForm buildLoginForm(QDialog* dialog, const char* okName, const char* cancelName, QWidget* extra) {
  LoginForm f;
  f.userLabel = new QLabel(dialog);
  f.passwordLabel = new QLabel(dialog);
  f.user = new QLineEdit(dialog);
  f.user->setObjectName("Edit1");
  f.password = new QLineEdit(dialog);
  f.password->setObjectName("Edit2");
  f.ok = new QPushButton(dialog);
  f.ok->setObjectName(okName);
  f.cancel = new QPushButton(dialog);
  f.cancel->setObjectName(cancelName);
  // Keeps Enter from falling to the cancel button when it has focus.
  f.cancel->setAutoDefault(false);
  auto* grid = new QGridLayout(dialog);
  grid->addWidget(f.userLabel, 0, 0);
  grid->addWidget(f.user, 0, 1);
  grid->addWidget(f.passwordLabel, 1, 0);
  grid->addWidget(f.password, 1, 1);
  int row = 2;
  // With `extra`, the buttons move to row 3. Without it, they sit in row 2, right under the
  // password field.
  if (extra) grid->addWidget(extra, row++, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(f.ok);
  buttons->addWidget(f.cancel);
  grid->addLayout(buttons, row, 0, 1, 2);
  return f;
}

}  // namespace wall
