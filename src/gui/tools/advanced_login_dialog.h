#pragma once
// The advanced-features login (Form13, "高级功能"), modeless, opened from
// the menu entry N14. A success grants its level; the third failure of the
// run ends the program.

#include <QDialog>
#include <functional>
#include <memory>

#include "core/tools/access_gates.h"
#include "gui/tools/login_fields.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace wall {

class AdvancedLoginDialog : public QDialog {
  Q_OBJECT
 public:
  using Accounts = std::function<CredentialSet()>;
  explicit AdvancedLoginDialog(Accounts accounts, QWidget* parent = nullptr);
  ~AdvancedLoginDialog() override;

  void openDialog();
  int failures() const { return gate_.failures(); }

 signals:
  void granted(int level);
  // After the third failure's message: the program ends.
  void endRequested();

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void tryLogin();  // suitempBitBtn1Click, and Enter in the password field
  void retranslate();

  Accounts accounts_;
  AdvancedLogin gate_;
  QLabel* userLabel_;
  QLabel* passwordLabel_;
  QLineEdit* user_;
  QLineEdit* password_;
  QPushButton* ok_;
  QPushButton* cancel_;
  std::unique_ptr<LoginFields> fields_;
};

}  // namespace wall
