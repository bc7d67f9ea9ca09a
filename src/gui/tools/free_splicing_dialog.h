#pragma once
// Form21 "任意拼接控制窗口": the wall's size and the selected unit's place on
// it in millimetres, applied as percentages; the fine rows (0xA3..0xA6) and
// the free-splicing switch (0xA7), with their reads.

#include <array>

#include "gui/tools/tool_dialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace wall {

class FreeSplicingDialog : public ToolDialog {
  Q_OBJECT
 public:
  FreeSplicingDialog(AppContext& app, MainWindow& window);
  ~FreeSplicingDialog() override;
  // "读本页数据": the switch, then the four fine rows; one status.
  void readPage();
  // "应  用".
  void applySplicing();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  // ReadEnable: the read and write controls and the bars follow the
  // read-back setting, with those of the control panel.
  void readEnable(bool on);

  std::array<QLabel*, 6> fieldLabels_{};
  std::array<QLineEdit*, 6> fields_{};
  QPushButton* apply_;
  QLabel* switchLabel_;
  QComboBox* switch_;
  QPushButton* switchRead_;
  QPushButton* switchWrite_;
  QPushButton* readPage_;
  QGroupBox* fine_;
  std::array<ValueRow, 4> rows_{};
  int listener_ = 0;
};

}  // namespace wall
