#pragma once
// Tours: plans that follow one another on their own. A tour is a name and a
// list of steps, each a plan (from 1) shown for its dwell time in seconds.
// Up to 16 tours of up to 48 steps, each kept in a section of its own
// ("Tour1" .. "Tour16") beside the classic sections, whose keys a tour
// never touches:
//
//   [Tour3]
//   Name=Lobby
//   Steps=2
//   Plan1=4
//   Dwell1=10
//   Plan2=7
//   Dwell2=30
//
// A section is a tour when at least one of its steps reads back: a hand
// edit that breaks a step drops that step, not the tour, and a dwell out of
// range is brought into it. A deleted tour keeps its section with Steps=0.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/key_writes.h"

namespace wall {

class SettingsFile;

inline constexpr int kTourSlots = 16;
inline constexpr int kTourSteps = 48;
// The recall's own sending does not count: the dwell starts once it went out.
inline constexpr int kMinDwellSeconds = 3;
inline constexpr int kMaxDwellSeconds = 24 * 60 * 60;
// A step whose dwell the file does not hold as a number.
inline constexpr int kDefaultDwellSeconds = 10;
// The plans a step may name (the most any product has); a product with
// fewer plans refuses the others when the step comes.
inline constexpr int kTourPlanLimit = 48;
inline constexpr int kMaxTourNameLength = 64;

struct TourStep {
  int plan = 1;  // from 1
  int dwell = kDefaultDwellSeconds;
  bool operator==(const TourStep&) const = default;
};

struct Tour {
  std::string name;  // as stored; empty: the default name
  std::vector<TourStep> steps;
  bool inUse() const { return !steps.empty(); }
  bool operator==(const Tour&) const = default;
};

// "Tour3": the section of tour 3 (tours count from 1).
std::string tourSection(int number);
// The name an operator reads: the stored one, else "轮巡3" / "Tour3".
std::string tourDisplayName(const Tour& tour, int number, int language);

// Why a tour cannot be stored as asked.
enum class TourRefusal {
  None,
  NoSuchTour,        // a number outside 1..16, or a tour not defined
  NoSteps,
  TooManySteps,      // more than 48
  BadPlan,           // a plan outside 1..the product's plan count
  BadDwell,          // a dwell outside 3..86400 seconds
  BadName,           // empty, a control character, too long
  NumberName,        // a name that reads as a number would shadow a tour number
  RepeatedName,      // another tour has it
  TableFull,         // all 16 tours are defined
  BadSteps,          // the steps' text is not PLAN:DWELL ...
};

class TourStore {
 public:
  // Reads the 16 sections in one batch.
  void load(SettingsFile& file);

  static bool validNumber(int number) { return number >= 1 && number <= kTourSlots; }
  // Tour `number` (from 1); an empty tour for a free slot.
  const Tour& at(int number) const;
  void set(int number, Tour tour);
  // The tour an operator names: its number ("3") or its name as shown in
  // `language`; nothing when no defined tour answers to it.
  std::optional<int> find(std::string_view nameOrNumber, int language) const;
  std::optional<int> firstFree() const;
  int count() const;

 private:
  std::vector<Tour> tours_ = std::vector<Tour>(kTourSlots);
};

// Checks `tour` for slot `number` of `store` on a product with `planCount`
// plans: steps, plans, dwells, and the name (unique among the others).
TourRefusal checkTour(const TourStore& store, int number, const Tour& tour, int planCount, int language);

// The keys of tour `number` as it is now defined, and those that free it.
KeyWrites tourWrites(int number, const Tour& tour);
KeyWrites tourDeleteWrites(int number);

// "4:10 7:30" (or with commas): plan and dwell of each step. `error` names
// the first word that is not one; steps are not range-checked here.
struct TourStepsParse {
  std::vector<TourStep> steps;
  std::string error;
  bool ok() const { return error.empty(); }
};
TourStepsParse parseTourSteps(std::string_view text);
// The same steps written back: "4:10 7:30".
std::string tourStepsText(const std::vector<TourStep>& steps);

}  // namespace wall
