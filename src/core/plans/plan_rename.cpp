/*
 * Checks a new plan name against the list; the order of the checks decides which refusal wins when
 * a name fails more than one.
 */
#include "core/plans/plan_rename.h"

#include <algorithm>

#include "core/settings/valid_name.h"

namespace wall {

RenameCheck checkPlanName(const std::vector<std::string>& names, const std::string& name) {
  if (!validName(name)) return RenameCheck::ControlCharacter;
  if (name.empty()) return RenameCheck::Empty;
  if (std::find(names.begin(), names.end(), name) != names.end()) return RenameCheck::Repeated;
  return RenameCheck::Ok;
}

}  // namespace wall
