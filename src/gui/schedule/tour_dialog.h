#pragma once
// "轮巡" (Tour): the operator's window on tours. The sixteen tours on the
// left; the chosen one's name and steps (a plan and its dwell each) to edit
// and save; start, pause, resume and stop of the running tour with its
// current and next step; and the timer entries that start or stop a tour.
// Every change is a row of the operation table carried out by the running
// wall, as wallctl and the API carry it out: the dialog only reads the
// session and shows the answer.

#include <QWidget>

#include "core/app/operation_table.h"
#include "core/app/session_changes.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace wall {

class AppContext;
class OperationRunner;

class TourDialog : public QWidget {
  Q_OBJECT
 public:
  TourDialog(AppContext& app, QWidget* parent = nullptr);
  ~TourDialog() override;

  // The tour shown for editing (1..16).
  void choose(int number);
  int chosen() const { return chosen_; }
  void addStep();
  void removeStep();
  void save();
  void deleteTour();
  void start();
  void addTimer();
  void deleteTimer();

 signals:
  // An answer from the running wall: the row's name and its result.
  void answered(const QString& operation, int status, const QString& error);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void run(const char* operation, RawArgs raw);
  void refillTours();
  void refillSteps();
  void refillTimers();
  void showRunning();
  void timerKindChanged();
  void retranslate();

  AppContext& app_;
  OperationRunner* ops_;
  int listener_ = 0;
  int chosen_ = 1;
  QListWidget* tours_;
  QLineEdit* name_;
  QTableWidget* steps_;
  QPushButton* addStep_;
  QPushButton* removeStep_;
  QPushButton* save_;
  QPushButton* delete_;
  QLabel* running_;
  QPushButton* start_;
  QPushButton* pause_;
  QPushButton* resume_;
  QPushButton* stop_;
  QComboBox* timerAction_;
  QComboBox* timerRepeat_;
  QDateTimeEdit* timerAt_;
  QPushButton* timerAdd_;
  QListWidget* timers_;
  QPushButton* timerDelete_;
  QLabel* note_;
};

}  // namespace wall
