#pragma once
// The roll-polling dialog ("矩阵轮询设置", Form35), a mirror of
// RollDialogModel. The polling itself is the running wall's (WallService),
// as in `wallctl serve`: the start box starts it with the dialog's groups
// and interval, and a new interval takes effect at once. It exists for the
// whole run: polling goes on while it is hidden.

#include <QDialog>

#include "core/matrix/roll_dialog_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace wall {

class Session;
class WallService;

class RollDialog : public QDialog {
  Q_OBJECT
 public:
  // Reads the settings once (ReadConfig) and, when `onOff` is stored,
  // ticks the start box, which starts polling at once.
  RollDialog(Session& session, bool onOff, WallService& wall, QWidget* parent = nullptr);

  void openDialog(int language);  // N63Click
  RollDialogModel& model() { return model_; }
  int beeps() const { return beeps_; }
  // The start box: true when polling runs afterwards.
  bool setRunning(bool on);

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QLineEdit* numericEdit(const char* name, int maximum, int* field);
  void showGroups();
  void showItems();
  void retranslate();

  Session& session_;
  RollDialogModel model_;
  WallService& wall_;
  int beeps_ = 0;
  int language_ = 0;

  QLabel* groupCountLabel_;
  QLineEdit* groupCount_;
  QPushButton* groupCountOk_;
  QLabel* intervalLabel_;
  QLineEdit* interval_;
  QListWidget* groups_;
  QTableWidget* items_;
  QGroupBox* custom_;
  QComboBox* brand_;
  QComboBox* type_;
  QComboBox* address_;
  QLineEdit* input_;
  QLineEdit* output_;
  QLabel* fieldLabels_[5] = {};
  QPushButton* add_;
  QPushButton* remove_;
  QCheckBox* start_;
};

}  // namespace wall
