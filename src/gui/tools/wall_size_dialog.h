#pragma once
// Form4 "幕墙设置": the wall's rows and columns. OK resizes the wall at once
// (grid, colours, sources, wiring, virtual wall); when a new column count
// would move stored per-unit data to other units, the operator is asked
// first and told what shifts.

#include <QDialog>

class QComboBox;
class QLabel;
class QMessageBox;
class QPushButton;

namespace wall {

class Session;

class WallSizeDialog : public QDialog {
  Q_OBJECT
 public:
  WallSizeDialog(Session& session, QWidget* parent);
  void openDialog();
  // The question shown before a shifting resize (null when none is open).
  QMessageBox* question() const { return question_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void confirm();
  void apply(int rows, int columns);

  Session& session_;
  QLabel* rowsLabel_;
  QLabel* columnsLabel_;
  QComboBox* rows_;
  QComboBox* columns_;
  QPushButton* ok_;
  QMessageBox* question_ = nullptr;
};

}  // namespace wall
