#pragma once
// The rename dialog's check ("预案模式重命名"): a name equal to any plan's
// name - the renamed plan's own included - is a repeat; an empty name is
// refused as empty, which wins over a repeat. A name holding a control
// character is refused before either (validName). NotStored: the name
// passed but the settings file would not take it.

#include <string>
#include <vector>

namespace wall {

enum class RenameCheck { Ok, Repeated, Empty, ControlCharacter, NotStored };

RenameCheck checkPlanName(const std::vector<std::string>& names, const std::string& name);

}  // namespace wall
