#pragma once
// The timer system's operations: add, delete and the master switch (each one
// settings batch, then a schedule notice), firing a due entry, acting on the
// processor's recall notice, and the firings a span of time would bring.

#include <functional>
#include <optional>
#include <string>

#include "core/link/script.h"
#include "core/link/selection.h"
#include "core/plans/plan_store.h"
#include "core/schedule/civil_time.h"
#include "core/schedule/timer_table.h"

namespace wall {

class Session;

enum class TimerCommand { PowerOn, PowerOff, Plan };

struct TimerAddRequest {
  TimerCommand command = TimerCommand::PowerOn;
  int planIndex = 0;  // 0-based, for a plan entry
  int repeatKind = 3;
  CivilTime at;       // the year is used by a one-off entry only
  int dayOfWeek = 0;  // 0 = Sunday
  Selection selection;
};

enum class TimerRefusal {
  None,
  PlanNotSaved,    // "没有保存此预案"
  PlanOutOfRange,  // no such plan for the product
  TableFull,       // all 50 slots in use: nothing is added
  BadKind,         // a repeat kind outside 0..6
  BadTime,         // a date or time that does not exist
};

struct TimerAddOutcome {
  TimerRefusal refusal = TimerRefusal::None;
  int slot = -1;
  bool ok() const { return refusal == TimerRefusal::None; }
};

// The request's time checked for its repeat kind: only the fields the kind
// uses must exist on the calendar (a monthly 31st, a yearly 29 February).
std::optional<TimerRefusal> checkTimerTime(int repeatKind, const CivilTime& at, int dayOfWeek);

// Fills the first free slot: all 16 keys in one batch.
TimerAddOutcome addTimerEntry(Session& session, const TimerAddRequest& request);
// Frees a slot in use (its bEnable := 0, the other keys stay); false when
// the slot is not in use.
bool deleteTimerEntry(Session& session, int slot);
// The master switch, written at once.
void setTimerSystem(Session& session, bool on);

// What firing an entry sends: for a plan entry the plan's matrix recall and
// 200 ms first, then the wall frame, then (plan entries) the preamble tail.
// Changes nothing.
Script buildTimerFiring(Session& session, const TimerEntry& entry);
// Fires slot `slot`: the recall's state changes are applied and a used-up
// one-off entry is freed (its bEnable written).
Script fireTimerEntry(Session& session, int slot);

struct RecallNoticeOutcome {
  PlanRefusal refusal = PlanRefusal::None;  // NotSaved or OutOfRange: ignored
  int planIndex = 0;
  Script script;
};
// The processor asked for plan `planIndex` (0-based): MatrixRecallyPlan and
// 200 ms; no wall frame. A plan beyond the count or never saved is ignored.
RecallNoticeOutcome actOnRecallNotice(Session& session, int planIndex);

// Every firing of a program started at `from`, at from < t ≤ to, in time
// and then slot order, with what it sends; nothing when the master switch
// is off. Changes nothing (a one-off entry fires once).
using DueVisitor = std::function<void(CivilSeconds at, int slot, const Script& script)>;
void forEachDueFiring(Session& session, CivilSeconds from, CivilSeconds to, const DueVisitor& visit);

}  // namespace wall
