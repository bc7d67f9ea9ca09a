#pragma once
// The running wall: what runs while a wall is open, whichever program hosts
// it (the desktop program and `wallctl serve` each host one, on their own
// application object, and keep no copy of it).
//
// - The clock: one tick on every second boundary (the schedule counts in
//   seconds), the timer system's due entries fired through the script
//   runner. An entry whose previous run has not finished is skipped and
//   said so, so that timer work never piles up behind a long recall.
// - The processor's recall notices on the wall port, acted on while receive
//   monitoring is on; the notice's outcome is told once the recall has gone
//   out (or was refused, cancelled or dropped).
// - Roll polling, started and stopped by its switch.
// - Start-up (the ports opened, SetBoard, the "Began" power-on) and the
//   close (the final save, whose failure is reported).
// - The demo wall, when the wall is simulated.
// - The running tour (one per wall, never kept over a restart): each step a
//   plan recall carried out through the operation table's `plan-recall`
//   work, so the state follows what went out; the dwell counts from the
//   moment the recall's script ended. A step that is refused or does not go
//   out is skipped and said; an operator's own recall or switch (the rows
//   that say so) stops the tour and says so.
// - The raised alarms (see alarm_stack.h): a raise keeps what the wall
//   shows on the alarm's units and puts its layout up; a clear, or its hold
//   time running out, gives the wall back through the same operations an
//   operator would use, except the units an operator changed meanwhile.
//   Their work goes out one request after another, in the order asked. A
//   running tour is held while any alarm is raised and goes on after the
//   last one is cleared.
//
// Nothing here is process-wide: one process could host several walls, each
// with its own application object and service. Idle, the service wakes once
// a second; a time-zone change is noticed from the file system's notice,
// not by reading the zone at every tick.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/app/alarm_operations.h"
#include "core/app/operation_table.h"
#include "core/matrix/roll_config.h"
#include "core/matrix/roll_poller.h"
#include "core/plans/alarm_stack.h"
#include "core/plans/tour_player.h"
#include "core/schedule/civil_time.h"
#include "core/schedule/recall_notice.h"
#include "core/schedule/timer_table.h"
#include "core/schedule/timer_watch.h"
#include "io/script_runner.h"

class QFileSystemWatcher;

namespace wall {

class AppContext;
class DemoWall;
struct HistoryTicket;
class OperationRunner;
class PackageQueue;
struct PortOpeningUi;

class WallService : public QObject {
  Q_OBJECT
 public:
  using Clock = std::function<CivilTime()>;

  explicit WallService(AppContext& app, QObject* parent = nullptr);
  ~WallService() override;

  // Demo: the simulated wall stands in for the five ports. Call before the
  // ports open; its memory is kept beside the settings file.
  DemoWall& startDemo();
  DemoWall* demo() const { return demo_; }

  // Start-up, in the order both programs run it: the ports, then SetBoard
  // and the "Began" power-on, and the clock.
  void openPorts(const PortOpeningUi& ui);
  void begin();
  // The clock alone (the desktop's window ticks from its creation).
  void startClock();
  // Tests: the time the clock reads (the real clock is not started then),
  // and one tick at a chosen time.
  void setClock(Clock clock);
  void tickAt(const CivilTime& now);
  CivilTime now() const;

  // Receive monitoring: on from the start; while off, the processor's
  // notices are not fetched.
  void setReceiveMonitoring(bool on);
  bool receiveMonitoring() const { return monitoring_; }

  // Roll polling over the groups the settings hold, every second, at the
  // interval it holds; the switch is kept in the session (a host starts it
  // at begin() when it was left on).
  // The groups and the interval are read when it starts; the interval can
  // be changed while it runs.
  bool startRolling();
  // With groups and an interval of the caller's (the desktop's dialog).
  bool startRolling(const RollConfig& config, int interval);
  void stopRolling();
  bool rolling() const { return roll_.running(); }
  void setRollInterval(int seconds);
  int rollInterval() const { return rollInterval_; }

  // Tours: a front end's request to the running tour (start, stop, pause,
  // resume), answered at once: 200, or 409 when there is nothing to pause
  // or resume, 404 for a tour no longer defined.
  OpResult tourRequest(const TourRequest& request);
  // An operator's own action by the operation table's row name (the desktop
  // names its rows as the other front ends do): the row says whether it
  // takes the wall back from a running tour.
  void operatorActs(const std::string& operation);
  // The running tour; state Stopped when none runs.
  const TourPlayer& tour() const { return tour_; }
  // The tour's own clock, in milliseconds: the virtual clock's seconds in
  // tests, else a monotonic clock (a clock set back does not stretch a dwell).
  qint64 tourNowMs() const;

  // Alarms: raise or clear, answered once the wall has what was asked (at
  // once for an alarm that waits). Raised again, or cleared when not
  // raised, an alarm changes nothing and says so (200, "again").
  using AlarmDone = std::function<void(const OpResult&)>;
  void alarmRequest(const AlarmRequest& request, AlarmDone done);
  // An operator gave these units (row-major) a picture of their own: a
  // raised alarm leaves them so when it is cleared.
  void operatorChanged(const std::vector<int>& units);
  // The raised alarms, the most urgent (the one on the wall) first.
  const AlarmStack& alarms() const { return alarms_; }
  // The units the alarm on the wall covers (row-major); empty when none.
  std::set<int> alarmUnitsShown() const;
  // Every raised alarm forgotten, nothing more sent for them (the close):
  // alarms, like the tour, survive nothing.
  void forgetAlarms();

