#pragma once
// The timer table: 50 schedule slots, each kept in the settings file as the
// section "NO.<slot>" with 16 keys "TimerSystem.<field>". Only slots whose
// bEnable reads 1 are loaded; the others stay free (zero).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/settings/key_writes.h"

namespace wall {

class SettingsFile;

inline constexpr int kTimerSlots = 50;
inline constexpr std::uint8_t kTimerPowerCode = 0x10;
inline constexpr std::uint8_t kTimerPlanCode = 0xCA;

enum class RepeatKind : int { Once = 0, Minute = 1, Hour = 2, Day = 3, Week = 4, Month = 5, Year = 6 };
inline constexpr int kRepeatKinds = 7;

struct TimerEntry {
  int bEnable = 0;
  int wIndex = 0;
  int wYear = 2010;
  int wMonth = 1;
  int wDayOfWeek = 0;
  int wDay = 1;
  int wHour = 0;
  int wMinute = 0;
  int wSecond = 0;
  int repeatTimeSel = 3;
  int ucWallStartH = 1;
  int ucWallStartL = 1;
  int ucWallEndH = 1;
  int ucWallEndL = 1;
  int ucCommand = kTimerPowerCode;
  int ucCommandParameter = 1;
  bool inUse() const { return bEnable == 1; }
  bool operator==(const TimerEntry&) const = default;
};

// "NO.7"
std::string timerSection(int slot);

class TimerTable {
 public:
  // Reads bEnable of every slot; the slots in use get all 16 keys (missing
  // keys take their defaults). One batch: the file is looked at once.
  void load(SettingsFile& file);

  const TimerEntry& at(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }
  TimerEntry& at(int slot) { return slots_[static_cast<std::size_t>(slot)]; }
  static bool validSlot(int slot) { return slot >= 0 && slot < kTimerSlots; }
  // The first free slot from slot 0, none when all 50 are in use.
  std::optional<int> firstFree() const;
  int inUseCount() const;

 private:
  std::array<TimerEntry, kTimerSlots> slots_{};
};

// The 16 keys of a slot, in the order of the record.
KeyWrites timerEntryWrites(int slot, const TimerEntry& entry);
// Freeing a slot writes only its bEnable = 0; the other keys stay.
KeyWrites timerFreeWrites(int slot);

// The list line of the timer dialog and of `wallctl schedule list`:
// repeat caption, time fields, address text, command text, "NO.<slot> ".
// `language` 0 is Chinese; the address digits are one hexadecimal digit
// each, two in the 9-byte command format (2).
std::string timerListLine(const TimerEntry& entry, int slot, int language, int cmdForm);
// The repeat kind's caption ("每天重复" / "Every Day"); empty outside 0..6.
std::string repeatCaption(int kind, int language);
// The slot a list line names: the number after the last "NO.".
std::optional<int> slotOfListLine(const std::string& line);

}  // namespace wall
