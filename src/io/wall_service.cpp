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

constexpr int kRollTickMs = 1000;
// Past the boundary, so that the tick reads the new second.
constexpr int kPastBoundaryMs = 2;
// Where the local time zone comes from when TZ does not name one.
const char* const kZoneFiles[] = {"/etc/localtime", "/etc/timezone"};

}  // namespace

WallService::WallService(AppContext& app, QObject* parent) : QObject(parent), app_(app), clock_(&localNow) {
  notices_ = app_.ports().port(kWallDevice).tapReceived();
  // Notices are read when a package arrives, not by a polling timer.
  connect(&app_.ports().port(kWallDevice), &SerialPort::packageReceived, this, &WallService::readNotices,
          Qt::QueuedConnection);
  connect(&app_.runner(), &ScriptRunner::finished, this, &WallService::scriptFinished);
  second_.setSingleShot(true);
  second_.setTimerType(Qt::PreciseTimer);
  connect(&second_, &QTimer::timeout, this, [this] {
    tick();
    scheduleNextTick();
  });
  rollTimer_.setInterval(kRollTickMs);
  connect(&rollTimer_, &QTimer::timeout, this, &WallService::rollTick);
  tourClock_.start();
  tourTimer_.setSingleShot(true);
  tourTimer_.setTimerType(Qt::PreciseTimer);
  connect(&tourTimer_, &QTimer::timeout, this, [this] { checkTour(tourNowMs()); });
  tourOps_ = std::make_unique<OperationRunner>(app_);
  // A running tour keeps the steps it started with; deleted, it stops.
  tourListener_ = app_.session().listen([this](Changes c) {
    if (c.has(Change::tours) && tour_.running() && !app_.session().tours().at(tour_.number()).inUse()) {
      stopTour(QStringLiteral("tour-delete"));
    }
  });
}

WallService::~WallService() { app_.session().unlisten(tourListener_); }

DemoWall& WallService::startDemo() {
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
  if (session.values().began) app_.runner().submit(session.startupPowerOn(), ScriptKind::Sequence);
  startClock();
}

void WallService::startClock() {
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
  second_.start(static_cast<int>(1000 - ms % 1000) + kPastBoundaryMs);
}

void WallService::watchTimeZone() {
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
      if (QFileInfo::exists(path) && !zoneWatch_->files().contains(path)) zoneWatch_->addPath(path);
    }
  };
  connect(zoneWatch_, &QFileSystemWatcher::fileChanged, this, rereadZone);
  connect(zoneWatch_, &QFileSystemWatcher::directoryChanged, this, rereadZone);
}

void WallService::setClock(Clock clock) {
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
  for (int slot : watch_.tick(session.timers(), session.timerSystemEnabled(), toCivilSeconds(now))) {
    ScriptId& run = timerRuns_[static_cast<std::size_t>(slot)];
    if (run != 0) {
      // Its last run still goes on (a recall of many units with its
      // pauses): a second one behind it would only pile up.
      emit timerSkipped(slot);
      continue;
    }
    // The history's row takes what the wall showed before the entry's change.
    HistoryTicket ticket = timerTicket(slot);
    const Script script = fireTimerEntry(session, slot);
    run = app_.runner().submit(script, ScriptKind::Sequence);
    app_.history().track(run, std::move(ticket), script);
    emit timerFired(slot);
  }
  // On the virtual clock the tour's dwell is measured by these ticks.
  checkTour(virtualClock_ ? toCivilSeconds(now) * 1000 : tourNowMs());
  emit secondTick(now);
}

HistoryTicket WallService::timerTicket(int slot) {
  const TimerEntry& e = app_.session().timers().at(slot);
  QJsonObject args{{"slot", slot}};
  QString operation = QStringLiteral("power");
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
  if (monitoring_ == on) return;
  monitoring_ = on;
  if (!on) {
    // What arrives while off is never fetched.
    while (notices_->tryPop()) {
    }
    scanner_.reset();
  }
}

void WallService::readNotices() {
  Session& session = app_.session();
  while (auto package = notices_->tryPop()) {
    if (!monitoring_) {
      scanner_.reset();
      continue;
    }
    for (int planIndex : scanner_.feed(*package)) {
      RecallNoticeOutcome out = actOnRecallNotice(session, planIndex);
      if (out.refusal != PlanRefusal::None) {
        emit recallRefused(planIndex + 1, static_cast<int>(out.refusal));
        emit recallNotice(planIndex + 1, false);
        continue;
      }
      recalls_[app_.runner().submit(out.script, ScriptKind::Sequence)] = planIndex + 1;
    }
  }
}

