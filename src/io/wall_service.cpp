/*
 * Drives the wall from the clock and the wall port. A tick each second fires timer entries and
 * tour timers and checks the tour's dwell and alarm holds. Received notices start plan recalls,
 * and a roll timer submits roll scripts. A tour and a stack of raised alarms share the wall
 * through two OperationRunners. Script ids from submit are kept in timerRuns_ and recalls_ and
 * matched in scriptFinished. Alarm work runs as a queue of steps, one at a time, each calling next
 * when done, and alarmEpoch_ silences answers to work begun before forgetAlarms.
 */
#include "io/wall_service.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonObject>
#include <QtDebug>
#include <algorithm>
#include <ctime>

#include "core/app/roll_operations.h"
#include "core/app/schedule_operations.h"
#include "core/app/tour_operations.h"
#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "io/app_context.h"
#include "io/demo_wall.h"
#include "io/operation_history.h"
#include "io/operation_runner.h"
#include "io/package_queue.h"
#include "io/port_bank.h"
#include "io/port_opening.h"
#include "io/settings_write_behind.h"

namespace wall {

namespace {

// rollTick runs once per second while rolling; the roll's interval in seconds is handed to roll_
// on each tick.
constexpr int kRollTickMs = 1000;
// Past the boundary, so that the tick reads the new second.
constexpr int kPastBoundaryMs = 2;
// Where the local time zone comes from when TZ does not name one.
const char* const kZoneFiles[] = {"/etc/localtime", "/etc/timezone"};

}  // namespace

// clock_ starts on local time; setClock replaces it and switches the service to the virtual clock.
WallService::WallService(AppContext& app, QObject* parent) : QObject(parent), app_(app), clock_(&localNow) {
  // The tap gets a copy of every package received from now on, independent of other readers of the
  // wall port.
  notices_ = app_.ports().port(kWallDevice).tapReceived();
  // Notices are read when a package arrives, not by a polling timer.
  connect(&app_.ports().port(kWallDevice), &SerialPort::packageReceived, this, &WallService::readNotices,
          Qt::QueuedConnection);
  // finished is emitted on the runner's thread, so this default connection delivers it queued, and
  // scriptFinished runs on this object's thread.
  connect(&app_.runner(), &ScriptRunner::finished, this, &WallService::scriptFinished);
  // Single-shot and re-armed from the wall-clock millisecond after every tick, so ticks stay on
  // second boundaries instead of drifting.
  second_.setSingleShot(true);
  second_.setTimerType(Qt::PreciseTimer);
  connect(&second_, &QTimer::timeout, this, [this] {
    tick();
    scheduleNextTick();
  });
  rollTimer_.setInterval(kRollTickMs);
  connect(&rollTimer_, &QTimer::timeout, this, &WallService::rollTick);
  // Gives tourNowMs its milliseconds while the clock is real.
  tourClock_.start();
  tourTimer_.setSingleShot(true);
  tourTimer_.setTimerType(Qt::PreciseTimer);
  connect(&tourTimer_, &QTimer::timeout, this, [this] { checkTour(tourNowMs()); });
  tourOps_ = std::make_unique<OperationRunner>(app_);
  alarmOps_ = std::make_unique<OperationRunner>(app_);
  alarmTimer_.setSingleShot(true);
  alarmTimer_.setTimerType(Qt::PreciseTimer);
  connect(&alarmTimer_, &QTimer::timeout, this, [this] { checkAlarms(tourNowMs()); });
  // A running tour keeps the steps it started with; deleted, it stops.
  tourListener_ = app_.session().listen([this](Changes c) {
    // Only a tour slot that is no longer in use stops the running tour; other edits leave its
    // steps as they started.
    if (c.has(Change::tours) && tour_.running() && !app_.session().tours().at(tour_.number()).inUse()) {
      stopTour(QStringLiteral("tour-delete"));
    }
  });
}

// Without this the session would keep calling a listener into a destroyed service.
WallService::~WallService() { app_.session().unlisten(tourListener_); }

DemoWall& WallService::startDemo() {
  // Made on the first call only; later calls return the same demo wall.
  if (!demo_) {
    demo_ = new DemoWall(app_.session(), DemoWall::memoryPathFor(app_.file().path()), this);
    demo_->attachTo(app_.ports());
  }
  return *demo_;
}

void WallService::openPorts(const PortOpeningUi& ui) { openConfiguredPorts(app_.ports(), app_.session(), ui); }

void WallService::begin() {
  Session& session = app_.session();
  session.setBoard();
  // The power-on goes out only when the session's began flag is set, and as a Sequence so operator
  // commands can go out between its steps.
  if (session.values().began) app_.runner().submit(session.startupPowerOn(), ScriptKind::Sequence);
  startClock();
}

void WallService::startClock() {
  // Not started twice, and never while a virtual clock drives the ticks.
  if (virtualClock_ || second_.isActive()) return;
  watchTimeZone();
  tick();
  scheduleNextTick();
}

void WallService::scheduleNextTick() {
  if (virtualClock_) return;
  // The epoch's seconds are the local clock's seconds: zones differ by
  // whole minutes.
  const qint64 ms = QDateTime::currentMSecsSinceEpoch();
  // At 12:00:00.700, 1000 - 700 = 300, plus 2 gives 302 ms, so the tick fires at 12:00:01.002.
  second_.start(static_cast<int>(1000 - ms % 1000) + kPastBoundaryMs);
}

void WallService::watchTimeZone() {
  // Built once; later calls leave the watcher as it is.
  if (zoneWatch_) return;
  zoneWatch_ = new QFileSystemWatcher(this);
  // The zone file is usually replaced, not written: its folder says so.
  zoneWatch_->addPath(QStringLiteral("/etc"));
  for (const char* f : kZoneFiles) {
    if (QFileInfo::exists(QString::fromLatin1(f))) zoneWatch_->addPath(QString::fromLatin1(f));
  }
  auto rereadZone = [this] {
    ::tzset();
    for (const char* f : kZoneFiles) {
      const QString path = QString::fromLatin1(f);
      // A replaced zone file can drop out of the watcher's list, so it is added back here and
      // later changes are still seen.
      if (QFileInfo::exists(path) && !zoneWatch_->files().contains(path)) zoneWatch_->addPath(path);
    }
  };
  connect(zoneWatch_, &QFileSystemWatcher::fileChanged, this, rereadZone);
  connect(zoneWatch_, &QFileSystemWatcher::directoryChanged, this, rereadZone);
}

void WallService::setClock(Clock clock) {
  // From now on only tickAt calls move time on, and the tour and alarm timers are no longer armed.
  clock_ = std::move(clock);
  virtualClock_ = true;
  second_.stop();
}

CivilTime WallService::now() const { return clock_(); }

void WallService::tick() { tickAt(clock_()); }

void WallService::tickAt(const CivilTime& now) {
  // Whatever waited (a notice that arrived between two packages' signals).
  readNotices();
  Session& session = app_.session();
  // timerRuns_ is indexed by the slot numbers watch_ returns; a slot whose entry is still running
  // is skipped, not queued behind itself.
  for (int slot : watch_.tick(session.timers(), session.timerSystemEnabled(), toCivilSeconds(now))) {
    // A reference, so the submitted script's id is stored in place for the check above and for
    // scriptFinished.
    ScriptId& run = timerRuns_[static_cast<std::size_t>(slot)];
    if (run != 0) {
      // Its last run still goes on (a recall of many units with its
      // pauses): a second one behind it would only pile up.
      emit timerSkipped(slot);
      continue;
    }
    if (const RaisedAlarm* alarm = alarms_.top()) {
      // An alarm holds the wall: an entry's plan or power would go out
      // under it unseen, or take its units. The entry is held, and said.
      const QString name = QString::fromStdString(alarm->name);
      qWarning().noquote() << QStringLiteral("timer %1 held: alarm \"%2\" is up").arg(slot).arg(name);
      emit timerHeld(slot, name);
      continue;
    }
    // The history's row takes what the wall showed before the entry's change.
    HistoryTicket ticket = timerTicket(slot);
    const Script script = fireTimerEntry(session, slot);
    run = app_.runner().submit(script, ScriptKind::Sequence);
    app_.history().track(run, std::move(ticket), script);
    emit timerFired(slot);
  }
  // The entries that start or stop a tour: by the same calendar rules and
  // master switch; their request goes to the running tour at once.
  for (int index : tourWatch_.tick(session.tourTimers().asTimerTable(), session.timerSystemEnabled(),
                                   toCivilSeconds(now))) {
    // tourWatch_ counts from 0 while tour timer slots count from 1: index 0 is slot 1.
    const int slot = index + 1;
    const auto request = fireTourTimer(session, slot);
    // An entry that yields no request is passed over without a signal.
    if (!request) continue;
    const OpResult r = tourRequest(*request);
    if (!r.ok()) {
      qWarning().noquote() << QStringLiteral("tour timer %1: %2").arg(slot).arg(QString::fromStdString(r.error));
    }
    emit tourTimerFired(slot, r.ok());
  }
  // On the virtual clock the tour's dwell is measured by these ticks.
  checkTour(virtualClock_ ? toCivilSeconds(now) * 1000 : tourNowMs());
  // On the virtual clock the tour and the alarms are measured in its whole seconds, times 1000.
  checkAlarms(virtualClock_ ? toCivilSeconds(now) * 1000 : tourNowMs());
  emit secondTick(now);
}

HistoryTicket WallService::timerTicket(int slot) {
  const TimerEntry& e = app_.session().timers().at(slot);
  QJsonObject args{{"slot", slot}};
  QString operation = QStringLiteral("power");
  // Plan entries are recorded as plan-recall with the plan number; every other entry as power,
  // with its on flag and its four unit bounds.
  if (e.ucCommand == kTimerPlanCode) {
    operation = QStringLiteral("plan-recall");
    args.insert("plan", e.ucCommandParameter);
  } else {
    args.insert("on", e.ucCommandParameter != 0);
    args.insert("units", QStringLiteral("%1,%2,%3,%4").arg(e.ucWallStartH).arg(e.ucWallStartL).arg(e.ucWallEndH).arg(e.ucWallEndL));
  }
  return app_.history().begin(OpCaller{QStringLiteral("timer"), QStringLiteral("slot %1").arg(slot)}, operation, args);
}

void WallService::setReceiveMonitoring(bool on) {
  // Setting the same state again does nothing, so the queue is not drained twice.
  if (monitoring_ == on) return;
  monitoring_ = on;
  if (!on) {
    // What arrives while off is never fetched.
    while (notices_->tryPop()) {
    }
    // A notice half received before monitoring went off must not be finished by bytes arriving
    // later.
    scanner_.reset();
  }
}

void WallService::readNotices() {
  Session& session = app_.session();
  while (auto package = notices_->tryPop()) {
    // Packages are still taken while off, so the tap does not hold old ones for later, and the
    // scanner forgets any part notice.
    if (!monitoring_) {
      scanner_.reset();
      continue;
    }
    // One package may complete several notices; each is handled in order, with 0-based plan
    // indexes reported from 1.
    for (int planIndex : scanner_.feed(*package)) {
      RecallNoticeOutcome out = actOnRecallNotice(session, planIndex);
      if (out.refusal != PlanRefusal::None) {
        emit recallRefused(planIndex + 1, static_cast<int>(out.refusal));
        emit recallNotice(planIndex + 1, false);
        continue;
      }
      // The recall's script id maps to its plan number until scriptFinished answers it.
      recalls_[app_.runner().submit(out.script, ScriptKind::Sequence)] = planIndex + 1;
    }
  }
}

void WallService::scriptFinished(const ScriptReport& report) {
  // Every slot holding this id is freed, so that timer entry can fire again.
  for (ScriptId& run : timerRuns_) {
    if (run == report.id) run = 0;
  }
  const auto recall = recalls_.find(report.id);
  // Scripts that are no recall end here.
  if (recall == recalls_.end()) return;
  const int plan = recall->second;
  recalls_.erase(recall);
  // What went out: a recall cut short or lost to a closed port is not one.
  const bool whole = !report.cancelled && report.dropped == 0 && report.done == report.total;
  if (!whole) emit recallCutShort(plan);
  emit recallNotice(plan, whole);
}

bool WallService::startRolling() {
  const RollConfig config = rollSettings(app_.session());
  return startRolling(config, config.interval);
}

bool WallService::startRolling(const RollConfig& config, int interval) {
  Session& session = app_.session();
  // At least 1 second: 0 or a negative interval becomes 1.
  rollInterval_ = std::max(1, interval);
  // A roll that does not start leaves no timer and no roll state running, and the session's flag
  // says off.
  const bool started = roll_.start(config, config.groupCount);
  if (started) {
    rollTimer_.start();
  } else {
    roll_.stop();
    rollTimer_.stop();
  }
  session.setRollOnOff(started);
  emit rollingChanged(started);
  return started;
}

void WallService::stopRolling() {
  rollTimer_.stop();
  roll_.stop();
  app_.session().setRollOnOff(false);
  emit rollingChanged(false);
}

void WallService::setRollInterval(int seconds) { rollInterval_ = std::max(1, seconds); }

void WallService::rollTick() {
  const Script script = roll_.tick(rollInterval_, app_.session().portFlags());
  // A tick that yields no script submits nothing.
  if (!script.empty()) app_.runner().submit(script, ScriptKind::Sequence);
}

// --- the running tour

qint64 WallService::tourNowMs() const {
  // On the virtual clock the resolution is whole seconds, matching what tickAt passes to
  // checkTour.
  return virtualClock_ ? static_cast<qint64>(toCivilSeconds(clock_())) * 1000 : tourClock_.elapsed();
}

namespace {

OpResult tourAnswer(const TourPlayer& tour, const std::string& name) {
  OpResult r;
  // A stopped tour's answer carries only its state.
  if (!tour.running()) return r.with("state", std::string("stopped"));
  r.with("state", std::string(tour.paused() ? "paused" : "running"))
      .with("tour", static_cast<long long>(tour.number()))
      .with("name", name)
      .with("step", static_cast<long long>(tour.step() + 1));
  return r;
}

OpResult tourRefused(int status, std::string why) { return OpResult{status, std::move(why), {}}; }

}  // namespace

OpResult WallService::tourRequest(const TourRequest& request) {
  Session& session = app_.session();
  const qint64 now = tourNowMs();
  auto nameOf = [&session](int number) {
    return tourDisplayName(session.tours().at(number), number, session.language());
  };
  switch (request.action) {
    case TourAction::Start: {
      const Tour& tour = session.tours().at(request.tour);
      // An unused tour slot is refused with 404 before anything running is touched.
      if (!tour.inUse()) return tourRefused(404, "no such tour");
      // Its recalls would cover the alarm's layout.
      if (!alarms_.empty()) return tourRefused(409, "an alarm is raised: a tour starts once it is cleared");
      // Any running tour ends first, logged as stopped by tour-start.
      stopTour(QStringLiteral("tour-start"));
      tour_.start(request.tour, tour);
      // The new run number makes tourStepEnded ignore a step answer from the tour that ran before.
      ++tourRun_;
      // Cleared so the previous run's step in flight does not hold back this tour's first step.
      tourStepInFlight_ = false;
      qInfo().noquote() << QStringLiteral("tour %1 \"%2\" started").arg(request.tour).arg(QString::fromStdString(nameOf(request.tour)));
      emit tourChanged(request.tour, QStringLiteral("started"), {});
      sendTourSteps();
      break;
    }
    case TourAction::Stop: stopTour({}); break;
    case TourAction::Pause:
      if (!tour_.running()) return tourRefused(409, "no tour runs");
      // The timer and the signal happen only when pause reports that the tour paused.
      if (tour_.pause(now)) {
        tourTimer_.stop();
        emit tourChanged(tour_.number(), QStringLiteral("paused"), {});
      }
      break;
    case TourAction::Resume:
      if (!tour_.running()) return tourRefused(409, "no tour runs");
      // A tour cannot be resumed while an alarm is up; afterAlarmChange resumes it later if the
      // alarm paused it.
      if (!alarms_.empty()) return tourRefused(409, "an alarm is raised: the tour goes on once it is cleared");
      if (tour_.resume(now)) {
        armTourTimer();
        emit tourChanged(tour_.number(), QStringLiteral("resumed"), {});
        // Checked at once, so a step already due goes out without waiting for the timer.
        checkTour(now);
      }
      break;
  }
  // Every path that does not return early, Stop included, answers with the tour's state after the
  // request.
  return tourAnswer(tour_, tour_.running() ? nameOf(tour_.number()) : std::string());
}

void WallService::operatorActs(const std::string& operation) {
  const OperationSpec* op = findOperation(operation);
  // Operations marked stopsTour end the tour, with the operation's name as the reason.
  if (op && op->stopsTour) stopTour(QString::fromStdString(operation));
  // An operator's recall gives every unit the operator's plan.
  if (operation == "plan-recall" && !alarms_.empty()) {
    std::set<int> all;
    // Every unit from 0 to rows times columns minus 1: a 3 by 4 wall gives units 0 to 11.
    for (int u = 0; u < app_.session().rows() * app_.session().columns(); ++u) all.insert(u);
    alarms_.operatorChanged(all, true);
  }
}

void WallService::stopTour(const QString& reason) {
  if (!tour_.running()) return;
  const int number = tour_.number();
  tour_.stop();
  // As at start, a step answer from the stopped run will be ignored.
  ++tourRun_;
  tourStepInFlight_ = false;
  tourTimer_.stop();
  qInfo().noquote() << QStringLiteral("tour %1 stopped%2").arg(number).arg(reason.isEmpty() ? QString() : " by " + reason);
  emit tourChanged(number, QStringLiteral("stopped"), reason);
}

void WallService::sendTourSteps() {
  const OperationSpec* recall = findOperation("plan-recall");
  // Each refused step is skipped and the loop tries the next one; a step sent sets the in-flight
  // flag and ends the loop until its answer comes. Without a plan-recall operation nothing is
  // sent.
  while (recall && tour_.state() == TourState::Sending && !tourStepInFlight_) {
    const RawArgs raw{{"plan", RawArg::ofNumber(tour_.current().plan)}};
    WorkPlan work = planOperation(*recall, app_.session(), raw);
    // The tour's own recall does not take the wall from the tour.
    work.stopsTour = false;
    work.touches.clear();
    if (work.refusal) {
      skipTourStep(QString::fromStdString(work.refusal->error));
      continue;
    }
    tourStepInFlight_ = true;
    // The run number goes with the step, so an answer arriving after a stop or restart is dropped.
    const quint64 run = tourRun_;
    const OpCaller caller{QStringLiteral("tour"), QStringLiteral("tour %1").arg(tour_.number())};
    tourOps_->run(std::move(work), [this, run](const OpResult& r) { tourStepEnded(run, r); },
                  app_.history().begin(caller, "plan-recall", raw));
  }
}

void WallService::tourStepEnded(quint64 run, const OpResult& result) {
  if (run != tourRun_) return;  // a tour stopped (or started again) since
  tourStepInFlight_ = false;
  if (!tour_.running()) return;
  if (result.ok()) {
    const int step = tour_.step() + 1;
    const int plan = tour_.current().plan;
    // The step is marked sent when its recall has finished, so the dwell counts from then.
    tour_.stepSent(tourNowMs());
    qInfo().noquote() << QStringLiteral("tour %1 step %2: plan %3").arg(tour_.number()).arg(step).arg(plan);
    emit tourStep(tour_.number(), step, plan);
    armTourTimer();
  } else {
    skipTourStep(QString::fromStdString(result.error));
  }
  // After a skip, or when a step's dwell is already over, the next step may go out at once.
  sendTourSteps();
}

void WallService::skipTourStep(const QString& why) {
  const int number = tour_.number();
  const int step = tour_.step() + 1;
  const int plan = tour_.current().plan;
  // Marks the step failed at the current time, then rearms the timer for the next due step.
  tour_.stepFailed(tourNowMs());
  qWarning().noquote() << QStringLiteral("tour %1 step %2 (plan %3) skipped: %4").arg(number).arg(step).arg(plan).arg(why);
  emit tourStepSkipped(number, step, plan, why);
  armTourTimer();
}

void WallService::armTourTimer() {
  tourTimer_.stop();
  const auto due = tour_.dueAt();
  // On the virtual clock the ticks measure the dwell.
  if (!due || virtualClock_) return;
  // Due at 2500 with now at 1000 waits 1500 ms; an overdue step waits 0 ms, and no wait exceeds
  // kMaxDwellSeconds.
  tourTimer_.start(static_cast<int>(std::clamp<qint64>(*due - tourNowMs(), 0, kMaxDwellSeconds * 1000LL)));
}

void WallService::checkTour(qint64 nowMs) {
  // Steps go out only when the tour player says one has come due.
  if (tour_.advanceIfDue(nowMs)) sendTourSteps();
}

// --- the raised alarms

namespace {

OpResult alarmAnswer(const AlarmStack& stack, int number, const std::string& name, bool again) {
  OpResult r;
  r.with("alarm", static_cast<long long>(number)).with("name", name);
  const RaisedAlarm* a = stack.find(number);
  // Not on the stack reads cleared; the top reads up or going-up, depending on whether it was
  // shown; any other reads covered if its layout went up earlier, else waiting.
  const std::string state = !a                   ? "cleared"
                            : stack.top() == a ? (a->shown ? "up" : "going-up")
                            : a->wentUp          ? "covered"
                                                 : "waiting";
  r.with("state", state).with("again", again);
  return r;
}

}  // namespace

void WallService::alarmRequest(const AlarmRequest& request, AlarmDone done) {
  Session& session = app_.session();
  const int number = request.alarm;
  const Alarm& def = session.alarms().at(number);
  // A clear waits in the step queue behind earlier alarm work, and next runs only after its answer
  // and any restore.
  if (request.action == AlarmAction::Clear) {
    queueAlarmStep([this, number, done = std::move(done)](std::function<void()> next) {
      clearAlarm(number, {}, [done, next](const OpResult& r) {
        if (done) done(r);
        next();
      });
    });
    return;
  }
  // An unused alarm cannot be raised; clearing one still takes the clear path above.
  if (!def.inUse()) {
    if (done) done(OpResult{404, "no such alarm", {}});
    return;
  }
  const QString name = QString::fromStdString(def.name);
  // Again: the alarm is already raised, so it is answered without queuing any work.
  switch (alarms_.raise(number, def.name, def.priority, def.hold)) {
    case RaiseOutcome::Again:
      if (done) done(alarmAnswer(alarms_, number, def.name, true));
      return;
    case RaiseOutcome::Waits:
      qInfo().noquote() << QStringLiteral("alarm %1 \"%2\" waits behind a more urgent one").arg(number).arg(name);
      emit alarmChanged(number, name, QStringLiteral("waiting"), {});
      if (done) done(alarmAnswer(alarms_, number, def.name, false));
      return;
    case RaiseOutcome::GoesUp:
      // Its layout is not to be covered by the tour's next step.
      if (tour_.running() && !tour_.paused() && !tourHeldByAlarm_) {
        tourRequest(TourRequest{TourAction::Pause, 0});
        tourHeldByAlarm_ = true;
      }
      queueAlarmStep([this, number, done = std::move(done)](std::function<void()> next) {
        showAlarm(number, done, std::move(next));
      });
      return;
  }
}

void WallService::queueAlarmStep(AlarmStep step) {
  // Runs at once when no step is running; otherwise it waits its turn.
  alarmSteps_.push_back(std::move(step));
  runAlarmSteps();
}

void WallService::runAlarmSteps() {
  // One step at a time: the next callback clears the flag and starts the following step.
  if (alarmStepRunning_ || alarmSteps_.empty()) return;
  AlarmStep step = std::move(alarmSteps_.front());
  alarmSteps_.pop_front();
  alarmStepRunning_ = true;
  step([this] {
    alarmStepRunning_ = false;
    // The tour is resumed only when no alarm work is left queued.
    if (alarmSteps_.empty()) afterAlarmChange();
    runAlarmSteps();
  });
}

void WallService::showAlarm(int number, AlarmDone done, std::function<void()> next) {
  Session& session = app_.session();
  const Alarm def = session.alarms().at(number);
  const std::string name = def.name;
  const RaisedAlarm* a = alarms_.find(number);
  // The step may run long after the raise, so the alarm is checked again: still raised, on top,
  // and not yet up.
  if (!a || alarms_.top() != a || a->wentUp) {
    // Cleared before its turn, or a more urgent one came first.
    if (a && alarms_.top() != a) emit alarmChanged(number, QString::fromStdString(name), QStringLiteral("waiting"), {});
    if (done) done(a ? alarmAnswer(alarms_, number, name, false) : OpResult{409, "cleared before its layout went up", {}});
    next();
    return;
  }
  // A failed layout takes the alarm off the stack, gives back what reached some units, then shows
  // the waiting top with next passed on, so the queue moves on only after that.
  auto fail = [this, number, name, done, next](const OpResult& why) {
    Restore restore;
    const ClearOutcome out = alarms_.clear(number, &restore);
    qWarning().noquote() << QStringLiteral("alarm %1 \"%2\" could not go up: %3")
                                .arg(number)
                                .arg(QString::fromStdString(name))
                                .arg(QString::fromStdString(why.error));
    emit alarmChanged(number, QString::fromStdString(name), QStringLiteral("failed"), QString::fromStdString(why.error));
    if (done) done(why);
    // What reached some units goes back; then the next alarm, if any.
    if (out == ClearOutcome::Restores) {
      restoreWall(restore, [this, next](const OpResult&) {
        const RaisedAlarm* top = alarms_.top();
        if (top && !top->wentUp) {
          showAlarm(top->number, nullptr, next);
        } else {
          next();
        }
      });
    } else {
      next();
    }
  };
  // Without units on the wall there is nothing to show, and the alarm fails.
  const auto units = alarmUnits(session, def);
  if (!def.inUse() || !units) {
    fail(OpResult{409, def.inUse() ? "its units are not on the wall" : "no such alarm", {}});
    return;
  }
  // The snapshot is taken before the layout is sent, so a restore knows what the units showed
  // before it.
  alarms_.wentUp(number, snapshotOf(session, *units, def.showsPlan()));
  const RowRequest layout = alarmLayout(def);
  WorkPlan work = planOperation(*findOperation(layout.operation), session, layout.args);
  // The alarm's own layout is no operator's: the tour is held, not stopped,
  // and the units stay the alarm's.
  work.stopsTour = false;
  work.touches.clear();
  // The alarm's layout is recorded as the alarm's, by its name.
  HistoryTicket ticket =
      app_.history().begin(OpCaller{QStringLiteral("alarm"), QString::fromStdString(name)}, layout.operation, layout.args);
  alarmOps_->run(std::move(work), [this, epoch = alarmEpoch_, number, name, done, next, fail](const OpResult& r) {
    if (epoch != alarmEpoch_) return;  // forgotten since (the wall closes)
    if (!r.ok()) {
      fail(r);
      return;
    }
    // The time shown starts the hold, and the timer is rearmed for the next due alarm.
    alarms_.shown(number, tourNowMs());
    armAlarmTimer();
    qInfo().noquote() << QStringLiteral("alarm %1 \"%2\" raised").arg(number).arg(QString::fromStdString(name));
    emit alarmChanged(number, QString::fromStdString(name), QStringLiteral("raised"), {});
    if (done) done(alarmAnswer(alarms_, number, name, false));
    next();
  }, std::move(ticket));
}

void WallService::clearAlarm(int number, const QString& reason, AlarmDone done) {
  const RaisedAlarm* a = alarms_.find(number);
  // The name comes from the stack, or from the definition when the alarm is not raised.
  const std::string name = a ? a->name : app_.session().alarms().at(number).name;
  Restore restore;
  const ClearOutcome out = alarms_.clear(number, &restore);
  // Not raised: answered as again, with nothing changed.
  if (out == ClearOutcome::NotRaised) {
    done(alarmAnswer(alarms_, number, name, true));
    return;
  }
  qInfo().noquote() << QStringLiteral("alarm %1 \"%2\" cleared%3")
                           .arg(number)
                           .arg(QString::fromStdString(name))
                           .arg(reason.isEmpty() ? QString() : " (" + reason + ")");
  emit alarmChanged(number, QString::fromStdString(name), QStringLiteral("cleared"), reason);
  // Rearmed because the cleared alarm's hold may have been the next one due.
  armAlarmTimer();
  // Passed: answered at once, with no restore sent.
  if (out == ClearOutcome::Passed) {
    done(alarmAnswer(alarms_, number, name, false));
    return;
  }
  restoreWall(restore, [this, number, name, done](const OpResult& r) {
    OpResult answer = alarmAnswer(alarms_, number, name, false);
    if (!r.ok()) {
      // Cleared all the same: the wall did not get everything back.
      answer.status = r.status;
      answer.error = "cleared, but the wall did not get everything back: " + r.error;
    }
    // The waiting one goes up next; the clear is answered once the wall
    // has settled.
    const RaisedAlarm* top = alarms_.top();
    if (top && !top->wentUp) {
      // The clear's answer waits until the next alarm's layout has gone up.
      showAlarm(top->number, nullptr, [done, answer] { done(answer); });
      return;
    }
    done(answer);
  });
}

void WallService::restoreWall(const Restore& restore, std::function<void(const OpResult&)> finished) {
  Session& session = app_.session();
  std::set<int> units;
  // The units to restore are the ones in the saved snapshot.
  for (const auto& [u, shown] : restore.saved.units) units.insert(u);
  // What each unit is to show, read now: the operator's units keep what
  // they show, which a recall below would otherwise take from them.
  const std::map<int, UnitShown> want = restoreTargets(restore, unitsShown(session, units));
  auto result = std::make_shared<OpResult>();
  auto recall = std::make_shared<std::deque<RowRequest>>();
  // A recall only when a plan was saved, the operator has not changed the plan since, and the wall
  // shows another plan; the stored 0-based number goes out as number + 1.
  if (restore.saved.plan && !restore.planChanged && session.plans().onWall() != *restore.saved.plan) {
    recall->push_back(RowRequest{"plan-recall", {{"plan", RawArg::ofNumber(*restore.saved.plan + 1)}}});
  }
  // The switches are worked out once the recall went out: against what the
  // units show then.
  runRows(recall, result, [this, want, units, result, finished](const OpResult&) {
    // Runs after the recall, so the switches are worked out against what the units show at that
    // point.
    Session& s = app_.session();
    auto switches = std::make_shared<std::deque<RowRequest>>();
    for (const SwitchBack& back : switchesBack(want, unitsShown(s, units), s.columns())) {
      if (auto r = switchBackRequest(s, back)) {
        switches->push_back(std::move(*r));
      } else {
        // "No source" (a unit never switched) has no command to go back to.
        qWarning().noquote() << QStringLiteral("alarm restore: units %1 keep the alarm's source: no source to switch back to")
                                    .arg(QString::fromStdString(unitsText(back.units)));
      }
    }
    // Both stages share one result, so the first failure of either is what finished gets.
    runRows(switches, result, finished);
  });
}

void WallService::runRows(std::shared_ptr<std::deque<RowRequest>> rows, std::shared_ptr<OpResult> result,
                          std::function<void(const OpResult&)> finished) {
  // An empty list ends the chain with the first failure, or an ok result if nothing failed.
  if (rows->empty()) {
    finished(*result);
    return;
  }
  RowRequest row = std::move(rows->front());
  rows->pop_front();
  Session& session = app_.session();
  const OperationSpec* op = findOperation(row.operation);
  WorkPlan work = planOperation(*op, session, row.args);
  work.stopsTour = false;
  work.touches.clear();
  const bool recall = row.operation == "plan-recall";
  // What gives the wall back after an alarm is the alarm's in the history.
  HistoryTicket ticket = app_.history().begin(OpCaller{QStringLiteral("alarm"), QStringLiteral("restore")}, row.operation, row.args);
  alarmOps_->run(std::move(work), [this, epoch = alarmEpoch_, rows, result, finished, recall](const OpResult& r) {
    if (epoch != alarmEpoch_) return;
    // A plan never saved cannot be recalled: the switches still give the
    // units back.
    if (!r.ok() && !(recall && r.status == 409)) {
      qWarning().noquote() << QStringLiteral("alarm restore: %1").arg(QString::fromStdString(r.error));
      // Only the first failure is kept; the remaining rows still run.
      if (result->ok()) *result = r;
    }
    runRows(rows, result, finished);
  }, std::move(ticket));
}

void WallService::operatorChanged(const std::vector<int>& units) {
  // With no alarm raised or no units named, there is nothing to mark.
  if (alarms_.empty() || units.empty()) return;
  alarms_.operatorChanged(std::set<int>(units.begin(), units.end()), false);
}

std::set<int> WallService::alarmUnitsShown() const {
  const RaisedAlarm* top = alarms_.top();
  // Empty while the top alarm's layout has not gone up.
  if (!top || !top->wentUp) return {};
  if (const auto units = alarmUnits(app_.session(), app_.session().alarms().at(top->number))) return *units;
  return {};
}

void WallService::afterAlarmChange() {
  // Acts only once the stack is empty and an alarm was the one that paused the tour.
  if (!alarms_.empty() || !tourHeldByAlarm_) return;
  tourHeldByAlarm_ = false;
  if (tour_.running() && tour_.paused()) tourRequest(TourRequest{TourAction::Resume, 0});
}

void WallService::armAlarmTimer() {
  alarmTimer_.stop();
  const auto due = alarms_.nextDue();
  if (!due || virtualClock_) return;
  // Due at 9000 with now at 4000 waits 5000 ms; an overdue alarm waits 0 ms, and no wait exceeds
  // kMaxAlarmHoldSeconds.
  alarmTimer_.start(static_cast<int>(std::clamp<qint64>(*due - tourNowMs(), 0, kMaxAlarmHoldSeconds * 1000LL)));
}

void WallService::checkAlarms(qint64 nowMs) {
  for (const int number : alarms_.due(nowMs)) {
    // An alarm stays due on every tick until it is cleared; this set lets only one clear for it
    // wait in the queue.
    if (clearsQueued_.count(number)) continue;
    clearsQueued_.insert(number);
    queueAlarmStep([this, number](std::function<void()> next) {
      // Taken out when the step runs, so an alarm still due later can be queued again.
      clearsQueued_.erase(number);
      clearAlarm(number, QStringLiteral("hold"), [next](const OpResult&) { next(); });
    });
  }
}

void WallService::forgetAlarms() {
  // The new epoch makes answers from alarm work already under way do nothing, and the emptied
  // queue and running flag let new steps run.
  ++alarmEpoch_;
  alarms_.reset();
  alarmSteps_.clear();
  alarmStepRunning_ = false;
  clearsQueued_.clear();
  alarmTimer_.stop();
  tourHeldByAlarm_ = false;
}

bool WallService::close() {
  // The tour stops and the alarms are forgotten before the timers stop and the session is saved.
  stopTour({});
  forgetAlarms();
  second_.stop();
  rollTimer_.stop();
  app_.session().saveAtClose();
  // Whether shutDown saved decides if closeSaveFailed is emitted and what close returns.
  const bool saved = app_.shutDown();
  // After the cancel: the memory is what the simulated processor got.
  if (demo_) demo_->saveMemory();
  if (!saved) emit closeSaveFailed();
  return saved;
}

}  // namespace wall
