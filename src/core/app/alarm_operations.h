#pragma once
// Alarms on the session: defining them (set and delete, each one settings
// batch and then one alarms notice), and what raising and clearing one
// needs from the wall the session holds — the units its layout covers,
// what they show, and the requests of the operation table that put its
// layout up or give the wall back. Keeping the stack of raised alarms and
// sending that work is the running wall's; see alarm_stack.h.

#include <optional>
#include <set>
#include <string>

#include "core/app/operation_args.h"
#include "core/plans/alarm_stack.h"
#include "core/plans/alarm_store.h"

namespace wall {

class Session;

struct AlarmSetOutcome {
  AlarmRefusal refusal = AlarmRefusal::None;
  int number = 0;  // the alarm's slot, from 1
  bool created = false;
  bool ok() const { return refusal == AlarmRefusal::None; }
};

// The alarm an operator names ("Fire" or "3"): a defined alarm by its name
// or number takes the new definition (and keeps its name); a new name takes
// the first free slot; a free slot's number defines it under the name
// "Alarm3". Nothing is written unless the whole alarm passes the checks.
AlarmSetOutcome setAlarm(Session& session, const std::string& nameOrNumber, Alarm alarm);
// The same, named by `alarm.name`.
inline AlarmSetOutcome setAlarm(Session& session, const Alarm& alarm) { return setAlarm(session, alarm.name, alarm); }
// Frees a defined alarm (by name or number); false when none answers.
bool deleteAlarm(Session& session, const std::string& nameOrNumber);

// A request of the operation table, by row name and arguments.
struct RowRequest {
  std::string operation;
  RawArgs args;
};

// The units the alarm's layout covers on the wall as it is now: the whole
// wall for a plan, else its units; nothing when they do not fit the wall.
std::optional<std::set<int>> alarmUnits(const Session& session, const Alarm& alarm);
// The request that puts its layout up: plan-recall, or switch.
RowRequest alarmLayout(const Alarm& alarm);

// What the units show now: source and the matrix input routed to them.
std::map<int, UnitShown> unitsShown(Session& session, const std::set<int>& units);
// The snapshot a raise keeps: the units as shown, the plan on the wall
// (with `withPlan`) and the windows open over them.
WallSnapshot snapshotOf(Session& session, const std::set<int>& units, bool withPlan);
// The switch request that gives a block back what it showed; nothing when
// this product no longer offers the source.
std::optional<RowRequest> switchBackRequest(const Session& session, const SwitchBack& back);

}  // namespace wall
