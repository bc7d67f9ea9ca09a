/*
 * Converts between calendar fields and a linear count of seconds from 1970-01-01, whole days times
 * 86400, using floor division so times before 1970 land on the right day; localNow reads the local
 * clock.
 */
#include "core/schedule/civil_time.h"

#include <ctime>

namespace wall {

// 2000 is a leap year, 1900 is not, 2024 is.
bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidCivil(const CivilTime& t) {
  // A month outside 1..12 has 0 days, so any day fails.
  return t.day >= 1 && t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 &&
         t.minute < 60 && t.second >= 0 && t.second < 60;
}

// Howard Hinnant's days-from-civil: exact for the proleptic Gregorian calendar.
std::int64_t daysFromCivil(int year, int month, int day) {
  // Counting years from March puts the leap day last: January and February belong to the year
  // before. For 1970-01-01, y=1969, era 4, yoe 369, mp=10, doy=306, doe=135080, and
  // 584388+135080−719468=0.
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilSeconds toCivilSeconds(const CivilTime& t) {
  return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

CivilTime fromCivilSeconds(CivilSeconds s) {
  // Floor division: s=−1 gives day −1 and rem 86399, that is 1969-12-31 23:59:59.
  std::int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  std::int64_t rem = s - days * 86400;
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  CivilTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem / 60 % 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

int dayOfWeek(CivilSeconds s) {
  const std::int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  // The double modulo keeps negatives in range: day −1 gives 3, a Wednesday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
}

CivilTime localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // A leap second reads as 60 and is held at 59 so the result stays valid for isValidCivil.
  return CivilTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

}  // namespace wall
