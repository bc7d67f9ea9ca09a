#pragma once
// The rename dialog's check ("预案模式重命名"): a name equal to any plan's
// name - the renamed plan's own included - is a repeat; an empty name is
// refused as empty, which wins over a repeat.

#include <string>
#include <vector>

namespace wall {

enum class RenameCheck { Ok, Repeated, Empty };

RenameCheck checkPlanName(const std::vector<std::string>& names, const std::string& name);

}  // namespace wall
