// When schedule entries fire, on a virtual clock of local calendar time:
// tables of entries, start times and clock runs, and the firings expected.
#include "core/schedule/timer_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wall {
namespace {

CivilSeconds at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return toCivilSeconds(CivilTime{y, mo, d, h, mi, s});
}

std::string text(CivilSeconds t) {
  const CivilTime c = fromCivilSeconds(t);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return buf;
}

TimerEntry entry(int kind, int month, int day, int hour, int minute, int second, int dayOfWeek = 0, int year = 2010) {
  TimerEntry e;
  e.bEnable = 1;
  e.repeatTimeSel = kind;
  e.wYear = year;
  e.wMonth = month;
  e.wDay = day;
  e.wHour = hour;
  e.wMinute = minute;
  e.wSecond = second;
  e.wDayOfWeek = dayOfWeek;
  return e;
}

// Ticks like the 100 ms timer: several ticks within each second of a run.
struct Clock {
  TimerTable table;
  TimerWatch watch;
  bool master = true;
  std::vector<std::string> fired;

  void tick(CivilSeconds t) {
    for (int k = 0; k < 3; ++k)
      for (int slot : watch.tick(table, master, t)) fired.push_back(text(t) + " " + std::to_string(slot));
  }
  // Every second of [from, to].
  void run(CivilSeconds from, CivilSeconds to, CivilSeconds step = 1) {
    for (CivilSeconds t = from; t <= to; t += step) tick(t);
  }
};

TEST(CivilTime, RoundTripAndWeekday) {
  struct Case {
    CivilTime t;
    int weekday;
  } cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 4},     {{2000, 2, 29, 12, 0, 1}, 2}, {{2024, 3, 1, 23, 59, 59}, 5},
      {{2100, 2, 28, 0, 0, 0}, 0},    {{1969, 12, 31, 23, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    const CivilSeconds s = toCivilSeconds(c.t);
    EXPECT_EQ(fromCivilSeconds(s), c.t) << text(s);
    EXPECT_EQ(dayOfWeek(s), c.weekday) << text(s);
  }
  EXPECT_FALSE(isValidCivil(CivilTime{2100, 2, 29, 0, 0, 0}));
  EXPECT_TRUE(isValidCivil(CivilTime{2000, 2, 29, 0, 0, 0}));
  EXPECT_FALSE(isValidCivil(CivilTime{2024, 4, 31, 0, 0, 0}));
}

struct RunCase {
  const char* name;
  TimerEntry entry;
  CivilSeconds from, to, step;
  std::vector<std::string> fired;  // "time slot"
};

