#pragma once
// When schedule entries are due, on real calendar dates.
//
// An occurrence of an entry is an instant at which its fields match the
// calendar: every minute at its second, every day at its time, every month
// on its day (a month without that day has none), every year on its month
// and day (29 February only in leap years), once at its full date.
//
// Each entry has a period (its minute, hour, day, week, month or year; a
// one-off entry has one occurrence) and an armed flag. A tick that sees the
// clock at or before the occurrence of its own period arms the entry; a tick
// that sees the clock at or after that occurrence fires an armed entry and
// disarms it. So an entry fires only when a tick saw it coming:
//  - an entry whose time has passed when the program starts (or when it is
//    added) waits for its next period;
//  - a clock jump forward (a resume from suspend) or the master switch
//    turned back on after a gap fires only an armed entry whose time the
//    jump passes within the period it lands in: a daily 07:30 that fired on
//    Friday and a daily 22:00 armed on Friday evening, with the clock going
//    from Friday 18:00 to Monday 12:00, fire neither at noon; the 22:00
//    fires on Monday at 22:00;
//  - an occurrence never fires twice, also when the clock is set back;
//  - an entry at the very start of its period (second 0, 00:00:00, Sunday
//    00:00:00) is armed by the ticks of the period before it and fires at
//    the first tick of its second, once.
// Entries due in the same tick fire in the order of their times (the
// wall's state ends as the latest entry wants it), equal times in slot
// order. While the master switch is off nothing is evaluated and no armed
// flag changes.

#include <array>
#include <optional>
#include <vector>

#include "core/schedule/civil_time.h"
#include "core/schedule/timer_table.h"

namespace wall {

// The latest occurrence at or before `now`, none when the entry has none
// (an impossible date, a field out of range, an unknown repeat kind).
std::optional<CivilSeconds> latestOccurrence(const TimerEntry& entry, CivilSeconds now);
// The occurrence within the period that holds `now` (its minute, hour, day,
// week, month or year; the one date of a one-off entry), before or after
// `now`; none when that period has none (day 31 in April) or the entry
// cannot occur.
std::optional<CivilSeconds> occurrenceInPeriod(const TimerEntry& entry, CivilSeconds now);
// The earliest occurrence after `after`.
std::optional<CivilSeconds> nextOccurrence(const TimerEntry& entry, CivilSeconds after);

class TimerWatch {
 public:
  // One tick at local time `now`: the slots to fire, in the order of the
  // times they are due. Their firing is the caller's (a used-up one-off
  // entry is freed by it).
  std::vector<int> tick(const TimerTable& table, bool masterOn, CivilSeconds now);

 private:
  struct Slot {
    bool seen = false;
    TimerEntry entry;  // as last seen: a changed entry starts afresh
    bool armed = false;
    std::optional<CivilSeconds> lastFired;  // the occurrence that fired last
    CivilSeconds seenAt = 0;                // before any firing: nothing up to here fires
  };
  std::array<Slot, kTimerSlots> slots_{};
};

}  // namespace wall
