#pragma once
// The factory menu entrance (Form29, "工厂菜单入口"), modeless, opened by the
// control-panel button BitBtn76 "工厂初始化": the right code sends the
// factory initialisation to the selected units.

#include <QDialog>
#include <functional>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wall {

class FactoryDialog : public QDialog {
  Q_OBJECT
 public:
  // `submit` sends the command when the code is right and says whether it was.
  using Submit = std::function<bool(std::string_view code)>;
  explicit FactoryDialog(Submit submit, QWidget* parent = nullptr);

  void openDialog();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void confirm();  // suitempBitBtn2Click
  void retranslate();

  Submit submit_;
  QLabel* label_;
  QLineEdit* code_;
  QPushButton* ok_;
};

}  // namespace wall
