/*
 * Builds the command table once, at compile time, from four row helpers and answers lookups with a
 * linear search. Some codes appear on several pages: the picture page and the compact adjustment
 * page share brightness, contrast and others, and the roaming page reuses the picture-in-picture
 * codes. Each lookup returns the first matching row, so the order of the rows decides which row a
 * panel, a name or a colour pair resolves to.
 */
#include "core/link/control_commands.h"

#include <array>

#include "core/link/control_pages.h"

namespace wall {

namespace {

// A group's command that its page's read reads.
constexpr ControlCommand read(int page, std::string_view panel, std::string_view name, std::uint8_t code) {
  // A read row has a configuration name, so it is listed and read by its page. Its target stays
  // Value and it has no colour.
  return {.configName = name, .code = code, .page = page, .panel = panel, .pageRead = true};
}
// A group's command that only its own buttons send and read.
constexpr ControlCommand own(int page, std::string_view panel, std::uint8_t code) {
  // A row without a name is never matched by commandCode, which returns 0 for an empty name, and
  // pageRead stays false. Only its group's buttons use the code.
  return {.code = code, .page = page, .panel = panel};
}
// One colour of the projection page's coordinate rows.
constexpr ControlCommand colour(std::string_view name, std::uint8_t code, std::string_view row, int colour,
                                int coordinate) {
  // The colour field indexes the editor's colours in table order, 0 to 6. The coordinate field
  // picks the panel row: 0 for Panel38, 1 for Panel39 and 2 for Panel40.
  return {.configName = name,
          .code = code,
          .page = kPageDlp,
          .panel = row,
          .pageRead = true,
          .colour = colour,
          .coordinate = coordinate};
}
// A read of the roaming page into a list of its own.
constexpr ControlCommand listRead(std::string_view control, ReadTarget target, std::string_view name,
                                  std::uint8_t code) {
  // These rows have no panel, so commandOfGroup never returns them. The read fills the list named
  // by control, as target says.
  return {.configName = name,
          .code = code,
          .page = kPageRoaming,
          .target = target,
          .control = control,
          .pageRead = true};
}

// Several codes belong to two rows. 0xD7 is both Panel43's code and blue's Y, 0xD8 is Panel45 and
// blue's gain, 0xD9 is Panel44 and cyan's X, and 0xE2 is white's X and Panel49. Groups are keyed
// by panel, and commandName skips the unnamed rows, so commandName(0xD7) gives CmdDlpColorBy.
constexpr auto kCommands = std::to_array<ControlCommand>({
    // 图像处理
    read(kPagePicture, "Panel1", "CmdVidoBrightness", 0x41),
    read(kPagePicture, "Panel2", "CmdVidoContrast", 0x40),
    read(kPagePicture, "Panel4", "CmdVidoSharpness", 0x44),
    read(kPagePicture, "Panel3", "CmdVidoSaturation", 0x42),
    read(kPagePicture, "Panel5", "CmdVido3DNR", 0x45),
    read(kPagePicture, "Panel6", "CmdVidoHue", 0x43),
    own(kPagePicture, "Panel43", 0xD7),
    own(kPagePicture, "Panel45", 0xD8),
    // 视窗处理
    read(kPageWindow, "Panel10", "CmdHPosition", 0x80),
    read(kPageWindow, "Panel11", "CmdVPosition", 0x81),
    read(kPageWindow, "Panel7", "CmdRGBClock", 0x52),
    read(kPageWindow, "Panel8", "CmdRGBPhase", 0x53),
    read(kPageWindow, "Panel13", "CmdSysHscale", 0x9B),
    read(kPageWindow, "Panel14", "CmdSysVscale", 0x9C),
    read(kPageWindow, "Panel12", "CmdSysRedisplay", 0x9A),
    // 画中画
    read(kPagePip, "Panel15", "CmdPIPHPos", 0x65),
    read(kPagePip, "Panel16", "CmdPIPVPos", 0x66),
    read(kPagePip, "Panel34", "CmdPIPHSize", 0x67),
    read(kPagePip, "Panel33", "CmdPIPVSize", 0x68),
    // 系统
    read(kPageSystem, "Panel9", "CmdBackLight", 0xB3),
    read(kPageSystem, "Panel21", "CmdFanRun", 0xB4),
    read(kPageSystem, "Panel17", "CmdNosignalMode", 0xBC),
    own(kPageSystem, "Panel44", 0xD9),
    // 光机控制: the orientation, then the colour coordinates (X, Y, gain of
    // white, red, green, blue, cyan, magenta, yellow); white's code is the
    // row group's own.
    read(kPageDlp, "Panel36", "CmdImageOrientaionFLip", 0x70),
    colour("CmdDlpColorWx", 0xE2, "Panel38", 0, 0),
    colour("CmdDlpColorRx", 0xD0, "Panel38", 1, 0),
    colour("CmdDlpColorGx", 0xD3, "Panel38", 2, 0),
    colour("CmdDlpColorBx", 0xD6, "Panel38", 3, 0),
    colour("CmdDlpColorCx", 0xD9, "Panel38", 4, 0),
    colour("CmdDlpColorMx", 0xDC, "Panel38", 5, 0),
    colour("CmdDlpColorYx", 0xDF, "Panel38", 6, 0),
    colour("CmdDlpColorWy", 0xE3, "Panel39", 0, 1),
    colour("CmdDlpColorRy", 0xD1, "Panel39", 1, 1),
    colour("CmdDlpColorGy", 0xD4, "Panel39", 2, 1),
    colour("CmdDlpColorBy", 0xD7, "Panel39", 3, 1),
    colour("CmdDlpColorCy", 0xDA, "Panel39", 4, 1),
    colour("CmdDlpColorMy", 0xDD, "Panel39", 5, 1),
    colour("CmdDlpColorYy", 0xE0, "Panel39", 6, 1),
    colour("CmdDlpColorWg", 0xE4, "Panel40", 0, 2),
    colour("CmdDlpColorRg", 0xD2, "Panel40", 1, 2),
    colour("CmdDlpColorGg", 0xD5, "Panel40", 2, 2),
    colour("CmdDlpColorBg", 0xD8, "Panel40", 3, 2),
    colour("CmdDlpColorCg", 0xDB, "Panel40", 4, 2),
    colour("CmdDlpColorMg", 0xDE, "Panel40", 5, 2),
    colour("CmdDlpColorYg", 0xE1, "Panel40", 6, 2),
    own(kPageDlp, "Panel37", 0x72),
    own(kPageDlp, "Panel41", 0x71),
    // 漫游
    read(kPageRoaming, "Panel26", "CmdPIPHPos", 0x65),
    read(kPageRoaming, "Panel27", "CmdPIPVPos", 0x66),
    read(kPageRoaming, "Panel29", "CmdPIPHSize", 0x67),
    read(kPageRoaming, "Panel28", "CmdPIPVSize", 0x68),
    listRead("suiComboBox1", ReadTarget::SubSource, "CmdPIPSource", 0x61),
    listRead("suiComboBox3", ReadTarget::Presets, "", 0x63),
    // 图像调整
    read(kPageAdjust, "Panel19", "CmdVidoBrightness", 0x41),
    read(kPageAdjust, "Panel20", "CmdVidoContrast", 0x40),
    read(kPageAdjust, "Panel22", "CmdVidoSharpness", 0x44),
    read(kPageAdjust, "Panel23", "CmdVidoSaturation", 0x42),
    read(kPageAdjust, "Panel24", "CmdHPosition", 0x80),
    read(kPageAdjust, "Panel25", "CmdVPosition", 0x81),
    read(kPageAdjust, "Panel31", "CmdRGBClock", 0x52),
    // 其他控制
    own(kPageOther, "Panel65", 0xE5),
    own(kPageOther, "Panel49", 0xE2),
    own(kPageOther, "Panel59", 0xE7),
    own(kPageOther, "Panel60", 0xE3),
    own(kPageOther, "Panel61", 0xE8),
    own(kPageOther, "Panel62", 0xE4),
    own(kPageOther, "Panel64", 0xE9),
});

}  // namespace

// The span views a namespace-scope table, so it stays valid for the whole program.
std::span<const ControlCommand> controlCommands() { return kCommands; }

const ControlCommand* commandOfGroup(std::string_view panel) {
  // An empty panel would match the first row without a group, which is one of the roaming list
  // reads, so it is refused before the search.
  if (panel.empty()) return nullptr;
  for (const ControlCommand& c : kCommands) {
    if (c.panel == panel) return &c;
  }
  return nullptr;
}

const ControlCommand* colourCommand(int colour, int coordinate) {
  // Rows outside the editor carry -1 in both fields, so a pair of -1 values would match the first
  // such row; negative arguments are refused first.
  if (colour < 0 || coordinate < 0) return nullptr;
  for (const ControlCommand& c : kCommands) {
    if (c.colour == colour && c.coordinate == coordinate) return &c;
  }
  return nullptr;
}

}  // namespace wall
