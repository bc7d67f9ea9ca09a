/*
 * Keeps up to 16 tour timers, numbered from 1, reads them from and writes them to their own
 * settings sections, and builds their list lines. Each slot is held twice: as a TourTimer in
 * slots_ and as a plain TimerEntry in watchTable_ at index slot-1, which is the copy the timer
 * watch evaluates. set is the one place that updates both copies, so load calls it for every slot,
 * free ones included, and any earlier state is overwritten.
 */
#include "core/schedule/tour_timer.h"

#include <cstdio>

#include "core/plans/tour_store.h"
#include "core/settings/settings_file.h"
#include "core/settings/ui_text.h"

namespace wall {

std::string tourTimerSection(int slot) { return "TourTimer" + std::to_string(slot); }

void TourTimerTable::load(SettingsFile& file) {
  // The batch lives for the whole loop, so all sixteen sections are read within one batch.
  SettingsFile::Batch batch(file);
  for (int slot = 1; slot <= kTourTimerSlots; ++slot) {
    const std::string section = tourTimerSection(slot);
    TourTimer t;
    // Only Enable exactly 1 loads the other keys; any other value leaves t at its defaults,
    // disabled, and set then frees the slot.
    if (file.readInt(section, "Enable", 0) == 1) {
      const std::string action = file.readString(section, "Action", "");
      const int tour = file.readInt(section, "Tour", 0);
      TimerEntry& w = t.when;
      w.bEnable = 1;
      // wIndex matches the slot's index in the watch table.
      w.wIndex = slot - 1;
      w.repeatTimeSel = file.readInt(section, "Repeat", 3);
      w.wYear = file.readInt(section, "Year", 2010);
      w.wMonth = file.readInt(section, "Month", 1);
      w.wDay = file.readInt(section, "Day", 1);
      w.wDayOfWeek = file.readInt(section, "DayOfWeek", 0);
      w.wHour = file.readInt(section, "Hour", 0);
      w.wMinute = file.readInt(section, "Minute", 0);
      w.wSecond = file.readInt(section, "Second", 0);
      // A hand edit the program cannot act on leaves the slot free rather
      // than firing something no one asked for.
      const bool start = action == "start";
      const bool known = start || action == "stop";
      // A stop loads whatever Tour reads; a start needs a valid tour number. With Enable=1 and
      // Action=pause, for example, the slot stays free.
      if (known && (!start || TourStore::validNumber(tour))) {
        t.enabled = true;
        t.action = start ? TourTimerAction::Start : TourTimerAction::Stop;
        // A stop keeps tour at 1, the default, so stop entries compare equal whatever Tour held.
        t.tour = start ? tour : 1;
      }
    }
    set(slot, t);
  }
}

const TourTimer& TourTimerTable::at(int slot) const {
  // An out-of-range slot gets this shared disabled entry, so callers always get a reference, and
  // it is never in use.
  static const TourTimer kFree;
  return validSlot(slot) ? slots_[static_cast<std::size_t>(slot - 1)] : kFree;
}

void TourTimerTable::set(int slot, const TourTimer& timer) {
  if (!validSlot(slot)) return;
  slots_[static_cast<std::size_t>(slot - 1)] = timer;
  TimerEntry w = timer.when;
  // The watch copy's bEnable follows enabled, so a free slot is out of use for the watch even when
  // its time fields are filled.
  w.bEnable = timer.enabled ? 1 : 0;
  w.wIndex = slot - 1;
  watchTable_.at(slot - 1) = w;
}

std::optional<int> TourTimerTable::firstFree() const {
  for (int slot = 1; slot <= kTourTimerSlots; ++slot) {
    if (!at(slot).inUse()) return slot;
  }
  return std::nullopt;
}

KeyWrites tourTimerWrites(int slot, const TourTimer& t) {
  const std::string s = tourTimerSection(slot);
  const TimerEntry& w = t.when;
  const bool start = t.action == TourTimerAction::Start;
  // A stop writes Tour 0, and load turns it back into 1.
  return {{s, "Enable", t.enabled ? 1 : 0},   {s, "Action", std::string(start ? "start" : "stop")},
          {s, "Tour", start ? t.tour : 0},     {s, "Repeat", w.repeatTimeSel},
          {s, "Year", w.wYear},                {s, "Month", w.wMonth},
          {s, "Day", w.wDay},                  {s, "DayOfWeek", w.wDayOfWeek},
          {s, "Hour", w.wHour},                {s, "Minute", w.wMinute},
          {s, "Second", w.wSecond}};
}

// The other keys stay, and load ignores them while Enable is not 1.
KeyWrites tourTimerFreeWrites(int slot) { return {{tourTimerSection(slot), "Enable", 0}}; }

std::string tourTimerLine(const TourTimer& t, int slot, const std::string& tourName, int language) {
  const TimerEntry& w = t.when;
  char time[48];
  const auto kind = static_cast<RepeatKind>(w.repeatTimeSel);
  if (kind == RepeatKind::Once || kind == RepeatKind::Year) {
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", w.wYear, w.wMonth, w.wDay, w.wHour, w.wMinute,
                  w.wSecond);
  } else if (kind == RepeatKind::Month) {
    std::snprintf(time, sizeof time, "%02d %02d:%02d:%02d", w.wDay, w.wHour, w.wMinute, w.wSecond);
  } else {
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", w.wHour, w.wMinute, w.wSecond);
  }
  std::string line = repeatCaption(w.repeatTimeSel, language);
  // A yearly entry's year is the one it was made in, not one it keeps to.
  line += " " + (kind == RepeatKind::Year ? std::string(time).substr(5) : std::string(time));
  // Weekday names are indexed from Sunday at 0; a day outside 0..6 adds no name.
  if (kind == RepeatKind::Week && w.wDayOfWeek >= 0 && w.wDayOfWeek <= 6) {
    static constexpr UiText kWeekdays[] = {translate("TimerList", "星期日"), translate("TimerList", "星期一"),
                                           translate("TimerList", "星期二"), translate("TimerList", "星期三"),
                                           translate("TimerList", "星期四"), translate("TimerList", "星期五"),
                                           translate("TimerList", "星期六")};
    line += " " + textIn(language, kWeekdays[w.wDayOfWeek]);
  }
  if (t.action == TourTimerAction::Start) {
    line += " " + textIn(language, translate("TourTimer", "启动 %1"), {tourName});
  } else {
    line += " " + textIn(language, translate("TourTimer", "停止轮巡"));
  }
  return line + " #" + std::to_string(slot);
}

}  // namespace wall
