#pragma once
// The timer system on the desktop: "定时系统" opens Form26, and the running
// wall's timer firings and recall notices are shown to the operator (the
// traffic window notes an ignored notice and a skipped firing). The clock,
// the firings and the notices themselves are the running wall's
// (WallService), as in `wallctl serve`. "轮巡" opens the tours, and the running
// tour is told on the status bar.

#include <QObject>

namespace wall {

class AppContext;
class MainWindow;
class TimerDialog;
class TourDialog;

class ScheduleController : public QObject {
  Q_OBJECT
 public:
  ScheduleController(AppContext& app, MainWindow& window);

  TimerDialog* dialog() const { return form26_; }
  void openDialog();  // N22Click
  // "轮巡": the tours, made on first use.
  TourDialog* tourDialog();
  void openTours();

 private:
  AppContext& app_;
  MainWindow& window_;
  TimerDialog* form26_ = nullptr;
  TourDialog* tours_ = nullptr;
};

}  // namespace wall
