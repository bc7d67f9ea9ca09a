#pragma once
// The timer system on the desktop: each 100 ms tick asks the core which
// entries are due and hands their scripts to the script runner (the clock,
// the calendar and the window never wait for a firing), and acts on the
// processor's recall notices in the wall port's received packages, a copy
// of which it gets from the port's one receive path.

#include <QObject>
#include <memory>

#include "core/schedule/recall_notice.h"
#include "core/schedule/timer_watch.h"

namespace wall {

class AppContext;
class MainWindow;
class PackageQueue;
class TimerDialog;

class ScheduleController : public QObject {
  Q_OBJECT
 public:
  ScheduleController(AppContext& app, MainWindow& window);

  // One tick at local time `now` (the main window's Timer1).
  void tick(const CivilTime& now);
  TimerDialog* dialog() const { return form26_; }
  void openDialog();  // N22Click

 private:
  void readNotices();

  AppContext& app_;
  MainWindow& window_;
  TimerWatch watch_;
  RecallNoticeScanner scanner_;
  std::shared_ptr<PackageQueue> notices_;
  TimerDialog* form26_ = nullptr;
};

}  // namespace wall
