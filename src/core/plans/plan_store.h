#pragma once
// The plan store: how many plans the product has, which of them were saved,
// the current plan, and the settings keys a plan is kept under.
//
// A plan holds, per wall unit, the source it shows and, per matrix kind,
// the input last routed to each table entry. Kestrel units have four AV
// channels and two DVI channels: a plan holds every one of them, so that a
// recall brings back both DVI channels and not only the first.

#include <string>
#include <vector>

#include "core/matrix/matrix_kind.h"
#include "core/matrix/matrix_state.h"

namespace wall {

class SettingsFile;

inline constexpr const char* kPlanSection = "Wall";
inline constexpr const char* kCurrentPlanKey = "Wall_Mode";
inline constexpr const char* kPlanSourceSection = "Unit1";

// "Wall_Mode3_En": plan 3's saved flag.
std::string planSavedKey(int planIndex);
// "SrcMode3Source5": unit 5's source in plan 3.
std::string planSourceKey(int planIndex, int unit);
// "Wall_Mode3Matrix_VGA_InputStr5": the VGA input of entry 5 in plan 3.
std::string planInputKey(int planIndex, MatrixKind kind, int entry);

// Table entries a plan holds for the kind: every unit's entries of the
// kind (Kestrel: AV four per unit, DVI two per unit, no YPbPr).
int planEntries(MatrixKind kind, const WallShape& wall);
// False when a kind's entries would pass the 1000 of its table (a Kestrel
// wall of more than 250 units): such a plan cannot be saved or recalled.
bool planFitsTables(const WallShape& wall);

// What the operator's refusals are about; the views choose the words.
enum class PlanRefusal {
  None,
  NotSaved,      // recall of a plan never saved
  OutOfRange,    // no such plan for the product
  WallTooLarge,  // the wall's entries do not fit the matrix tables
  NoSelection,   // no plan selected in the list
};

class PlanStore {
 public:
  // Reads the saved flags of `count` plans (16 on Dahlia and Elder, 48
  // otherwise); the flags of plans beyond the count are not read.
  void load(SettingsFile& file, int count, int currentPlan);
  // The product changed: flags of plans that come into the count are read.
  void setCount(SettingsFile& file, int count);

  int count() const { return static_cast<int>(saved_.size()); }
  bool contains(int planIndex) const { return planIndex >= 0 && planIndex < count(); }
  bool saved(int planIndex) const { return contains(planIndex) && saved_[static_cast<std::size_t>(planIndex)]; }
  void markSaved(int planIndex);
  int current() const { return current_; }
  void setCurrent(int planIndex) { current_ = planIndex; }
  // The plan the wall last received in full (recalled or saved): what the
  // control API names current. The list's selected row (current()) moves on
  // a refused double click; this does not.
  int onWall() const { return onWall_; }
  void setOnWall(int planIndex) { onWall_ = planIndex; }

 private:
  std::vector<bool> saved_;
  int current_ = 0;
  int onWall_ = 0;
};

}  // namespace wall
