#pragma once
// Form26 "定时系统": the timer table's list, the three add buttons, delete
// and the "ON / OFF" master switch. It calls the schedule operations and
// refills its list from the session's notices.

#include <QWidget>

#include "core/app/session_changes.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;

namespace wall {

class Session;

class TimerDialog : public QWidget {
  Q_OBJECT
 public:
  TimerDialog(Session& session, QWidget* parent = nullptr);
  ~TimerDialog() override;

  void addEntry(int button);  // suitempBitBtn1Click .. 3 (0 on, 1 off, 2 plan)
  void deleteSelected();      // suitempBitBtn4Click

 private:
  void dateChanged();         // DateTimePicker1Change
  void repeatChanged();       // suitempComboBox6Change: the inputs each kind shows
  void refill();
  void retranslate();

  Session& session_;
  int listener_ = 0;
  QDateEdit* date_;
  QComboBox* month_;
  QComboBox* day_;
  QComboBox* weekday_;
  QComboBox* hour_;
  QComboBox* minute_;
  QComboBox* second_;
  QComboBox* repeat_;
  QComboBox* plan_;
  QListWidget* list_;
  QPushButton* add_[3];
  QPushButton* delete_;
  QCheckBox* master_;
};

}  // namespace wall
