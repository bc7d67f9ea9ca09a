#pragma once
// The raised alarms, as a state machine without a clock or a wall of its
// own: the host says what was raised, cleared, shown and changed, and what
// time it is; the stack says what the wall must do.
//
// Alarms stack by priority (1 the most urgent; among equals the first
// raised). The top one is on the wall. An alarm raised below the top waits,
// without touching the wall; one raised above it goes up over it. Each
// alarm that went up keeps what its layout covered, as the wall showed it
// just before (its snapshot), and the units an operator changed since.
// Clearing the top gives back its snapshot — except the units an operator
// changed, which keep the operator's choice — and then shows the next one:
// a waiting alarm goes up (with a snapshot of its own taken then), one that
// was covered is back by that restore already. Clearing a covered alarm
// sends nothing: its snapshot passes to the alarm that covered it, so that
// clearing that one goes straight back to the wall before either.
//
// An alarm's hold time counts from the moment its layout went out, and
// keeps counting while a more urgent alarm covers it.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/link/selection.h"

namespace wall {

// What a front end asks of the alarms: raise or clear alarm `alarm` (its
// slot, from 1).
enum class AlarmAction { Raise, Clear };
struct AlarmRequest {
  AlarmAction action = AlarmAction::Raise;
  int alarm = 0;
};

// What one unit showed: its source (SourceCode) and, when a matrix feeds
// that source, the matrix input routed to the unit (from 1; 0: none).
struct UnitShown {
  int source = 12;
  int input = 0;
  bool operator==(const UnitShown&) const = default;
};

// What the wall showed on the units a layout covers.
struct WallSnapshot {
  std::map<int, UnitShown> units;  // by unit (row-major index)
  // The plan on the wall (index from 0), kept when the layout is a plan:
  // its recall puts back what only the processor holds (its windows).
  std::optional<int> plan;
  // The picture-in-picture windows open over the units (their blocks'
  // first and last unit addresses), as the pop table held them.
  std::vector<std::pair<int, int>> windows;
  bool operator==(const WallSnapshot&) const = default;
};

struct RaisedAlarm {
  int number = 0;        // the alarm's slot, from 1
  std::string name;
  int priority = 5;
  int hold = 0;          // seconds, 0 = until cleared
  long long seq = 0;     // the order of raising
  bool wentUp = false;   // its layout was put up (it has a snapshot)
  bool shown = false;    // its layout's work finished and went out
  WallSnapshot saved;
  std::set<int> changed;  // units an operator changed since it went up
  bool planChanged = false;  // an operator recalled a plan since
  std::optional<long long> holdUntil;
};

// What the wall has to give back after a clear: the snapshot, and what of
// it the operator took over meanwhile.
struct Restore {
  WallSnapshot saved;
  std::set<int> changed;
  bool planChanged = false;
};

enum class RaiseOutcome { GoesUp, Waits, Again };
enum class ClearOutcome { NotRaised, Restores, Passed };

class AlarmStack {
 public:
  // The alarm is raised: GoesUp when it is now the top (the host takes its
  // snapshot with wentUp() and puts up its layout), Waits when a more
  // urgent (or an earlier equal) one is up, Again when it is raised already
  // (nothing changes: no second snapshot).
  RaiseOutcome raise(int number, const std::string& name, int priority, int hold);
  // The top alarm's layout is about to be sent: what it covers, as shown.
  void wentUp(int number, WallSnapshot saved);
  // Its layout went out at `nowMs`: its hold time starts.
  void shown(int number, long long nowMs);
  // Cleared: Restores when it was the top and went up (`restore` says what
  // to give back; the next top, if any, is then to be shown when it has
  // not gone up yet), Passed when it waited or was covered (nothing to
  // send), NotRaised when it is not raised.
  ClearOutcome clear(int number, Restore* restore);
  // An operator changed these units (and, with `plan`, recalled a plan).
  void operatorChanged(const std::set<int>& units, bool plan);
  // The alarms whose hold time is over at `nowMs`, the most urgent first.
  std::vector<int> due(long long nowMs) const;
  std::optional<long long> nextDue() const;

  bool empty() const { return raised_.empty(); }
  // The top alarm, or nothing.
  const RaisedAlarm* top() const { return raised_.empty() ? nullptr : &raised_.front(); }
  const RaisedAlarm* find(int number) const;
  // Most urgent first.
  const std::vector<RaisedAlarm>& raised() const { return raised_; }
  // Every alarm forgotten (the wall closed).
  void reset() { raised_.clear(); }

 private:
  std::vector<RaisedAlarm>::iterator at(int number);

  std::vector<RaisedAlarm> raised_;
  long long nextSeq_ = 0;
};

// What a restore should leave on each unit: the snapshot's, except on the
// units an operator changed, which keep `now`'s (what they show at the
// moment of the clear).
std::map<int, UnitShown> restoreTargets(const Restore& restore, const std::map<int, UnitShown>& now);

// One input switch of a restore: a block of units and what it takes.
struct SwitchBack {
  Selection units;
  UnitShown shown;
  bool operator==(const SwitchBack&) const = default;
};
// The switches that bring the units of `want` from `now` to `want`, on a
// wall `columns` wide: units that already show what they should are left
// alone; neighbours that take the same are sent together, as an operator
// would switch them (a run along a row, runs of equal rows stacked).
std::vector<SwitchBack> switchesBack(const std::map<int, UnitShown>& want, const std::map<int, UnitShown>& now,
                                     int columns);

}  // namespace wall
