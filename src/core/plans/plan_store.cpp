/*
 * Names the settings keys of a plan and keeps the store's saved flags: load resets the flags and
 * both current plans, then setCount reads from the file only the flags of plans that come into the
 * count.
 */
#include "core/plans/plan_store.h"

#include "core/settings/settings_file.h"

namespace wall {

std::string planSavedKey(int planIndex) { return "Wall_Mode" + std::to_string(planIndex) + "_En"; }

std::string planSourceKey(int planIndex, int unit) {
  return "SrcMode" + std::to_string(planIndex) + "Source" + std::to_string(unit);
}

std::string planInputKey(int planIndex, MatrixKind kind, int entry) {
  return "Wall_Mode" + std::to_string(planIndex) + "Matrix_" + std::string(kindKey(kind)) + "_InputStr" +
         std::to_string(entry);
}

int planEntries(MatrixKind kind, const WallShape& wall) {
  if (wall.kestrel && kind == MatrixKind::YPbPr) return 0;
  return wall.units() * entriesPerUnit(kind, wall.kestrel);
}

bool planFitsTables(const WallShape& wall) {
  for (MatrixKind kind : kMatrixKinds) {
    if (planEntries(kind, wall) > kMatrixEntries) return false;
  }
  return true;
}

void PlanStore::load(SettingsFile& file, int count, int currentPlan) {
  saved_.clear();
  current_ = currentPlan;
  onWall_ = currentPlan;  // Wall_Mode: the plan last recalled or saved
  setCount(file, count);
}

void PlanStore::setCount(SettingsFile& file, int count) {
  const int before = this->count();
  // A negative count empties the store; shrinking keeps the flags that remain, and growing reads
  // only the new indexes, so a flag already held is not read again.
  saved_.resize(static_cast<std::size_t>(count < 0 ? 0 : count), false);
  for (int n = before; n < this->count(); ++n) {
    saved_[static_cast<std::size_t>(n)] = file.readInt(kPlanSection, planSavedKey(n), 0) != 0;
  }
}

void PlanStore::markSaved(int planIndex) {
  // An index outside the count is ignored rather than growing the store.
  if (contains(planIndex)) saved_[static_cast<std::size_t>(planIndex)] = true;
}

}  // namespace wall
