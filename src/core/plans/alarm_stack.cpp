/*
 * Keeps raised_ sorted most urgent first, equal priorities in raise order, so the front is the top
 * alarm. raise decides from the insertion position whether a new alarm goes up. The host then
 * calls wentUp with the snapshot, and shown once the layout is out, which starts the hold. clear
 * either returns the top's snapshot as a Restore or folds a covered alarm's snapshot into the
 * nearest went-up alarm above it. restoreTargets and switchesBack turn a Restore into the unit
 * switches to send.
 */
#include "core/plans/alarm_stack.h"

#include <algorithm>

namespace wall {

// A linear search by slot number; raise keeps at most one entry per number.
std::vector<RaisedAlarm>::iterator AlarmStack::at(int number) {
  return std::find_if(raised_.begin(), raised_.end(), [number](const RaisedAlarm& a) { return a.number == number; });
}

const RaisedAlarm* AlarmStack::find(int number) const {
  const auto it =
      std::find_if(raised_.begin(), raised_.end(), [number](const RaisedAlarm& a) { return a.number == number; });
  return it == raised_.end() ? nullptr : &*it;
}

RaiseOutcome AlarmStack::raise(int number, const std::string& name, int priority, int hold) {
  // A repeated raise consumes no sequence number and leaves the entry untouched.
  if (at(number) != raised_.end()) return RaiseOutcome::Again;
  RaisedAlarm a;
  a.number = number;
  a.name = name;
  a.priority = priority;
  a.hold = hold;
  // seq grows with each new raise; the order itself is kept by position in raised_.
  a.seq = nextSeq_++;
  // After every alarm at least as urgent: an equal one raised earlier stays up.
  const auto place = std::find_if(raised_.begin(), raised_.end(),
                                  [priority](const RaisedAlarm& r) { return r.priority > priority; });
  // With priorities 1 and 3 raised, a new 2 goes between them and waits, and a new 1 goes after
  // the existing 1 and waits; only an empty stack or a priority lower in number than every other
  // gives GoesUp.
  const bool onTop = place == raised_.begin();
  raised_.insert(place, std::move(a));
  return onTop ? RaiseOutcome::GoesUp : RaiseOutcome::Waits;
}

void AlarmStack::wentUp(int number, WallSnapshot saved) {
  const auto it = at(number);
  // An unknown number is ignored.
  if (it == raised_.end()) return;
  it->wentUp = true;
  it->saved = std::move(saved);
  // The fresh snapshot already holds any earlier operator changes, so the change records start
  // empty.
  it->changed.clear();
  it->planChanged = false;
}

void AlarmStack::shown(int number, long long nowMs) {
  const auto it = at(number);
  // A second call does not restart the hold.
  if (it == raised_.end() || it->shown) return;
  it->shown = true;
  // A hold of 30 at nowMs 1000 gives holdUntil 31000; a hold of 0 sets nothing, so the alarm never
  // comes due.
  if (it->hold > 0) it->holdUntil = nowMs + it->hold * 1000LL;
}

ClearOutcome AlarmStack::clear(int number, Restore* restore) {
  const auto it = at(number);
  if (it == raised_.end()) return ClearOutcome::NotRaised;
  // An alarm that never went up put nothing on the wall, so it is only removed.
  if (!it->wentUp) {
    raised_.erase(it);
    return ClearOutcome::Passed;
  }
  if (it == raised_.begin()) {
    // With a null restore the alarm is still removed, but nothing is reported.
    if (restore) *restore = Restore{it->saved, it->changed, it->planChanged};
    raised_.erase(it);
    return ClearOutcome::Restores;
  }
  // Covered: the nearest alarm above it that went up covered it, and its
  // snapshot holds this one's layout. It takes over this one's snapshot,
  // so that its clear goes back to the wall before both. What an operator
  // changed before it went up is in its own snapshot already and stays.
  auto above = std::make_reverse_iterator(it);
  while (above != raised_.rend() && !above->wentUp) ++above;
  if (above != raised_.rend()) {
    for (const auto& [unit, shown] : it->saved.units) {
      // Units an operator changed after this alarm went up keep the value already in the covering
      // alarm's snapshot.
      if (!it->changed.count(unit)) above->saved.units[unit] = shown;
    }
    // The plan passes over the same way, unless an operator recalled a plan meanwhile.
    if (it->saved.plan && !it->planChanged) above->saved.plan = it->saved.plan;
    for (const auto& w : it->saved.windows) {
      // The covering alarm keeps its own windows and gains this one's, without duplicates.
      if (std::find(above->saved.windows.begin(), above->saved.windows.end(), w) == above->saved.windows.end()) {
        above->saved.windows.push_back(w);
      }
    }
  }
  raised_.erase(it);
  return ClearOutcome::Passed;
}

void AlarmStack::operatorChanged(const std::set<int>& units, bool plan) {
  for (RaisedAlarm& a : raised_) {
    if (!a.wentUp) continue;
    // Every alarm that went up records the change, covered ones included.
    a.changed.insert(units.begin(), units.end());
    a.planChanged = a.planChanged || plan;
  }
}

std::vector<int> AlarmStack::due(long long nowMs) const {
  std::vector<int> out;
  for (const RaisedAlarm& a : raised_) {
    // An alarm never shown has no holdUntil, so it never comes due.
    if (a.holdUntil && *a.holdUntil <= nowMs) out.push_back(a.number);
  }
  return out;
}

std::optional<long long> AlarmStack::nextDue() const {
  std::optional<long long> next;
  for (const RaisedAlarm& a : raised_) {
    // The earliest holdUntil of all raised alarms, or nothing when none is set.
    if (a.holdUntil && (!next || *a.holdUntil < *next)) next = a.holdUntil;
  }
  return next;
}

std::map<int, UnitShown> restoreTargets(const Restore& restore, const std::map<int, UnitShown>& now) {
  std::map<int, UnitShown> want;
  for (const auto& [unit, shown] : restore.saved.units) {
    // A changed unit missing from now is left out of the result, so nothing is sent for it.
    if (restore.changed.count(unit)) {
      const auto n = now.find(unit);
      if (n != now.end()) want[unit] = n->second;
    } else {
      want[unit] = shown;
    }
  }
  return want;
}

std::vector<SwitchBack> switchesBack(const std::map<int, UnitShown>& want, const std::map<int, UnitShown>& now,
                                     int columns) {
  // A width of zero or less yields no switches and avoids dividing by zero.
  if (columns <= 0) return {};
  // Runs along each row of units that need the same thing.
  struct Run {
    int row, left, right;
    UnitShown shown;
  };
  std::vector<Run> runs;
  for (const auto& [unit, shown] : want) {
    const auto n = now.find(unit);
    if (n != now.end() && n->second == shown) continue;
    // For example, unit 7 on a wall 5 wide is row 1, column 2.
    const int row = unit / columns;
    const int column = unit % columns;
    // The map gives units in ascending, row-major order, so units 5, 6 and 7 wanting the same on a
    // width of 5 form one run on row 1, columns 0..2. A unit skipped as already correct breaks the
    // run.
    if (!runs.empty() && runs.back().row == row && runs.back().right + 1 == column && runs.back().shown == shown) {
      runs.back().right = column;
    } else {
      runs.push_back(Run{row, column, column, shown});
    }
  }
  // Equal runs on the rows right below each other make one block.
  std::vector<SwitchBack> out;
  std::vector<bool> used(runs.size(), false);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    Selection block{runs[i].row, runs[i].left, runs[i].row, runs[i].right};
    for (std::size_t j = i + 1; j < runs.size(); ++j) {
      // The runs are in row order and bottom moves down as runs join, so only a run directly under
      // the block's current bottom, with the same columns and value, is stacked.
      if (used[j] || runs[j].row != block.bottom + 1) continue;
      if (runs[j].left == block.left && runs[j].right == block.right && runs[j].shown == runs[i].shown) {
        used[j] = true;
        block.bottom = runs[j].row;
      }
    }
    out.push_back(SwitchBack{block, runs[i].shown});
  }
  return out;
}

}  // namespace wall
