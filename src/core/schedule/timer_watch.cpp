#include "core/schedule/timer_watch.h"

#include <algorithm>
#include <utility>

namespace wall {

namespace {

constexpr CivilSeconds kDay = 86400;

bool timeOfDayValid(const TimerEntry& e) {
  return e.wHour >= 0 && e.wHour < 24 && e.wMinute >= 0 && e.wMinute < 60 && e.wSecond >= 0 && e.wSecond < 60;
}

CivilSeconds timeOfDay(const TimerEntry& e) { return e.wHour * 3600 + e.wMinute * 60 + e.wSecond; }

CivilSeconds floorTo(CivilSeconds t, CivilSeconds unit) { return (t >= 0 ? t / unit : (t - unit + 1) / unit) * unit; }

// Occurrence of a fixed-length period (minute, hour, day, week): the one
// in the period holding `now`, or the period before when that one is later.
std::optional<CivilSeconds> periodic(CivilSeconds now, CivilSeconds periodStart, CivilSeconds offset,
                                     CivilSeconds length) {
  CivilSeconds o = periodStart + offset;
  if (o > now) o -= length;
  return o;
}

std::optional<CivilSeconds> monthly(const TimerEntry& e, CivilSeconds now) {
  if (e.wDay < 1 || e.wDay > 31) return std::nullopt;
  const CivilTime t = fromCivilSeconds(now);
  int y = t.year, m = t.month;
  // Every month of the next year contains day ≤ 28; day 31 is at most two
  // months back, so a year's search always ends.
  for (int i = 0; i < 13; ++i) {
    if (e.wDay <= daysInMonth(y, m)) {
      const CivilSeconds o = daysFromCivil(y, m, e.wDay) * kDay + timeOfDay(e);
      if (o <= now) return o;
    }
    if (--m == 0) m = 12, --y;
  }
  return std::nullopt;
}

std::optional<CivilSeconds> yearly(const TimerEntry& e, CivilSeconds now) {
  if (e.wMonth < 1 || e.wMonth > 12 || e.wDay < 1 || e.wDay > 31) return std::nullopt;
  const int year = fromCivilSeconds(now).year;
  // 29 February recurs at most eight years apart (2096, 2104).
  for (int y = year; y > year - 9; --y) {
    if (e.wDay > daysInMonth(y, e.wMonth)) continue;
    const CivilSeconds o = daysFromCivil(y, e.wMonth, e.wDay) * kDay + timeOfDay(e);
    if (o <= now) return o;
  }
  return std::nullopt;
}

// A repeating entry due at the first second of its period (second 0,
// minute 0 second 0, 00:00:00, Sunday 00:00:00, the 1st at 00:00:00, 1
// January 00:00:00): no tick of its period lies before it.
bool atPeriodStart(const TimerEntry& e) {
  const bool midnight = timeOfDay(e) == 0;
  switch (e.repeatTimeSel) {
    case 1: return e.wSecond == 0;
    case 2: return e.wMinute == 0 && e.wSecond == 0;
    case 3: return midnight;
    case 4: return midnight && e.wDayOfWeek == 0;
    case 5: return midnight && e.wDay == 1;
    case 6: return midnight && e.wMonth == 1 && e.wDay == 1;
    default: return false;
  }
}

// A monthly or yearly entry whose day some months or years lack.
bool occursInSomePeriod(const TimerEntry& e) {
  constexpr int kLeapYear = 2000;
  switch (e.repeatTimeSel) {
    case 5: return e.wDay >= 1 && e.wDay <= 31;
    case 6: return e.wMonth >= 1 && e.wMonth <= 12 && e.wDay >= 1 && e.wDay <= daysInMonth(kLeapYear, e.wMonth);
    default: return false;
  }
}

}  // namespace

std::optional<CivilSeconds> latestOccurrence(const TimerEntry& e, CivilSeconds now) {
  if (!timeOfDayValid(e)) return std::nullopt;
  switch (e.repeatTimeSel) {
    case 0: {
      const CivilTime at{e.wYear, e.wMonth, e.wDay, e.wHour, e.wMinute, e.wSecond};
      if (!isValidCivil(at)) return std::nullopt;
      const CivilSeconds o = toCivilSeconds(at);
      return o <= now ? std::optional<CivilSeconds>(o) : std::nullopt;
    }
    case 1: return periodic(now, floorTo(now, 60), e.wSecond, 60);
    case 2: return periodic(now, floorTo(now, 3600), e.wMinute * 60 + e.wSecond, 3600);
    case 3: return periodic(now, floorTo(now, kDay), timeOfDay(e), kDay);
    case 4: {
      if (e.wDayOfWeek < 0 || e.wDayOfWeek > 6) return std::nullopt;
      const CivilSeconds sunday = floorTo(now, kDay) - dayOfWeek(now) * kDay;
      return periodic(now, sunday, e.wDayOfWeek * kDay + timeOfDay(e), 7 * kDay);
    }
    case 5: return monthly(e, now);
    case 6: return yearly(e, now);
    default: return std::nullopt;
  }
}

std::optional<CivilSeconds> occurrenceInPeriod(const TimerEntry& e, CivilSeconds now) {
  if (!timeOfDayValid(e)) return std::nullopt;
  switch (e.repeatTimeSel) {
    case 0: {
      const CivilTime at{e.wYear, e.wMonth, e.wDay, e.wHour, e.wMinute, e.wSecond};
      if (!isValidCivil(at)) return std::nullopt;
      return toCivilSeconds(at);
    }
    case 1: return floorTo(now, 60) + e.wSecond;
    case 2: return floorTo(now, 3600) + e.wMinute * 60 + e.wSecond;
    case 3: return floorTo(now, kDay) + timeOfDay(e);
    case 4: {
      if (e.wDayOfWeek < 0 || e.wDayOfWeek > 6) return std::nullopt;
      const CivilSeconds sunday = floorTo(now, kDay) - dayOfWeek(now) * kDay;
      return sunday + e.wDayOfWeek * kDay + timeOfDay(e);
    }
    case 5: {
      const CivilTime t = fromCivilSeconds(now);
      if (e.wDay < 1 || e.wDay > daysInMonth(t.year, t.month)) return std::nullopt;
      return daysFromCivil(t.year, t.month, e.wDay) * kDay + timeOfDay(e);
    }
    case 6: {
      const int year = fromCivilSeconds(now).year;
      if (e.wMonth < 1 || e.wMonth > 12 || e.wDay < 1 || e.wDay > daysInMonth(year, e.wMonth)) return std::nullopt;
      return daysFromCivil(year, e.wMonth, e.wDay) * kDay + timeOfDay(e);
    }
    default: return std::nullopt;
  }
}

std::optional<CivilSeconds> nextOccurrence(const TimerEntry& e, CivilSeconds after) {
  if (!timeOfDayValid(e)) return std::nullopt;
  // Probing the latest occurrence at the end of each step after `after`.
  CivilSeconds step = 0;
  switch (e.repeatTimeSel) {
    case 0: {
      const CivilTime at{e.wYear, e.wMonth, e.wDay, e.wHour, e.wMinute, e.wSecond};
      if (!isValidCivil(at)) return std::nullopt;
      const CivilSeconds o = toCivilSeconds(at);
      return o > after ? std::optional<CivilSeconds>(o) : std::nullopt;
    }
    case 1: step = 60; break;
    case 2: step = 3600; break;
    case 3: step = kDay; break;
    case 4: step = 7 * kDay; break;
    case 5: step = 28 * kDay; break;   // shorter than any month: no month is skipped
    case 6: step = 365 * kDay; break;  // no year is skipped
    default: return std::nullopt;
  }
  // Occurrences lie at least one step apart, so each probe's interval
  // (after + (i-1)·step, after + i·step] holds at most one.
  const int probes = e.repeatTimeSel == 6 ? 10 : 4;
  for (int i = 1; i <= probes; ++i) {
    const auto o = latestOccurrence(e, after + i * step);
    if (o && *o > after) return o;
  }
  return std::nullopt;
}

std::vector<int> TimerWatch::tick(const TimerTable& table, bool masterOn, CivilSeconds now) {
  std::vector<std::pair<CivilSeconds, int>> due;  // (time due, slot)
  if (!masterOn) return {};
  for (int slot = 0; slot < kTimerSlots; ++slot) {
    const TimerEntry& e = table.at(slot);
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (!e.inUse()) {
      s.seen = false;
      continue;
    }
    // A new or changed entry starts unarmed, and what was due up to now is
    // not its to fire.
    if (!s.seen || !(s.entry == e)) s = Slot{true, e, false, std::nullopt, now};
    // A clock set back before the entry was first seen: it watches from the
    // new time (an occurrence that fired is never redone).
    if (!s.lastFired && now < s.seenAt) s.seenAt = now;
    // An unknown repeat kind, an impossible time of day: never fires, never arms.
    if (!timeOfDayValid(e) || e.repeatTimeSel < 0 || e.repeatTimeSel > 6) continue;
    const auto occurrence = occurrenceInPeriod(e, now);
    const bool done = occurrence && *occurrence <= (s.lastFired ? *s.lastFired : s.seenAt);
    if (s.armed && occurrence && *occurrence <= now && !done) {
      // The firing tick is itself in the period before the next one: an
      // entry at the start of its period sees its next time coming already.
      s.armed = atPeriodStart(e);
      s.lastFired = *occurrence;
      due.emplace_back(*occurrence, slot);
      continue;
    }
    // Armed by a tick that sees the entry's time ahead in this period; an
    // entry at the very start of its period has its next time ahead at every
    // tick of the period before; a period without an occurrence (day 31 in
    // April, 29 February in a common year) waits like a time ahead.
    const bool ahead = occurrence ? (*occurrence > now && !done) || atPeriodStart(e) : occursInSomePeriod(e);
    if (ahead) s.armed = true;
  }
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> slots;
  slots.reserve(due.size());
  for (const auto& [when, slot] : due) slots.push_back(slot);
  return slots;
}

}  // namespace wall
