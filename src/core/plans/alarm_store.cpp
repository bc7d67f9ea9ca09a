/*
 * Holds alarm slots 1..kAlarmSlots, each an Alarm read from the section "Alarm" plus its number.
 * load reads every slot and blanks those whose stored values cannot form an alarm. Lookups go by
 * slot number or by name. checkAlarm gives the first reason an edited alarm is refused.
 * alarmWrites and alarmDeleteWrites list the key writes for saving or deleting a slot without
 * performing them.
 */
#include "core/plans/alarm_store.h"

#include <algorithm>

#include "core/settings/settings_file.h"
#include "core/settings/valid_name.h"

namespace wall {

namespace {

// Non-empty, accepted by validName, with no leading or trailing space, and at most
// kMaxAlarmNameLength code points as counted by codePoints.
bool goodName(const std::string& n) {
  return !n.empty() && validName(n) && n.front() != ' ' && n.back() != ' ' &&
         codePoints(n) <= static_cast<std::size_t>(kMaxAlarmNameLength);
}

}  // namespace

std::string alarmSection(int number) { return "Alarm" + std::to_string(number); }

void AlarmStore::load(SettingsFile& file) {
  SettingsFile::Batch batch(file);
  for (int number = 1; number <= kAlarmSlots; ++number) {
    const std::string section = alarmSection(number);
    Alarm a;
    a.name = file.readString(section, "Name", "");
    // An empty Name is an empty slot: its other keys are not read and it stays a default Alarm.
    if (!a.name.empty()) {
      int priority = file.readInt(section, "Priority", kDefaultAlarmPriority);
      // An out-of-range priority is clamped, not refused.
      a.priority = std::clamp(priority, kMinAlarmPriority, kMaxAlarmPriority);
      a.hold = std::clamp(file.readInt(section, "Hold", 0), 0, kMaxAlarmHoldSeconds);
      a.plan = file.readInt(section, "Plan", 0);
      // A plan outside 1..kAlarmPlanLimit counts as none, and the layout must then come from
      // Source.
      if (a.plan < 1 || a.plan > kAlarmPlanLimit) a.plan = 0;
      if (a.plan == 0) {
        a.source = file.readString(section, "Source", "");
        a.units = file.readString(section, "Units", "");
        // An empty Units reads as "all".
        if (a.units.empty()) a.units = "all";
        a.input = file.readInt(section, "Input", 0);
        // An input outside 0..kMaxAlarmInput becomes 0.
        if (a.input < 0 || a.input > kMaxAlarmInput) a.input = 0;
      }
      // A name that the settings could not hold as written, or a section
      // that shows nothing, is no alarm.
      if (!goodName(a.name) || (a.plan == 0 && a.source.empty())) a = Alarm{};
    }
    // Slot number n is kept at index n-1.
    alarms_[static_cast<std::size_t>(number - 1)] = std::move(a);
  }
}

const Alarm& AlarmStore::at(int number) const {
  static const Alarm kNone;
  // An invalid number gets one shared empty Alarm, so callers always receive a reference.
  return validNumber(number) ? alarms_[static_cast<std::size_t>(number - 1)] : kNone;
}

void AlarmStore::set(int number, Alarm alarm) {
  if (validNumber(number)) alarms_[static_cast<std::size_t>(number - 1)] = std::move(alarm);
}

std::optional<int> AlarmStore::find(std::string_view nameOrNumber) const {
  // Text that slotNumber reads as a number is never matched as a name, even when that slot is
  // empty.
  if (const auto n = slotNumber(nameOrNumber)) {
    if (validNumber(*n) && at(*n).inUse()) return *n;
    return std::nullopt;
  }
  for (int number = 1; number <= kAlarmSlots; ++number) {
    // The first slot bearing the name; checkAlarm refuses repeated names.
    if (at(number).inUse() && at(number).name == nameOrNumber) return number;
  }
  return std::nullopt;
}

std::optional<int> AlarmStore::firstFree() const {
  for (int number = 1; number <= kAlarmSlots; ++number) {
    // The lowest slot number not in use.
    if (!at(number).inUse()) return number;
  }
  return std::nullopt;
}

int AlarmStore::count() const {
  return static_cast<int>(std::count_if(alarms_.begin(), alarms_.end(), [](const Alarm& a) { return a.inUse(); }));
}

AlarmRefusal checkAlarm(const AlarmStore& store, int number, const Alarm& alarm, int planCount) {
  if (!AlarmStore::validNumber(number)) return AlarmRefusal::NoSuchAlarm;
  if (!goodName(alarm.name)) return AlarmRefusal::BadName;
  // "3" would name alarm 3 whatever alarm bears it.
  if (slotNumber(alarm.name)) return AlarmRefusal::NumberName;
  for (int other = 1; other <= kAlarmSlots; ++other) {
    if (other != number && store.at(other).inUse() && store.at(other).name == alarm.name) {
      return AlarmRefusal::RepeatedName;
    }
  }
  if (alarm.priority < kMinAlarmPriority || alarm.priority > kMaxAlarmPriority) return AlarmRefusal::BadPriority;
  if (alarm.hold < 0 || alarm.hold > kMaxAlarmHoldSeconds) return AlarmRefusal::BadHold;
  // Exactly one of plan and source must be set; both set, or both empty, is refused.
  if ((alarm.plan != 0) == !alarm.source.empty()) return AlarmRefusal::NoLayout;
  if (alarm.plan != 0) {
    // Bounded by both the current plan count and kAlarmPlanLimit: with 4 plans, plan 5 is BadPlan.
    if (alarm.plan < 1 || alarm.plan > std::min(planCount, kAlarmPlanLimit)) return AlarmRefusal::BadPlan;
    // A plan alarm must have input 0 and empty Units.
    if (alarm.input != 0 || !alarm.units.empty()) return AlarmRefusal::BadInput;
  } else {
    if (!validName(alarm.source) || !validName(alarm.units)) return AlarmRefusal::NoLayout;
    if (alarm.input < 0 || alarm.input > kMaxAlarmInput) return AlarmRefusal::BadInput;
  }
  return AlarmRefusal::None;
}

KeyWrites alarmWrites(int number, const Alarm& alarm) {
  const std::string section = alarmSection(number);
  // All seven keys of the slot, each with its value as given.
  return {{section, "Name", alarm.name},
          {section, "Priority", alarm.priority},
          {section, "Plan", alarm.plan},
          {section, "Source", alarm.source},
          {section, "Units", alarm.units},
          {section, "Input", alarm.input},
          {section, "Hold", alarm.hold}};
}

KeyWrites alarmDeleteWrites(int number) {
  const std::string section = alarmSection(number);
  // Only these three keys are listed; an empty Name alone makes load treat the slot as empty.
  return {{section, "Name", std::string()}, {section, "Plan", 0}, {section, "Source", std::string()}};
}

}  // namespace wall