  // The close: the demo's memory and the session's closing values saved,
  // scripts cancelled, every pending save written. False, after
  // closeSaveFailed, when the settings could not be saved.
  bool close();

 signals:
  // Every second, with the local time.
  void secondTick(const wall::CivilTime& now);
  // A recall notice for plan `plan` (from 1): `recalled` when the recall
  // went out in full; false when it was refused, cancelled or dropped.
  void recallNotice(int plan, bool recalled);
  // A notice for a plan never saved (or beyond the count): nothing sent.
  void recallRefused(int plan, int refusal);  // a PlanRefusal
  // A notice's recall that was cancelled or lost to a closed port.
  void recallCutShort(int plan);
  void timerFired(int slot);
  // A timer entry that starts or stops a tour (slot from 1) came due;
  // `done` false when the tour could not be started.
  void tourTimerFired(int slot, bool done);
  // A timer entry came due while its previous run was still going.
  void timerSkipped(int slot);
  // A timer entry came due while an alarm was up: not fired.
  void timerHeld(int slot, const QString& alarm);
  void rollingChanged(bool running);
  // The final save did not reach the disk.
  void closeSaveFailed();
  // The running tour started, stopped, was held or went on: `state` is
  // "started", "stopped", "paused" or "resumed"; `reason` says why a tour
  // stopped when no one asked it to ("plan-recall": an operator's recall).
  void tourChanged(int tour, const QString& state, const QString& reason);
  // Step `step` (from 1) of the running tour went out: plan `plan` is on the wall.
  void tourStep(int tour, int step, int plan);
  // Step `step` could not be shown (plan not saved, port down ...): skipped.
  void tourStepSkipped(int tour, int step, int plan, const QString& why);
  // An alarm's state: "raised" (its layout went out), "waiting" (a more
  // urgent one is up), "cleared" (`reason` "hold" when its time ran out),
  // or "failed" (its layout could not go up: `reason` says why).
  void alarmChanged(int alarm, const QString& name, const QString& state, const QString& reason);

 private:
  void tick();
  void scheduleNextTick();
  // The history's ticket of a timer entry's firing, made before it fires.
  HistoryTicket timerTicket(int slot);
  void readNotices();
  void scriptFinished(const ScriptReport& report);
  void rollTick();
  void watchTimeZone();
  void sendTourSteps();
  void tourStepEnded(quint64 run, const OpResult& result);
  void skipTourStep(const QString& why);
  void armTourTimer();
  void checkTour(qint64 nowMs);
  void stopTour(const QString& reason);
  using AlarmStep = std::function<void(std::function<void()> next)>;
  void queueAlarmStep(AlarmStep step);
  void runAlarmSteps();
  void showAlarm(int number, AlarmDone done, std::function<void()> next);
  void clearAlarm(int number, const QString& reason, AlarmDone done);
  void restoreWall(const Restore& restore, std::function<void(const OpResult&)> finished);
  void runRows(std::shared_ptr<std::deque<RowRequest>> rows, std::shared_ptr<OpResult> result,
               std::function<void(const OpResult&)> finished);
  void afterAlarmChange();
  void armAlarmTimer();
  void checkAlarms(qint64 nowMs);

  AppContext& app_;
  Clock clock_;
  bool virtualClock_ = false;
  QTimer second_;
  TimerWatch watch_;
  TimerWatch tourWatch_;
  // The run each slot last started, until it ends.
  std::array<ScriptId, kTimerSlots> timerRuns_{};
  RecallNoticeScanner scanner_;
  std::shared_ptr<PackageQueue> notices_;
  bool monitoring_ = true;
  // Recalls asked for by a notice, by script, until they end.
  std::map<ScriptId, int> recalls_;
  RollPoller roll_;
  int rollInterval_ = 10;
  QTimer rollTimer_;
  DemoWall* demo_ = nullptr;
  QFileSystemWatcher* zoneWatch_ = nullptr;
  TourPlayer tour_;
  // Moves on at every start and stop: a step's late answer from an
  // earlier run is not this run's.
  quint64 tourRun_ = 0;
  bool tourStepInFlight_ = false;
  QTimer tourTimer_;
  QElapsedTimer tourClock_;
  std::unique_ptr<OperationRunner> tourOps_;
  int tourListener_ = 0;
  AlarmStack alarms_;
  std::deque<AlarmStep> alarmSteps_;
  bool alarmStepRunning_ = false;
  std::unique_ptr<OperationRunner> alarmOps_;
  QTimer alarmTimer_;
  // The tour was held by the first alarm and goes on after the last one.
  bool tourHeldByAlarm_ = false;
  // Alarms whose hold time ran out, until their clear's turn comes.
  std::set<int> clearsQueued_;
  // Moves on when the alarms are forgotten: a late answer is then no one's.
  quint64 alarmEpoch_ = 0;
};

}  // namespace wall
