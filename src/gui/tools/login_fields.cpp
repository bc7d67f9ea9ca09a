#include "gui/tools/login_fields.h"

#include "core/tools/password_hash.h"

namespace wall {

namespace {

std::string bytesOf(const QLineEdit* edit) {
  if (!edit) return {};
  QByteArray utf8 = edit->text().toUtf8();
  std::string out(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  utf8.fill('\0');
  return out;
}

}  // namespace

LoginFields::LoginFields(QLineEdit* user, QLineEdit* password) : user_(user), password_(password) {
  if (user_) limit(user_);
  limit(password_);
  password_->setEchoMode(QLineEdit::Password);
  // No copy out of the password field, no suggestions kept by the input method.
  password_->setContextMenuPolicy(Qt::NoContextMenu);
  password_->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void LoginFields::limit(QLineEdit* edit) { edit->setMaxLength(static_cast<int>(kMaxCredentialLength)); }

std::string LoginFields::user() const { return bytesOf(user_); }
std::string LoginFields::password() const { return bytesOf(password_); }

void LoginFields::clear() {
  if (user_) user_->clear();
  password_->clear();
}

}  // namespace wall
