#include "core/plans/plan_rename.h"

#include <algorithm>

namespace wall {

RenameCheck checkPlanName(const std::vector<std::string>& names, const std::string& name) {
  if (name.empty()) return RenameCheck::Empty;
  if (std::find(names.begin(), names.end(), name) != names.end()) return RenameCheck::Repeated;
  return RenameCheck::Ok;
}

}  // namespace wall
