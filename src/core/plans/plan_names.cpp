/*
 * Builds the side list's plan names: planNames checks the Wall section for each plan's name key
 * and hands what it finds to planName, which keeps a stored name, even an empty one, and otherwise
 * makes the numbered default.
 */
#include "core/plans/plan_names.h"

#include <algorithm>

#include "core/settings/settings_file.h"

namespace wall {

std::string planName(const std::optional<std::string>& stored, int index, int language) {
  if (stored) return *stored;
  const std::string number = std::to_string(index + 1);
  // Example: index 2 gives "Mode3" for any language but 0, and "模式3" for language 0.
  return (language == 0 ? std::string("模式") : std::string("Mode")) + number;
}

std::string planNameKey(int index) { return "Wall_Mode" + std::to_string(index); }

std::vector<std::string> planNames(SettingsFile& file, int count, int language) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    std::optional<std::string> stored;
    if (file.hasKey("Wall", planNameKey(i))) stored = file.readString("Wall", planNameKey(i), "");
    names.push_back(planName(stored, i, language));
  }
  return names;
}

}  // namespace wall
