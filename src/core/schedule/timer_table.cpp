/*
 * Holds the schedule entries, one per slot in sections "NO.0" onward, read by load with each field
 * kept to its record width and written back field by field in kFields order; freeing a slot only
 * clears its enable key. Also formats an entry as a list line and reads the slot number back from
 * such a line.
 */
#include "core/schedule/timer_table.h"

#include <cstdio>

#include "core/schedule/civil_time.h"
#include "core/settings/settings_file.h"
#include "core/settings/ui_text.h"

namespace wall {

namespace {

// Pairs a settings key with the entry field it fills, so load and timerEntryWrites share one
// table.
struct Field {
  const char* key;
  int TimerEntry::*member;
};

// The record's order: the keys are written in it.
constexpr Field kFields[] = {
    {"TimerSystem.bEnable", &TimerEntry::bEnable},
    {"TimerSystem.wIndex", &TimerEntry::wIndex},
    {"TimerSystem.wYear", &TimerEntry::wYear},
    {"TimerSystem.wMonth", &TimerEntry::wMonth},
    {"TimerSystem.wDayOfWeek", &TimerEntry::wDayOfWeek},
    {"TimerSystem.wDay", &TimerEntry::wDay},
    {"TimerSystem.wHour", &TimerEntry::wHour},
    {"TimerSystem.wMinute", &TimerEntry::wMinute},
    {"TimerSystem.wSecond", &TimerEntry::wSecond},
    {"TimerSystem.RepeatTimeSel", &TimerEntry::repeatTimeSel},
    {"TimerSystem.ucWallStartH", &TimerEntry::ucWallStartH},
    {"TimerSystem.ucWallStartL", &TimerEntry::ucWallStartL},
    {"TimerSystem.ucWallEndH", &TimerEntry::ucWallEndH},
    {"TimerSystem.ucWallEndL", &TimerEntry::ucWallEndL},
    {"TimerSystem.ucCommand", &TimerEntry::ucCommand},
    {"TimerSystem.ucCommandParameter", &TimerEntry::ucCommandParameter},
};

// The record's fields are 16-bit words and bytes: a hand-edited value is
// kept to the field's width as the record would.
int widthOf(const char* key) {
  const std::string k(key);
  return k.find(".uc") != std::string::npos || k.find("RepeatTimeSel") != std::string::npos ? 8 : 16;
}

constexpr UiText kWeekdays[] = {translate("TimerList", "星期日"), translate("TimerList", "星期一"),
                                translate("TimerList", "星期二"), translate("TimerList", "星期三"),
                                translate("TimerList", "星期四"), translate("TimerList", "星期五"),
                                translate("TimerList", "星期六")};

// A weekday outside 0..6 is shown as its number.
std::string weekday(int w, int language) {
  if (w < 0 || w > 6) return std::to_string(w);
  return textIn(language, kWeekdays[w]);
}

std::string hex(int v, int digits) {
  char buf[8];
  // One digit shows the low nibble, two the low byte: 10 gives "A" or "0A", 26 gives "A" or "1A".
  std::snprintf(buf, sizeof buf, digits == 1 ? "%X" : "%02X", digits == 1 ? (v & 0xF) : (v & 0xFF));
  return buf;
}

}  // namespace

std::string timerSection(int slot) { return "NO." + std::to_string(slot); }

void TimerTable::load(SettingsFile& file) {
  SettingsFile::Batch batch(file);
  for (int slot = 0; slot < kTimerSlots; ++slot) {
    const std::string section = timerSection(slot);
    TimerEntry e;
    e.wIndex = slot;
    // Only an enable value of exactly 1 loads the record; any other stores a zero-initialised
    // entry in place of the one prepared above.
    if (file.readInt(section, "TimerSystem.bEnable", 0) != 1) {
      slots_[static_cast<std::size_t>(slot)] = TimerEntry{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      continue;
    }
    for (const Field& f : kFields) {
      // Keys missing from the file keep the entry's default values, with wIndex defaulting to the
      // slot.
      const int v = file.readInt(section, f.key, e.*f.member);
      // A ucCommand of 300 reads back as 44 and a wHour of 70000 as 4464.
      e.*f.member = widthOf(f.key) == 8 ? (v & 0xFF) : (v & 0xFFFF);
    }
    slots_[static_cast<std::size_t>(slot)] = e;
  }
}

std::optional<int> TimerTable::firstFree() const {
  for (int slot = 0; slot < kTimerSlots; ++slot)
    if (!at(slot).inUse()) return slot;
  return std::nullopt;
}

int TimerTable::inUseCount() const {
  int n = 0;
  for (const TimerEntry& e : slots_) n += e.inUse() ? 1 : 0;
  return n;
}

KeyWrites timerEntryWrites(int slot, const TimerEntry& entry) {
  KeyWrites w;
  const std::string section = timerSection(slot);
  for (const Field& f : kFields) w.push_back(KeyWrite{section, f.key, static_cast<std::int32_t>(entry.*f.member)});
  return w;
}

// Only the enable key is written; the other keys stay, and load ignores them while enable is not
// 1.
KeyWrites timerFreeWrites(int slot) { return {KeyWrite{timerSection(slot), "TimerSystem.bEnable", 0}}; }

std::string repeatCaption(int kind, int language) {
  static constexpr UiText kCaptions[] = {
      translate("TimerList", "不重复"),   translate("TimerList", "每分钟重复"), translate("TimerList", "每小时重复"),
      translate("TimerList", "每天重复"), translate("TimerList", "每周重复"),   translate("TimerList", "每月重复"),
      translate("TimerList", "每年重复")};
  // A kind outside the caption table gets an empty caption.
  if (kind < 0 || kind >= kRepeatKinds) return {};
  return textIn(language, kCaptions[kind]);
}

std::string timerListLine(const TimerEntry& e, int slot, int language, int cmdForm) {
  const std::string mo = textIn(language, translate("TimerList", "月")), d = textIn(language, translate("TimerList", "日")), h = textIn(language, translate("TimerList", "时")),
                    mi = textIn(language, translate("TimerList", "分")), s = textIn(language, translate("TimerList", "秒"));
  const auto n = [](int v) { return std::to_string(v); };
  std::string time;
  switch (e.repeatTimeSel) {
    case 0: {
      // The weekday of the entry's own date (what the dialog's date gives).
      const int wd = isValidCivil(CivilTime{e.wYear, e.wMonth, e.wDay, 0, 0, 0})
                         ? dayOfWeek(toCivilSeconds(CivilTime{e.wYear, e.wMonth, e.wDay, 0, 0, 0}))
                         : e.wDayOfWeek;
      time = n(e.wYear) + "-" + n(e.wMonth) + "-" + n(e.wDay) + " " + weekday(wd, language) + " " + n(e.wHour) + ":" +
             n(e.wMinute) + ":" + n(e.wSecond);
      break;
    }
    case 1: time = n(e.wSecond) + s; break;
    case 2: time = n(e.wMinute) + mi + n(e.wSecond) + s; break;
    case 3: time = n(e.wHour) + h + n(e.wMinute) + mi + n(e.wSecond) + s; break;
    case 4: time = weekday(e.wDayOfWeek, language) + " " + n(e.wHour) + h + n(e.wMinute) + mi + n(e.wSecond) + s; break;
    case 5: time = n(e.wDay) + d + n(e.wHour) + h + n(e.wMinute) + mi + n(e.wSecond) + s; break;
    case 6: time = n(e.wMonth) + mo + n(e.wDay) + d + n(e.wHour) + h + n(e.wMinute) + mi + n(e.wSecond) + s; break;
    // An unknown repeat kind shows only its number.
    default: time = n(e.repeatTimeSel); break;
  }
  // In the 9-byte layout each rectangle field is a byte of its own and shows as two digits;
  // otherwise it is a nibble of A1 or A2 and shows as one.
  const int digits = cmdForm == 2 ? 2 : 1;
  // The low field is printed before the high one: StartH 2 and StartL 3 show as "(32)" with one
  // digit each.
  const std::string address = textIn(language, translate("TimerList", "起始地址")) + "(" + hex(e.ucWallStartL, digits) +
                              hex(e.ucWallStartH, digits) + ") " + textIn(language, translate("TimerList", "结束地址")) + "(" +
                              hex(e.ucWallEndL, digits) + hex(e.ucWallEndH, digits) + ")";
  std::string command;
  // Power entries with parameter 1 or 0 and plan entries get words; any other pair shows as four
  // hex digits, e.g. command 0x12 with parameter 5 as "[1205]".
  if (e.ucCommand == kTimerPowerCode && e.ucCommandParameter == 1) {
    command = textIn(language, translate("TimerList", "开机"));
  } else if (e.ucCommand == kTimerPowerCode && e.ucCommandParameter == 0) {
    command = textIn(language, translate("TimerList", "关机"));
  } else if (e.ucCommand == kTimerPlanCode) {
    command = std::string("[") + textIn(language, translate("TimerList", "预案")) + n(e.ucCommandParameter) + "]";
  } else {
    command = "[" + hex(e.ucCommand, 2) + hex(e.ucCommandParameter, 2) + "]";
  }
  // The line ends in " NO.<slot> " so slotOfListLine can read the slot back.
  return repeatCaption(e.repeatTimeSel, language) + " " + time + " " + address + " " + command + " NO." + n(slot) +
         " ";
}

std::optional<int> slotOfListLine(const std::string& line) {
  // The last "NO." is taken, the one timerListLine appends at the end.
  const std::size_t at = line.rfind("NO.");
  if (at == std::string::npos) return std::nullopt;
  int v = 0;
  std::size_t i = at + 3;
  const std::size_t start = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9' && i - start < 3) v = v * 10 + (line[i++] - '0');
  if (i == start || !TimerTable::validSlot(v)) return std::nullopt;
  return v;
}

}  // namespace wall
