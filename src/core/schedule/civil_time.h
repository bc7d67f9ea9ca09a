#pragma once
// Local calendar time as the wall clock shows it, and a linear count of its
// seconds ("civil seconds": days since 1970-01-01 × 86400 + the time of day,
// with no time zone and no daylight saving), so that schedule arithmetic is
// done on real calendar dates and a clock that is set back or forward is a
// jump of this count.

#include <cstdint>

namespace wall {

using CivilSeconds = std::int64_t;

struct CivilTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const CivilTime&) const = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // 0 for a month outside 1..12
// True when the date exists and the time of day is within 00:00:00..23:59:59.
bool isValidCivil(const CivilTime& t);

std::int64_t daysFromCivil(int year, int month, int day);
CivilSeconds toCivilSeconds(const CivilTime& t);
CivilTime fromCivilSeconds(CivilSeconds s);
// 0 = Sunday .. 6 = Saturday.
int dayOfWeek(CivilSeconds s);

// The machine's local time now (the only place that reads the system clock).
CivilTime localNow();

}  // namespace wall
