/*
 * Maps configuration-list names to command codes and back by a linear search of the
 * control-command table, which skips rows without a name.
 */
#include "core/link/command_names.h"

#include "core/link/control_commands.h"

namespace wall {

std::uint8_t commandCode(std::string_view name) {
  if (name.empty()) return 0;
  for (const ControlCommand& c : controlCommands()) {
    if (c.configName == name) return c.code;
  }
  return 0;
}

std::optional<std::string_view> commandName(std::uint8_t code) {
  for (const ControlCommand& c : controlCommands()) {
    if (!c.configName.empty() && c.code == code) return c.configName;
  }
  return std::nullopt;
}

}  // namespace wall
