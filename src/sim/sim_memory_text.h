#pragma once
// The simulated installation's memory as text, kept in a file beside the
// settings file so that demo mode finds the processor as it left it (its
// units' sources and power, its windows, its saved modes, the matrices'
// routing), as a real processor keeps them while the program restarts.
//
//   wall-demo-memory 1
//   unit ROW COL POWER INPUT SINGLE PATTERN H V COLOUR VALUES
//   window R1 C1 R2 C2 INPUT SWAPPED LEFT TOP WIDTH HEIGHT PRESET
//   mode PLAN INDEX POWER INPUT SINGLE PATTERN H V COLOUR VALUES
//   route KIND OUTPUT INPUT
//
// COLOUR is RRGGBB in hexadecimal or "-"; VALUES is "code=value,..." or "-".

#include <optional>
#include <string>
#include <string_view>

#include "sim/sim_system.h"

namespace wall::sim {

std::string memoryText(const SimSystem::Memory& memory);
// Nothing when the text is not such a memory (another format, a damaged
// line): a demo then starts fresh rather than from half a state.
std::optional<SimSystem::Memory> parseMemoryText(std::string_view text);

}  // namespace wall::sim
