#include "core/app/schedule_operations.h"

#include <map>
#include <queue>

#include "core/app/matrix_recall_plan.h"
#include "core/app/session.h"
#include "core/schedule/timer_firing.h"
#include "core/schedule/timer_watch.h"
#include "core/settings/settings_file.h"

namespace wall {

namespace {

PreambleContext preambleContext(const Session& session) {
  const SessionValues& v = session.values();
  const MatrixState& m = session.matrices();
  return PreambleContext{v.matrixUse != 0, m.of(MatrixKind::AV).company, m.of(MatrixKind::VGA).company,
                         m.of(MatrixKind::DVI).company, v.portFlags};
}

// The matrix recall of a plan entry, without applying it: the current plan
// is the entry's only while the recall is built.
MatrixRecall buildRecallOf(Session& session, int planIndex) {
  PlanStore& plans = session.plans();
  if (!plans.contains(planIndex)) {
    MatrixRecall refused;
    refused.refusal = PlanRefusal::OutOfRange;
    return refused;
  }
  const int before = plans.current();
  plans.setCurrent(planIndex);
  MatrixRecall recall = buildMatrixRecallyPlan(session);
  plans.setCurrent(before);
  return recall;
}

Script assembleFiring(Session& session, const TimerEntry& e, const Script& recallScript) {
  Script s;
  const bool plan = e.ucCommand == kTimerPlanCode;
  if (plan) s.append(recallScript).pause(200);
  s.send(kWallDevice, timerWallFrame(e, session.values().cmdForm, session.values().boardSel));
  if (plan) s.append(preambleTail(preambleContext(session)));
  return s;
}

// An applied recall makes its plan current; a refused one changes nothing.
Script recallAndApply(Session& session, int planIndex) {
  MatrixRecall recall = buildRecallOf(session, planIndex);
  if (recall.refusal == PlanRefusal::None) {
    session.plans().setCurrent(planIndex);
    applyMatrixRecall(session, recall);
  }
  return std::move(recall.script);
}

}  // namespace

// Only the fields that take part in the repeat kind are checked: a monthly
// entry for day 31 is good whatever month the request also carries (it
// fires in the months that have a 31st), a yearly 29 February is good in
// any year (it fires in leap years); a one-off date must exist.
std::optional<TimerRefusal> checkTimerTime(int repeatKind, const CivilTime& t, int dayOfWeek) {
  constexpr int kLeapYear = 2000;
  if (repeatKind < 0 || repeatKind >= kRepeatKinds) return TimerRefusal::BadKind;
  const bool timeOfDay = t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
  if (!timeOfDay || dayOfWeek < 0 || dayOfWeek > 6) return TimerRefusal::BadTime;
  bool dateOk = true;
  switch (static_cast<RepeatKind>(repeatKind)) {
    case RepeatKind::Once: dateOk = isValidCivil(t); break;
    case RepeatKind::Month: dateOk = t.day >= 1 && t.day <= 31; break;
    case RepeatKind::Year: dateOk = t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= daysInMonth(kLeapYear, t.month); break;
    default: break;
  }
  if (!dateOk) return TimerRefusal::BadTime;
  return std::nullopt;
}

TimerAddOutcome addTimerEntry(Session& session, const TimerAddRequest& r) {
  if (auto bad = checkTimerTime(r.repeatKind, r.at, r.dayOfWeek)) return {*bad, -1};
  if (r.command == TimerCommand::Plan) {
    if (!session.plans().contains(r.planIndex)) return {TimerRefusal::PlanOutOfRange, -1};
    if (!session.plans().saved(r.planIndex)) return {TimerRefusal::PlanNotSaved, -1};
  }
  const auto slot = session.timers().firstFree();
  if (!slot) return {TimerRefusal::TableFull, -1};
  TimerEntry e;
  e.bEnable = 1;
  e.wIndex = *slot;
  e.wYear = r.at.year;
  e.wMonth = r.at.month;
  e.wDay = r.at.day;
  e.wHour = r.at.hour;
  e.wMinute = r.at.minute;
  e.wSecond = r.at.second;
  e.wDayOfWeek = r.dayOfWeek;
  e.repeatTimeSel = r.repeatKind;
  e.ucWallStartH = r.selection.top + 1;
  e.ucWallStartL = r.selection.left + 1;
  e.ucWallEndH = r.selection.bottom + 1;
  e.ucWallEndL = r.selection.right + 1;
  e.ucCommand = r.command == TimerCommand::Plan ? kTimerPlanCode : kTimerPowerCode;
  e.ucCommandParameter = r.command == TimerCommand::Plan ? r.planIndex + 1 : r.command == TimerCommand::PowerOn ? 1 : 0;
  writeKeys(session.file(), timerEntryWrites(*slot, e));
  session.timers().at(*slot) = e;
  session.notify(Change::schedule);
  return {TimerRefusal::None, *slot};
}

bool deleteTimerEntry(Session& session, int slot) {
  if (!TimerTable::validSlot(slot) || !session.timers().at(slot).inUse()) return false;
  writeKeys(session.file(), timerFreeWrites(slot));
  session.timers().at(slot).bEnable = 0;
  session.notify(Change::schedule);
  return true;
}

void setTimerSystem(Session& session, bool on) {
  writeKeys(session.file(), {KeyWrite{"TimerSystem", "Enable", on ? 1 : 0}});
  session.setTimerSystemEnabled(on);
  session.notify(Change::schedule);
}

Script buildTimerFiring(Session& session, const TimerEntry& e) {
  Script recall;
  if (e.ucCommand == kTimerPlanCode) recall = std::move(buildRecallOf(session, e.ucCommandParameter - 1).script);
  return assembleFiring(session, e, recall);
}

Script fireTimerEntry(Session& session, int slot) {
  if (!TimerTable::validSlot(slot)) return {};
  const TimerEntry e = session.timers().at(slot);
  Script recall;
  if (e.ucCommand == kTimerPlanCode) recall = recallAndApply(session, e.ucCommandParameter - 1);
  Script s = assembleFiring(session, e, recall);
  if (e.repeatTimeSel == static_cast<int>(RepeatKind::Once)) {
    // Used up: freed, and the list loses its line (the notice).
    writeKeys(session.file(), timerFreeWrites(slot));
    session.timers().at(slot).bEnable = 0;
    session.notify(Change::schedule);
  }
  return s;
}

RecallNoticeOutcome actOnRecallNotice(Session& session, int planIndex) {
  RecallNoticeOutcome out;
  out.planIndex = planIndex;
  const PlanStore& plans = session.plans();
  if (!plans.contains(planIndex)) {
    out.refusal = PlanRefusal::OutOfRange;
    return out;
  }
  if (!plans.saved(planIndex)) {
    out.refusal = PlanRefusal::NotSaved;
    return out;
  }
  out.script = recallAndApply(session, planIndex);
  out.script.pause(200);
  return out;
}

void forEachDueFiring(Session& session, CivilSeconds from, CivilSeconds to, const DueVisitor& visit) {
  if (!session.timerSystemEnabled()) return;
  const TimerTable& table = session.timers();
  // Under a clock that only goes forward, an entry seen at `from` fires at
  // each of its occurrences after it (TimerWatch's rule), once per second.
  using Next = std::pair<CivilSeconds, int>;
  std::priority_queue<Next, std::vector<Next>, std::greater<>> queue;
  std::map<int, Script> scripts;  // each slot's firing, built once: nothing is applied
  for (int slot = 0; slot < kTimerSlots; ++slot) {
    const TimerEntry& e = table.at(slot);
    if (!e.inUse()) continue;
    if (auto o = nextOccurrence(e, from); o && *o <= to) {
      queue.emplace(*o, slot);
      scripts.emplace(slot, buildTimerFiring(session, e));
    }
  }
  while (!queue.empty()) {
    const auto [at, slot] = queue.top();
    queue.pop();
    visit(at, slot, scripts.at(slot));
    const TimerEntry& e = table.at(slot);
    if (e.repeatTimeSel == static_cast<int>(RepeatKind::Once)) continue;
    if (auto o = nextOccurrence(e, at); o && *o <= to) queue.emplace(*o, slot);
  }
}

}  // namespace wall
