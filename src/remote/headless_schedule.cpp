/*
 * Runs, without a window, two Qt timers: a 100 ms tick that empties the wall device port's
 * received-package queue of recall notices and fires due timer entries, and a 1 s roll tick.
 * start() handles one tick at once and then starts the tick timer; the roll timer starts only when
 * the session's roll switch is on and the poller accepts its settings. Every script produced is
 * submitted to the runner as a sequence, and each notice and fired slot is also emitted as a
 * signal.
 */
#include "remote/headless_schedule.h"

#include <QDateTime>
#include <algorithm>

#include "core/app/roll_operations.h"
#include "core/app/schedule_operations.h"
#include "core/app/session.h"
#include "io/app_context.h"
#include "io/package_queue.h"
#include "io/port_bank.h"
#include "io/script_runner.h"

namespace wall::remote {

namespace {

constexpr int kTickMs = 100;
constexpr int kRollTickMs = 1000;

CivilTime localNow() {
  const QDateTime now = QDateTime::currentDateTime();
  const QTime t = now.time();
  return CivilTime{now.date().year(), now.date().month(), now.date().day(), t.hour(), t.minute(), t.second()};
}

}  // namespace

HeadlessSchedule::HeadlessSchedule(AppContext& app, QObject* parent) : QObject(parent), app_(app) {
  // Taken once here, so each tick only pops from the same shared queue.
  notices_ = app.ports().port(kWallDevice).tapReceived();
  tick_.setInterval(kTickMs);
  connect(&tick_, &QTimer::timeout, this, &HeadlessSchedule::tick);
  rollTimer_.setInterval(kRollTickMs);
  connect(&rollTimer_, &QTimer::timeout, this, &HeadlessSchedule::rollTick);
}

void HeadlessSchedule::start() {
  // Notices already queued and entries already due are handled now, not 100 ms later.
  tick();
  tick_.start();
  // Roll polling runs when the desktop program left its switch on.
  Session& session = app_.session();
  if (session.values().rollOnOff) {
    const RollConfig config = rollSettings(session);
    // If the poller refuses the settings, no roll tick ever runs.
    if (roll_.start(config, config.groupCount)) rollTimer_.start();
  }
}

void HeadlessSchedule::tick() {
  Session& session = app_.session();
  while (auto package = notices_->tryPop()) {
    // A package can yield no plan index or several, each from 0; the signal gives it from 1, so
    // index 2 is reported as plan 3.
    for (int planIndex : scanner_.feed(*package)) {
      RecallNoticeOutcome out = actOnRecallNotice(session, planIndex);
      const bool recalled = out.refusal == PlanRefusal::None;
      if (recalled) app_.runner().submit(out.script, ScriptKind::Sequence);
      emit recallNotice(planIndex + 1, recalled);
    }
  }
  for (int slot : watch_.tick(session.timers(), session.timerSystemEnabled(), toCivilSeconds(localNow()))) {
    app_.runner().submit(fireTimerEntry(session, slot), ScriptKind::Sequence);
    emit timerFired(slot);
  }
}

void HeadlessSchedule::rollTick() {
  const Script script = wall::rollTick(app_.session(), roll_);
  // An empty script means nothing is sent this second.
  if (!script.empty()) app_.runner().submit(script, ScriptKind::Sequence);
}

}  // namespace wall::remote
