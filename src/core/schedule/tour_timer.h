#pragma once
// Timer entries that start or stop a tour. They are kept apart from the
// classic timer table (whose 50 "NO.<slot>" sections and their 16 keys stay
// exactly as the processor's tools know them), in sections of their own:
//
//   [TourTimer2]
//   Enable=1
//   Action=start        ; or stop
//   Tour=3              ; the tour a start names (from 1)
//   Repeat=3            ; the classic repeat kinds: 0 once .. 6 every year
//   Year=2026
//   Month=12
//   Day=14
//   DayOfWeek=1         ; 0 = Sunday, for the weekly kind
//   Hour=8
//   Minute=0
//   Second=0
//
// They fall due by the classic entries' calendar rules and obey the same
// master switch. A used-up one-off entry is freed (Enable=0) like a classic one.

#include <optional>
#include <string>

#include "core/schedule/timer_table.h"
#include "core/settings/key_writes.h"

namespace wall {

class SettingsFile;

inline constexpr int kTourTimerSlots = 16;

enum class TourTimerAction { Start, Stop };

struct TourTimer {
  bool enabled = false;
  TourTimerAction action = TourTimerAction::Start;
  int tour = 1;  // from 1; a stop ignores it
  // The time fields and the repeat kind; the wall fields and the command
  // are not used.
  TimerEntry when;
  bool inUse() const { return enabled; }
  bool operator==(const TourTimer&) const = default;
};

// "TourTimer2" (slots count from 1, as the tours do).
std::string tourTimerSection(int slot);

class TourTimerTable {
 public:
  // One batch; an entry whose action or tour does not read back stays free.
  void load(SettingsFile& file);
  static bool validSlot(int slot) { return slot >= 1 && slot <= kTourTimerSlots; }
  const TourTimer& at(int slot) const;
  void set(int slot, const TourTimer& timer);
  std::optional<int> firstFree() const;
  // The entries as the timer watch sees them: slot k at index k-1, the
  // free ones off.
  const TimerTable& asTimerTable() const { return watchTable_; }

 private:
  std::array<TourTimer, kTourTimerSlots> slots_{};
  TimerTable watchTable_;
};

KeyWrites tourTimerWrites(int slot, const TourTimer& timer);
// Freeing writes Enable=0 only.
KeyWrites tourTimerFreeWrites(int slot);
// The list line of the tour dialog and `wallctl tour timers`:
// "每天重复 08:00:00 启动 轮巡3 #2" / "Every Day 08:00:00 start Tour3 #2".
std::string tourTimerLine(const TourTimer& timer, int slot, const std::string& tourName, int language);

}  // namespace wall
