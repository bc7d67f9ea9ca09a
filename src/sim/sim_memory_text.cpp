/*
 * Writes and reads the simulated system's memory as line text: a header line, then one record per
 * line for each wall unit, picture-in-picture window, saved mode unit and matrix route. memoryText
 * writes each record's fields in the order parseMemoryText reads them back, so a written text
 * reads back to the same memory. Reading is all or nothing: a wrong header, an unknown record
 * kind, a field that does not parse or a position out of range makes the whole text give nullopt.
 */
#include "sim/sim_memory_text.h"

#include <cstdio>
#include <sstream>

namespace wall::sim {

namespace {

constexpr const char* kHeader = "wall-demo-memory 1";

// Writes a leading space then the fields; colour and values are each one token with no spaces ("-"
// when absent), so the reader can take them with >>.
void writeUnit(std::ostream& out, const UnitState& u) {
  out << ' ' << (u.power ? 1 : 0) << ' ' << u.inputCode << ' ' << (u.singleScreen ? 1 : 0) << ' ' << u.testPattern
      << ' ' << u.hAddress << ' ' << u.vAddress << ' ';
  if (u.colour) {
    char hex[8];
    // The colour is six upper-case hex digits, red first: {255, 0, 16} is written "FF0010"; the
    // buffer holds those six and the terminator.
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", (*u.colour)[0], (*u.colour)[1], (*u.colour)[2]);
    out << hex;
  } else {
    out << '-';
  }
  out << ' ';
  if (u.values.empty()) {
    out << '-';
  } else {
    bool first = true;
    for (const auto& [code, value] : u.values) {
      // Values are code=value pairs joined by commas, the code printed as a number rather than a
      // character.
      out << (first ? "" : ",") << static_cast<int>(code) << '=' << value;
      first = false;
    }
  }
}

bool readUnit(std::istream& in, UnitState& u) {
  int power = 0, single = 0;
  std::string colour, values;
  if (!(in >> power >> u.inputCode >> single >> u.testPattern >> u.hAddress >> u.vAddress >> colour >> values)) {
    return false;
  }
  u.power = power != 0;
  u.singleScreen = single != 0;
  if (colour != "-") {
    unsigned r = 0, g = 0, b = 0;
    // A colour token that is not exactly six hex digits fails the unit.
    if (colour.size() != 6 || std::sscanf(colour.c_str(), "%2x%2x%2x", &r, &g, &b) != 3) return false;
    u.colour = std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                           static_cast<std::uint8_t>(b)};
  }
  if (values != "-") {
    std::istringstream list(values);
    std::string item;
    while (std::getline(list, item, ',')) {
      unsigned code = 0;
      unsigned long value = 0;
      // A code above 0xFF fails the unit; the value is stored cut to 32 bits.
      if (std::sscanf(item.c_str(), "%u=%lu", &code, &value) != 2 || code > 0xFF) return false;
      u.values[static_cast<std::uint8_t>(code)] = static_cast<std::uint32_t>(value);
    }
  }
  return true;
}

}  // namespace

std::string memoryText(const SimSystem::Memory& memory) {
  std::ostringstream out;
  out << kHeader << '\n';
  for (const auto& [at, u] : memory.wall.units) {
    out << "unit " << at.first << ' ' << at.second;
    writeUnit(out, u);
    out << '\n';
  }
  for (const PipWindow& w : memory.wall.windows) {
    out << "window " << w.block.top << ' ' << w.block.left << ' ' << w.block.bottom << ' ' << w.block.right << ' '
        << w.inputCode << ' ' << (w.swapped ? 1 : 0) << ' ' << w.left << ' ' << w.top << ' ' << w.width << ' '
        << w.height << ' ' << w.preset << '\n';
  }
  for (const auto& [plan, mode] : memory.wall.saved) {
    for (const auto& [index, u] : mode.units) {
      out << "mode " << plan << ' ' << index;
      writeUnit(out, u);
      out << '\n';
    }
    // A saved mode with no units is still written, with index -1, so its plan is brought back on
    // reading.
    if (mode.units.empty()) out << "mode " << plan << " -1\n";
  }
  for (std::size_t k = 0; k < memory.routes.size(); ++k) {
    for (const auto& [output, input] : memory.routes[k]) out << "route " << k << ' ' << output << ' ' << input << '\n';
  }
  return out.str();
}

std::optional<SimSystem::Memory> parseMemoryText(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  // The header must match exactly, so a text of another format is refused as a whole.
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  SimSystem::Memory m;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "unit") {
      int r = 0, c = 0;
      UnitState u;
      if (!(fields >> r >> c) || !readUnit(fields, u)) return std::nullopt;
      // Unit positions outside the wall's largest side refuse the whole text.
      if (r < 0 || c < 0 || r >= SimWall::kMaxSide || c >= SimWall::kMaxSide) return std::nullopt;
      m.wall.units[{r, c}] = u;
    } else if (kind == "window") {
      PipWindow w;
      int swapped = 0;
      if (!(fields >> w.block.top >> w.block.left >> w.block.bottom >> w.block.right >> w.inputCode >> swapped >> w.left >>
            w.top >> w.width >> w.height >> w.preset)) {
        return std::nullopt;
      }
      w.swapped = swapped != 0;
      m.wall.windows.push_back(w);
    } else if (kind == "mode") {
      int plan = 0, index = 0;
      if (!(fields >> plan >> index)) return std::nullopt;
      // The plan's saved mode is made before the index is checked, so an index -1 line leaves that
      // plan present with no units.
      SavedMode& mode = m.wall.saved[plan];
      if (index < 0) continue;
      UnitState u;
      if (!readUnit(fields, u)) return std::nullopt;
      mode.units[index] = u;
    } else if (kind == "route") {
      std::size_t k = 0;
      int output = 0, input = 0;
      // A route for a matrix number the memory holds no routes slot for refuses the text; a later
      // line for the same output replaces the earlier one.
      if (!(fields >> k >> output >> input) || k >= m.routes.size()) return std::nullopt;
      m.routes[k][output] = input;
    } else {
      return std::nullopt;
    }
  }
  return m;
}

}  // namespace wall::sim
