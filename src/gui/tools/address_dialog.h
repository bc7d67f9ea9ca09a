#pragma once
// Form28 "设置地址": a unit's vertical and horizontal address (0xCE, 0xCF),
// and on Dahlia and Elder the random-code procedure: each unit shows a
// code, the operator sets the addresses of the unit showing the typed code.

#include <cstdint>

#include "gui/tools/tool_dialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace wall {

class AddressDialog : public ToolDialog {
  Q_OBJECT
 public:
  AddressDialog(AppContext& app, MainWindow& window);
  std::uint16_t randomCode() const { return code_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void codeEdited();

  QLabel* verLabel_;
  QLabel* horLabel_;
  QComboBox* ver_;
  QComboBox* hor_;
  QPushButton* verSet_;
  QPushButton* horSet_;
  QGroupBox* dahlia_;
  QLabel* codeLabel_;
  QLineEdit* codeEdit_;
  QPushButton* generate_;
  QLabel* dahliaHorLabel_;
  QLabel* dahliaVerLabel_;
  QComboBox* dahliaHor_;
  QComboBox* dahliaVer_;
  QPushButton* assign_;
  std::uint16_t code_ = 0;
  bool shown_ = false;
};

}  // namespace wall
