#pragma once
// The user-name and password fields that the login dialogs share: limited
// in length (a pasted block of text is cut at once, not hashed), the
// password masked, both emptied after every attempt, and the typed texts
// handed over as bytes that are wiped after use.

#include <QLineEdit>
#include <string>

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

}  // namespace wall
