#pragma once
// When schedule entries are due, on real calendar dates.
//
// An occurrence of an entry is an instant at which its fields match the
// calendar: every minute at its second, every day at its time, every month
// on its day (a month without that day has none), every year on its month
// and day (29 February only in leap years), once at its full date.
//
// The watch keeps, per slot, the instant from which it looks for
// occurrences: the time the entry was first seen (program start, or when it
// was added), later the occurrence it last fired. A tick fires an entry when
// its latest occurrence at or before now lies after that instant. So an
// entry whose time has passed when the program starts waits for its next
// period; an entry at the very start of its period (second 0, 00:00:00,
// Sunday 00:00:00) fires once in it; a clock set back never fires an
// occurrence a second time; a clock set forward past an entry's time fires
// it once. While the master switch is off nothing changes.

#include <array>
#include <optional>
#include <vector>

#include "core/schedule/civil_time.h"
#include "core/schedule/timer_table.h"

namespace wall {

// The latest occurrence at or before `now`, none when the entry has none
// (an impossible date, a field out of range, an unknown repeat kind).
std::optional<CivilSeconds> latestOccurrence(const TimerEntry& entry, CivilSeconds now);
// The earliest occurrence after `after`.
std::optional<CivilSeconds> nextOccurrence(const TimerEntry& entry, CivilSeconds after);

class TimerWatch {
 public:
  // One tick at local time `now`: the slots to fire, in slot order. Their
  // firing is the caller's (a used-up one-off entry is freed by it).
  std::vector<int> tick(const TimerTable& table, bool masterOn, CivilSeconds now);

 private:
  struct Slot {
    bool seen = false;
    TimerEntry entry;        // as last seen: a changed entry starts afresh
    CivilSeconds from = 0;   // occurrences after this instant may fire
    bool fired = false;      // `from` is an occurrence that fired
  };
  std::array<Slot, kTimerSlots> slots_{};
};

}  // namespace wall
