#pragma once
// The start-up login (Form16, "用户登录"): shown once, modally, at the first
// activation when bLogin is on. No limit of attempts, but each failure
// makes the next wait longer. Closing it without a login ends the program.

#include <QDialog>
#include <functional>
#include <memory>

#include "core/tools/access_gates.h"
#include "gui/tools/login_fields.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace wall {

class StartupLoginDialog : public QDialog {
  Q_OBJECT
 public:
  using Accounts = std::function<CredentialSet()>;
  using Clock = std::function<std::int64_t()>;  // milliseconds of a steady clock

  StartupLoginDialog(Accounts accounts, Clock clock, QWidget* parent = nullptr);
  ~StartupLoginDialog() override;

  bool loggedIn() const { return gate_.loggedIn(); }

 signals:
  // Closed without a login: the program ends.
  void abandoned();

 protected:
  void changeEvent(QEvent* event) override;
  void done(int result) override;

 private:
  void tryLogin();       // BitBtn1Click
  void refreshWait();
  void retranslate();

  Accounts accounts_;
  Clock clock_;
  StartupLogin gate_;
  QLabel* userLabel_;
  QLabel* passwordLabel_;
  QLineEdit* user_;
  QLineEdit* password_;
  QLabel* wait_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QTimer* waitTimer_;
  std::unique_ptr<LoginFields> fields_;
};

}  // namespace wall
