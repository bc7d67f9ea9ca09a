#pragma once
// Alarms: layouts that an event from outside (a door, a fire panel, a room
// controller) puts on the wall, and that give the wall back when cleared.
// An alarm is a name, a priority (1 the most urgent .. 9), what it shows —
// a plan (from 1), or a source on a block of units, as the input switch
// takes them — and how long it holds (seconds; 0 = until cleared).
// Up to 16 alarms, each in a section of its own ("Alarm1" .. "Alarm16")
// beside the classic sections, whose keys an alarm never touches:
//
//   [Alarm2]            [Alarm3]
//   Name=Fire           Name=Door
//   Priority=1          Priority=5
//   Plan=4              Plan=0
//   Source=             Source=HDMI
//   Units=              Units=1,1,2,2
//   Input=0             Input=3
//   Hold=0              Hold=120
//
// A section is an alarm when it has a name and shows something: a plan the
// program could ever recall, or a source. A priority or hold time that a
// hand edit broke is brought into range. A deleted alarm keeps its section
// with an empty name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/key_writes.h"

namespace wall {

class SettingsFile;

inline constexpr int kAlarmSlots = 16;
inline constexpr int kMinAlarmPriority = 1;  // the most urgent
inline constexpr int kMaxAlarmPriority = 9;
inline constexpr int kDefaultAlarmPriority = 5;
inline constexpr int kMaxAlarmHoldSeconds = 24 * 60 * 60;
// The plans an alarm may name (the most any product has).
inline constexpr int kAlarmPlanLimit = 48;
inline constexpr int kMaxAlarmNameLength = 64;
inline constexpr int kMaxAlarmInput = 256;

struct Alarm {
  std::string name;        // empty: a free slot
  int priority = kDefaultAlarmPriority;
  int plan = 0;            // from 1: a plan alarm; 0: a source alarm
  std::string source;      // a source alarm: the source's name (or index) as the switch takes it
  std::string units;       // a source alarm: "all", "ROW,COL" or "TOP,LEFT,BOTTOM,RIGHT" (from 1)
  int input = 0;           // a source alarm: the matrix input from 1; 0 = the stored choice
  int hold = 0;            // seconds on the wall; 0 = until cleared
  bool inUse() const { return !name.empty(); }
  bool showsPlan() const { return plan > 0; }
  bool operator==(const Alarm&) const = default;
};

// "Alarm3": the section of alarm 3 (alarms count from 1).
std::string alarmSection(int number);

enum class AlarmRefusal {
  None,
  NoSuchAlarm,    // a number outside 1..16, or no alarm of that name
  BadName,        // empty, a control character, blanks at its ends, too long
  NumberName,     // a name that reads as a number would shadow an alarm number
  RepeatedName,   // another alarm has it
  TableFull,      // all 16 alarms are defined
  BadPriority,    // outside 1..9
  BadHold,        // outside 0..86400 seconds
  BadPlan,        // a plan outside 1..the product's plan count
  NoLayout,       // neither a plan nor a source, or both
  BadInput,       // an input outside 1..256, or an input with a plan
};

class AlarmStore {
 public:
  // Reads the 16 sections in one batch.
  void load(SettingsFile& file);

  static bool validNumber(int number) { return number >= 1 && number <= kAlarmSlots; }
  // Alarm `number` (from 1); an empty alarm for a free slot.
  const Alarm& at(int number) const;
  void set(int number, Alarm alarm);
  // The alarm an operator names: its name, or its number ("3") when that
  // slot is defined; nothing when no alarm answers.
  std::optional<int> find(std::string_view nameOrNumber) const;
  std::optional<int> firstFree() const;
  int count() const;

 private:
  std::vector<Alarm> alarms_ = std::vector<Alarm>(kAlarmSlots);
};

// Checks `alarm` for slot `number` of `store` on a product with `planCount`
// plans: name (unique), priority, hold, and that it shows exactly one thing.
// Whether its source and units fit the wall is the input switch's check.
AlarmRefusal checkAlarm(const AlarmStore& store, int number, const Alarm& alarm, int planCount);

KeyWrites alarmWrites(int number, const Alarm& alarm);
KeyWrites alarmDeleteWrites(int number);

}  // namespace wall
