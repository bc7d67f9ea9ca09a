#pragma once
// The control panel's commands as one table. A row is one command in one
// place of the panel: its code, its configuration-list name, its page, the
// group it is sent from and read into, and whether the page's read reads it
// (a page's rows are in read order). The groups' codes, the configuration
// names, the page reads and the colour coordinates are all taken from here,
// so a command is added in one row.

#include <cstdint>
#include <span>
#include <string_view>

namespace wall {

enum class ReadTarget {
  Value,      // a scroll bar and its edit field (ButtonRead)
  List,       // a list's selected index (ButtonRead1)
  Source,     // one unit's input source (GetMainSource)
  SubSource,  // the roaming page's sub-source list (ButtonRead1 of 0x61)
  Presets,    // the roaming page's size and position presets (ButtonRead1 of 0x63)
};

struct ControlCommand {
  std::string_view configName = {};  // the configuration line's name; empty: not listed
  std::uint8_t code = 0;
  int page = -1;
  // The group (by its panel) that sends the command and is read into; its
  // first row gives the group its code. Empty: a read into `control` alone.
  std::string_view panel = {};
  ReadTarget target = ReadTarget::Value;  // without a group: what the read fills
  std::string_view control = {};          // without a group: the list read into
  bool pageRead = false;                  // read by the page's read
  int colour = -1;                        // the colour-coordinate editor's entry
  int coordinate = -1;
};

std::span<const ControlCommand> controlCommands();
// The first row of a group, or nothing for a panel without commands.
const ControlCommand* commandOfGroup(std::string_view panel);
// The row of a colour coordinate, or nothing outside the editor.
const ControlCommand* colourCommand(int colour, int coordinate);

}  // namespace wall