void WallService::scriptFinished(const ScriptReport& report) {
  for (ScriptId& run : timerRuns_) {
    if (run == report.id) run = 0;
  }
  const auto recall = recalls_.find(report.id);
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
  rollInterval_ = std::max(1, interval);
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
  if (!script.empty()) app_.runner().submit(script, ScriptKind::Sequence);
}

// --- the running tour

qint64 WallService::tourNowMs() const {
  return virtualClock_ ? static_cast<qint64>(toCivilSeconds(clock_())) * 1000 : tourClock_.elapsed();
}

namespace {

OpResult tourAnswer(const TourPlayer& tour, const std::string& name) {
  OpResult r;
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
      if (!tour.inUse()) return tourRefused(404, "no such tour");
      stopTour(QStringLiteral("tour-start"));
      tour_.start(request.tour, tour);
      ++tourRun_;
      tourStepInFlight_ = false;
      qInfo().noquote() << QStringLiteral("tour %1 \"%2\" started").arg(request.tour).arg(QString::fromStdString(nameOf(request.tour)));
      emit tourChanged(request.tour, QStringLiteral("started"), {});
      sendTourSteps();
      break;
    }
    case TourAction::Stop: stopTour({}); break;
    case TourAction::Pause:
      if (!tour_.running()) return tourRefused(409, "no tour runs");
      if (tour_.pause(now)) {
        tourTimer_.stop();
        emit tourChanged(tour_.number(), QStringLiteral("paused"), {});
      }
      break;
    case TourAction::Resume:
      if (!tour_.running()) return tourRefused(409, "no tour runs");
      if (tour_.resume(now)) {
        armTourTimer();
        emit tourChanged(tour_.number(), QStringLiteral("resumed"), {});
        checkTour(now);
      }
      break;
  }
  return tourAnswer(tour_, tour_.running() ? nameOf(tour_.number()) : std::string());
}

void WallService::operatorActs(const std::string& operation) {
  const OperationSpec* op = findOperation(operation);
  if (op && op->stopsTour) stopTour(QString::fromStdString(operation));
}

void WallService::stopTour(const QString& reason) {
  if (!tour_.running()) return;
  const int number = tour_.number();
  tour_.stop();
  ++tourRun_;
  tourStepInFlight_ = false;
  tourTimer_.stop();
  qInfo().noquote() << QStringLiteral("tour %1 stopped%2").arg(number).arg(reason.isEmpty() ? QString() : " by " + reason);
  emit tourChanged(number, QStringLiteral("stopped"), reason);
}

void WallService::sendTourSteps() {
  const OperationSpec* recall = findOperation("plan-recall");
  while (recall && tour_.state() == TourState::Sending && !tourStepInFlight_) {
    const RawArgs raw{{"plan", RawArg::ofNumber(tour_.current().plan)}};
    WorkPlan work = planOperation(*recall, app_.session(), raw);
    // The tour's own recall does not take the wall from the tour.
    work.stopsTour = false;
    if (work.refusal) {
      skipTourStep(QString::fromStdString(work.refusal->error));
      continue;
    }
    tourStepInFlight_ = true;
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
    tour_.stepSent(tourNowMs());
    qInfo().noquote() << QStringLiteral("tour %1 step %2: plan %3").arg(tour_.number()).arg(step).arg(plan);
    emit tourStep(tour_.number(), step, plan);
    armTourTimer();
  } else {
    skipTourStep(QString::fromStdString(result.error));
  }
  sendTourSteps();
}

void WallService::skipTourStep(const QString& why) {
  const int number = tour_.number();
  const int step = tour_.step() + 1;
  const int plan = tour_.current().plan;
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
  tourTimer_.start(static_cast<int>(std::clamp<qint64>(*due - tourNowMs(), 0, kMaxDwellSeconds * 1000LL)));
}

void WallService::checkTour(qint64 nowMs) {
  if (tour_.advanceIfDue(nowMs)) sendTourSteps();
}

bool WallService::close() {
  stopTour({});
  second_.stop();
  rollTimer_.stop();
  app_.session().saveAtClose();
  const bool saved = app_.shutDown();
  // After the cancel: the memory is what the simulated processor got.
  if (demo_) demo_->saveMemory();
  if (!saved) emit closeSaveFailed();
  return saved;
}

}  // namespace wall