TEST(TimerWatch, FiresOncePerPeriodOnRealDates) {
  const RunCase cases[] = {
      // Created at 10:00 for 09:00: not that day; the next day at 09:00.
      {"daily after its time", entry(3, 1, 1, 9, 0, 0), at(2024, 5, 6, 10), at(2024, 5, 8, 8), 1,
       {"2024-05-07 09:00:00 0"}},
      {"daily at midnight", entry(3, 1, 1, 0, 0, 0), at(2024, 5, 6, 10), at(2024, 5, 8, 0, 0, 30), 1,
       {"2024-05-07 00:00:00 0", "2024-05-08 00:00:00 0"}},
      {"every minute at second 0", entry(1, 1, 1, 0, 0, 0), at(2024, 5, 6, 10, 0, 30), at(2024, 5, 6, 10, 2, 59), 1,
       {"2024-05-06 10:01:00 0", "2024-05-06 10:02:00 0"}},
      // A busy program may tick only at the whole minutes: the firing tick
      // itself is in the minute before the next occurrence.
      {"every minute at second 0, ticked each minute", entry(1, 1, 1, 0, 0, 0), at(2024, 5, 6, 10, 0, 30),
       at(2024, 5, 6, 10, 3, 30), 60, {"2024-05-06 10:01:30 0", "2024-05-06 10:02:30 0", "2024-05-06 10:03:30 0"}},
      {"every minute at second 0, ticked at each occurrence", entry(1, 1, 1, 0, 0, 0), at(2024, 5, 6, 10, 0, 0),
       at(2024, 5, 6, 10, 3, 0), 60, {"2024-05-06 10:01:00 0", "2024-05-06 10:02:00 0", "2024-05-06 10:03:00 0"}},
      {"every hour at minute 0", entry(2, 1, 1, 0, 0, 0), at(2024, 5, 6, 10, 0, 0), at(2024, 5, 6, 12, 0, 0), 1,
       {"2024-05-06 11:00:00 0", "2024-05-06 12:00:00 0"}},
      {"weekly Sunday 00:00:00", entry(4, 1, 1, 0, 0, 0, 0), at(2024, 5, 1), at(2024, 5, 13), 1,
       {"2024-05-05 00:00:00 0", "2024-05-12 00:00:00 0"}},
      {"weekly Wednesday noon", entry(4, 1, 1, 12, 0, 0, 3), at(2024, 5, 1, 13), at(2024, 5, 16), 60,
       {"2024-05-08 12:00:00 0", "2024-05-15 12:00:00 0"}},
      // Day 31 only in months that have it.
      {"monthly day 31", entry(5, 1, 31, 8, 0, 0), at(2024, 1, 15), at(2024, 5, 15), 60,
       {"2024-01-31 08:00:00 0", "2024-03-31 08:00:00 0"}},
      {"monthly day 1 at 00:00:00", entry(5, 1, 1, 0, 0, 0), at(2024, 1, 15), at(2024, 3, 15), 1,
       {"2024-02-01 00:00:00 0", "2024-03-01 00:00:00 0"}},
      // The 1st of a month is not the 31st of the month before.
      {"yearly 1 February", entry(6, 2, 1, 10, 0, 0), at(2024, 1, 1), at(2024, 2, 2), 60,
       {"2024-02-01 10:00:00 0"}},
      {"yearly 29 February", entry(6, 2, 29, 7, 30, 0), at(2023, 1, 1), at(2029, 1, 1), 1800,
       {"2024-02-29 07:30:00 0", "2028-02-29 07:30:00 0"}},
      {"one-off ahead", entry(0, 3, 1, 12, 0, 0, 0, 2024), at(2024, 2, 29), at(2024, 3, 2), 60,
       {"2024-03-01 12:00:00 0"}},
      {"one-off already past", entry(0, 3, 1, 12, 0, 0, 0, 2024), at(2024, 3, 1, 12, 0, 1), at(2024, 3, 3), 60, {}},
      {"one-off on a date that does not exist", entry(0, 2, 30, 12, 0, 0, 0, 2024), at(2024, 2, 1), at(2024, 4, 1),
       3600, {}},
      {"unknown repeat kind", entry(7, 1, 1, 0, 0, 0), at(2024, 1, 1), at(2024, 1, 3), 60, {}},
      {"hour out of range", entry(3, 1, 1, 24, 0, 0), at(2024, 1, 1), at(2024, 1, 3), 60, {}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clock clock;
    clock.table.at(0) = c.entry;
    clock.run(c.from, c.to, c.step);
    EXPECT_EQ(clock.fired, c.fired);
  }
}

TEST(TimerWatch, ClockSetBackDoesNotFireTwiceAndSetForwardFiresOnce) {
  const TimerEntry daily = entry(3, 1, 1, 9, 0, 0);
  {
    Clock c;
    c.table.at(0) = daily;
    c.run(at(2024, 5, 6, 8, 59, 58), at(2024, 5, 6, 9, 0, 1));
    c.run(at(2024, 5, 6, 8, 30), at(2024, 5, 6, 9, 30));  // set back half an hour
    EXPECT_EQ(c.fired, std::vector<std::string>{"2024-05-06 09:00:00 0"});
  }
  {
    Clock c;
    c.table.at(0) = daily;
    c.run(at(2024, 5, 6, 7), at(2024, 5, 6, 8));
    c.run(at(2024, 5, 9, 10), at(2024, 5, 9, 10, 5));  // three days forward
    EXPECT_EQ(c.fired, std::vector<std::string>{"2024-05-09 10:00:00 0"});
  }
  {
    // Set back before it had fired: the entry still fires in that period.
    Clock c;
    c.table.at(0) = daily;
    c.run(at(2024, 5, 6, 10), at(2024, 5, 6, 10, 0, 5));
    c.run(at(2024, 5, 6, 8), at(2024, 5, 6, 9, 0, 5));
    EXPECT_EQ(c.fired, std::vector<std::string>{"2024-05-06 09:00:00 0"});
  }
}

TEST(TimerWatch, SameTickFiresInTimeOrderAndTheMasterSwitchFreezesArming) {
  // Due at the same instant: slot order.
  Clock c;
  c.table.at(7) = entry(3, 1, 1, 9, 0, 0);
  c.table.at(2) = entry(1, 1, 1, 0, 0, 0);
  c.run(at(2024, 5, 6, 8, 59, 50), at(2024, 5, 6, 9, 0, 0));
  EXPECT_EQ(c.fired, (std::vector<std::string>{"2024-05-06 09:00:00 2", "2024-05-06 09:00:00 7"}));

  // Switched off while armed: switching on later fires what was missed once.
  Clock d;
  d.table.at(0) = entry(3, 1, 1, 9, 0, 0);
  d.run(at(2024, 5, 6, 8), at(2024, 5, 6, 8, 0, 2));
  d.master = false;
  d.run(at(2024, 5, 6, 8, 0, 3), at(2024, 5, 6, 10), 60);
  EXPECT_TRUE(d.fired.empty());
  d.master = true;
  d.run(at(2024, 5, 6, 10, 0, 1), at(2024, 5, 6, 10, 0, 3));
  EXPECT_EQ(d.fired, std::vector<std::string>{"2024-05-06 10:00:01 0"});

  // First seen with the switch on after its time: waits for the next day.
  Clock e;
  e.table.at(0) = entry(3, 1, 1, 9, 0, 0);
  e.master = false;
  e.run(at(2024, 5, 6, 8), at(2024, 5, 6, 8, 0, 2));
  e.master = true;
  e.run(at(2024, 5, 6, 10), at(2024, 5, 6, 10, 0, 2));
  EXPECT_TRUE(e.fired.empty());
}

// The working week of a wall: on at 07:30 (slot 0), off at 22:00 (slot 1).
// Friday 2026-12-11, Monday 2026-12-14.
struct WorkingDay : Clock {
  WorkingDay() {
    table.at(0) = entry(3, 1, 1, 7, 30, 0);
    table.at(0).ucCommandParameter = 1;
    table.at(1) = entry(3, 1, 1, 22, 0, 0);
    table.at(1).ucCommandParameter = 0;
  }
};

// A clock jump forward (a resume from suspend) or the master switch back on
// after a gap fires only an armed entry whose time it passes in the period
// it lands in, never every missed entry at once.
TEST(TimerWatch, AJumpOrAGapFiresOnlyWhatATickSawComing) {
  {
    // Friday's 07:30 fired; the clock jumps from Friday 18:00 to Monday
    // noon: neither fires at noon (the wall stays as Friday left it, on),
    // the 22:00 fires on Monday at 22:00, the 07:30 on Tuesday.
    WorkingDay d;
    d.run(at(2026, 12, 11, 7, 29, 58), at(2026, 12, 11, 7, 30, 1));
    d.run(at(2026, 12, 11, 18), at(2026, 12, 11, 18, 0, 2));
    d.run(at(2026, 12, 14, 12), at(2026, 12, 14, 12, 5));
    EXPECT_EQ(d.fired, std::vector<std::string>{"2026-12-11 07:30:00 0"});
    d.run(at(2026, 12, 14, 21, 59, 58), at(2026, 12, 15, 7, 30, 1), 1);
    EXPECT_EQ(d.fired, (std::vector<std::string>{"2026-12-11 07:30:00 0", "2026-12-14 22:00:00 1",
                                                 "2026-12-15 07:30:00 0"}));
  }
  {
    // The same with the master switch off from Friday 18:00 to Monday noon.
    WorkingDay d;
    d.run(at(2026, 12, 11, 7, 29, 58), at(2026, 12, 11, 7, 30, 1));
    d.run(at(2026, 12, 11, 18), at(2026, 12, 11, 18, 0, 2));
    d.master = false;
    d.run(at(2026, 12, 11, 18, 0, 3), at(2026, 12, 14, 11, 59, 59), 60);
    d.master = true;
    d.run(at(2026, 12, 14, 12), at(2026, 12, 14, 12, 5));
    EXPECT_EQ(d.fired, std::vector<std::string>{"2026-12-11 07:30:00 0"});
  }
  {
    // Both armed in the small hours; the clock lands at 23:00 past both:
    // they fire in the order of their times, on then off, and the wall is
    // left off as the schedule wants at 23:00.
    WorkingDay d;
    d.run(at(2026, 12, 11, 5), at(2026, 12, 11, 5, 0, 2));
    d.run(at(2026, 12, 11, 23), at(2026, 12, 11, 23, 0, 2));
    EXPECT_EQ(d.fired, (std::vector<std::string>{"2026-12-11 23:00:00 0", "2026-12-11 23:00:00 1"}));
  }
  {
    // Off at 22:00 in slot 0, on at 07:30 in slot 1: time order, not slot order.
    Clock c;
    c.table.at(0) = entry(3, 1, 1, 22, 0, 0);
    c.table.at(1) = entry(3, 1, 1, 7, 30, 0);
    c.run(at(2026, 12, 11, 5), at(2026, 12, 11, 5, 0, 2));
    c.run(at(2026, 12, 11, 23), at(2026, 12, 11, 23, 0, 2));
    EXPECT_EQ(c.fired, (std::vector<std::string>{"2026-12-11 23:00:00 1", "2026-12-11 23:00:00 0"}));
  }
  {
    // Armed on Friday evening, landing on Monday after 22:00: the 22:00
    // fires once; the 07:30, which fired on Friday, does not.
    WorkingDay d;
    d.run(at(2026, 12, 11, 7, 29, 58), at(2026, 12, 11, 7, 30, 1));
    d.run(at(2026, 12, 11, 18), at(2026, 12, 11, 18, 0, 2));
    d.run(at(2026, 12, 14, 23), at(2026, 12, 14, 23, 10));
    EXPECT_EQ(d.fired, (std::vector<std::string>{"2026-12-11 07:30:00 0", "2026-12-14 23:00:00 1"}));
  }
}

TEST(TimerWatch, AChangedEntryStartsAfresh) {
  Clock c;
  c.table.at(0) = entry(3, 1, 1, 9, 0, 0);
  c.run(at(2024, 5, 6, 8), at(2024, 5, 6, 8, 0, 1));
  c.table.at(0) = entry(3, 1, 1, 8, 30, 0);  // deleted and re-added, now past
  c.run(at(2024, 5, 6, 8, 40), at(2024, 5, 6, 9, 10), 10);
  EXPECT_TRUE(c.fired.empty());
}

TEST(TimerWatch, NextOccurrenceIsTheFirstAfter) {
  struct Case {
    TimerEntry e;
    CivilSeconds after;
    const char* next;  // empty: none
  } cases[] = {
      {entry(1, 1, 1, 0, 0, 15), at(2024, 5, 6, 10, 0, 15), "2024-05-06 10:01:15"},
      {entry(3, 1, 1, 0, 0, 0), at(2024, 12, 31, 23, 59, 59), "2025-01-01 00:00:00"},
      {entry(5, 1, 31, 0, 0, 0), at(2024, 1, 31), "2024-03-31 00:00:00"},
      {entry(5, 1, 30, 0, 0, 0), at(2024, 1, 30), "2024-03-30 00:00:00"},
      {entry(6, 2, 29, 0, 0, 0), at(2096, 2, 29), "2104-02-29 00:00:00"},
      {entry(0, 6, 1, 0, 0, 0, 0, 2024), at(2024, 6, 1), ""},
      {entry(5, 1, 32, 0, 0, 0), at(2024, 1, 1), ""},
  };
  for (const Case& c : cases) {
    const auto n = nextOccurrence(c.e, c.after);
    EXPECT_EQ(n ? text(*n) : std::string(), c.next) << text(c.after);
  }
}

}  // namespace
}  // namespace wall
