#pragma once
// The user-name and password fields that the login dialogs share: limited
// in length (a pasted block of text is cut at once, not hashed), the
// password masked, both emptied after every attempt, and the typed texts
// handed over as bytes that are wiped after use.

#include <QLineEdit>
#include <string>

class QDialog;
class QLabel;
class QPushButton;

namespace wall {

class LoginFields {
 public:
  // `user` may be null (the factory entrance has a password only).
  LoginFields(QLineEdit* user, QLineEdit* password);

  // The typed texts, UTF-8; the caller wipes them (wall::wipe).
  std::string user() const;
  std::string password() const;
  // Empties both fields.
  void clear();

  static void limit(QLineEdit* edit);

 private:
  QLineEdit* user_;
  QLineEdit* password_;
};

// The login dialogs' form: "用户名" and "密码" with their fields (Edit1,
// Edit2), and the confirm and cancel buttons under them, right-aligned,
// with `extra` (a line of its own, may be null) between fields and buttons.
// Texts are the dialog's to set.
struct LoginForm {
  QLabel* userLabel = nullptr;
  QLabel* passwordLabel = nullptr;
  QLineEdit* user = nullptr;
  QLineEdit* password = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
};
LoginForm buildLoginForm(QDialog* dialog, const char* okName, const char* cancelName, QWidget* extra = nullptr);

}  // namespace wall
