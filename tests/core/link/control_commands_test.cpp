#include "core/link/control_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/link/command_names.h"
#include "core/link/control_pages.h"
#include "core/link/read_back.h"

namespace wall {
namespace {

// Every name of the configuration list with the code it replays as; a
// saved list written by any earlier build must still replay the same bytes.
struct NamedCode {
  std::string_view name;
  std::uint8_t code;
};
constexpr NamedCode kConfigNames[] = {
    {"CmdVidoBrightness", 0x41}, {"CmdVidoContrast", 0x40},  {"CmdVidoSharpness", 0x44},
    {"CmdVidoSaturation", 0x42}, {"CmdVido3DNR", 0x45},      {"CmdVidoHue", 0x43},
    {"CmdHPosition", 0x80},      {"CmdVPosition", 0x81},     {"CmdRGBClock", 0x52},
    {"CmdRGBPhase", 0x53},       {"CmdSysHscale", 0x9B},     {"CmdSysVscale", 0x9C},
    {"CmdSysRedisplay", 0x9A},   {"CmdPIPHPos", 0x65},       {"CmdPIPVPos", 0x66},
    {"CmdPIPHSize", 0x67},       {"CmdPIPVSize", 0x68},      {"CmdBackLight", 0xB3},
    {"CmdFanRun", 0xB4},         {"CmdNosignalMode", 0xBC},  {"CmdImageOrientaionFLip", 0x70},
    {"CmdPIPSource", 0x61},      {"CmdDlpColorWx", 0xE2},    {"CmdDlpColorRx", 0xD0},
    {"CmdDlpColorGx", 0xD3},     {"CmdDlpColorBx", 0xD6},    {"CmdDlpColorCx", 0xD9},
    {"CmdDlpColorMx", 0xDC},     {"CmdDlpColorYx", 0xDF},    {"CmdDlpColorWy", 0xE3},
    {"CmdDlpColorRy", 0xD1},     {"CmdDlpColorGy", 0xD4},    {"CmdDlpColorBy", 0xD7},
    {"CmdDlpColorCy", 0xDA},     {"CmdDlpColorMy", 0xDD},    {"CmdDlpColorYy", 0xE0},
    {"CmdDlpColorWg", 0xE4},     {"CmdDlpColorRg", 0xD2},    {"CmdDlpColorGg", 0xD5},
    {"CmdDlpColorBg", 0xD8},     {"CmdDlpColorCg", 0xDB},    {"CmdDlpColorMg", 0xDE},
    {"CmdDlpColorYg", 0xE1},
};

TEST(ControlCommands, EveryConfigurationNameRoundTripsThroughItsCode) {
  for (const NamedCode& n : kConfigNames) {
    SCOPED_TRACE(std::string(n.name));
    EXPECT_EQ(commandCode(n.name), n.code);
    EXPECT_EQ(commandName(n.code), n.name);
  }
  // Every name the table holds is one of those, and one name is one code
  // wherever the panel has it (the picture page and the compact page both
  // list "CmdVidoBrightness").
  std::map<std::string_view, std::uint8_t> seen;
  for (const ControlCommand& c : controlCommands()) {
    if (c.configName.empty()) continue;
    SCOPED_TRACE(std::string(c.configName));
    EXPECT_EQ(commandName(commandCode(c.configName)), c.configName);
    const auto [it, fresh] = seen.emplace(c.configName, c.code);
    EXPECT_EQ(it->second, c.code);
  }
  EXPECT_EQ(seen.size(), std::size(kConfigNames));
}

TEST(ControlCommands, NamesMatchExactlyAndUnnamedCodesHaveNoName) {
  for (std::string_view unknown : {"", "cmdvidohue", "CmdVidoHue ", "Nope"}) {
    EXPECT_EQ(commandCode(unknown), 0) << unknown;
  }
  // Codes only a group's own buttons send (the colour temperature, the
  // gamma, "其他控制") and the presets are not written to a configuration list.
  for (int code : {0x72, 0x71, 0xE5, 0xE7, 0xE8, 0xE9, 0x63}) {
    EXPECT_EQ(commandName(static_cast<std::uint8_t>(code)), std::nullopt) << code;
  }
}

// The code every group sends with: the bytes of "-", "+", "写" and "读".
TEST(ControlCommands, EveryGroupTakesItsCodeFromItsRowOnItsPage) {
  const std::map<std::string_view, std::uint8_t> kCodes = {
      {"Panel1", 0x41},  {"Panel2", 0x40},  {"Panel4", 0x44},  {"Panel3", 0x42},  {"Panel6", 0x43},
      {"Panel5", 0x45},  {"Panel43", 0xD7}, {"Panel45", 0xD8}, {"Panel10", 0x80}, {"Panel11", 0x81},
      {"Panel7", 0x52},  {"Panel8", 0x53},  {"Panel13", 0x9B}, {"Panel14", 0x9C}, {"Panel12", 0x9A},
      {"Panel15", 0x65}, {"Panel16", 0x66}, {"Panel34", 0x67}, {"Panel33", 0x68}, {"Panel21", 0xB4},
      {"Panel17", 0xBC}, {"Panel9", 0xB3},  {"Panel44", 0xD9}, {"Panel36", 0x70}, {"Panel37", 0x72},
      {"Panel41", 0x71}, {"Panel38", 0xE2}, {"Panel39", 0xE3}, {"Panel40", 0xE4}, {"Panel26", 0x65},
      {"Panel27", 0x66}, {"Panel29", 0x67}, {"Panel28", 0x68}, {"Panel19", 0x41}, {"Panel20", 0x40},
      {"Panel22", 0x44}, {"Panel23", 0x42}, {"Panel24", 0x80}, {"Panel25", 0x81}, {"Panel31", 0x52},
      {"Panel65", 0xE5}, {"Panel49", 0xE2}, {"Panel59", 0xE7}, {"Panel60", 0xE3}, {"Panel61", 0xE8},
      {"Panel62", 0xE4}, {"Panel64", 0xE9},
  };
  EXPECT_EQ(controlGroups().size(), kCodes.size());
  for (const GroupDef& g : controlGroups()) {
    SCOPED_TRACE(std::string(g.panel));
    const ControlCommand* row = commandOfGroup(g.panel);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->page, g.page);
    ASSERT_TRUE(kCodes.contains(g.panel));
    EXPECT_EQ(g.code, kCodes.at(g.panel));
  }
  // And every row with a group names one the pages have, on its page.
  for (const ControlCommand& c : controlCommands()) {
    if (c.panel.empty()) continue;
    const GroupDef* g = findGroup(c.panel);
    ASSERT_NE(g, nullptr) << c.panel;
    EXPECT_EQ(g->page, c.page) << c.panel;
  }
}

TEST(ControlCommands, EveryPageReadItemPointsAtAControlOfItsPage) {
  int reads = 0;
  for (int page = 0; page < kPageCount; ++page) {
    for (const ReadItem& item : pageReads(page)) {
      SCOPED_TRACE(::testing::Message() << "page " << page << " " << item.control);
      ++reads;
      EXPECT_EQ(item.page, page);
      if (item.target == ReadTarget::SubSource || item.target == ReadTarget::Presets) {
        // The roaming page's own lists, outside the value groups.
        EXPECT_EQ(page, kPageRoaming);
        EXPECT_FALSE(item.control.empty());
        continue;
      }
      const GroupDef* owner = nullptr;
      for (const GroupDef& g : controlGroups()) {
        if (g.page == page && g.bar == item.control) owner = &g;
      }
      ASSERT_NE(owner, nullptr);
      EXPECT_EQ(item.edit, owner->edit);
      EXPECT_EQ(item.target, owner->kind == GroupKind::Value ? ReadTarget::Value : ReadTarget::List);
      if (item.colour >= 0) {
        EXPECT_EQ(owner->panel, kColourRows[static_cast<std::size_t>(item.coordinate)]);
        EXPECT_EQ(item.code, colourCode(item.colour, item.coordinate));
        EXPECT_EQ(item.configName, colourConfigName(item.colour, item.coordinate));
      } else {
        EXPECT_EQ(item.code, owner->code);
      }
      if (!item.configName.empty()) {
        EXPECT_EQ(commandCode(item.configName), item.code);
      }
    }
  }
  EXPECT_GT(reads, 0);
}

// The order of a page's reads is the order of the lines "读取所有" writes
// to the configuration list.
TEST(ControlCommands, PagesReadInTheirOrder) {
  struct PageOrder {
    int page;
    std::vector<std::string_view> controls;
  };
  const PageOrder kOrders[] = {
      {kPagePicture,
       {"suiScrollBar1", "suiScrollBar2", "suiScrollBar4", "suiScrollBar5", "suiComboBox10", "suiScrollBar6"}},
      {kPageWindow,
       {"suiScrollBar8", "suiScrollBar9", "suiScrollBar14", "suiScrollBar19", "suiScrollBar20", "suiScrollBar21",
        "suiComboBox8"}},
      {kPagePip, {"suiScrollBar22", "suiScrollBar24", "suiScrollBar27", "suiScrollBar7"}},
      {kPageSystem, {"suiScrollBar3", "suiComboBox9", "ComboBox2"}},
      {kPageRoaming,
       {"suiScrollBar15", "suiScrollBar16", "suiScrollBar18", "suiScrollBar17", "suiComboBox1", "suiComboBox3"}},
      {kPageAdjust,
       {"suiScrollBar10", "suiScrollBar11", "suiScrollBar23", "suiScrollBar25", "suiScrollBar12", "suiScrollBar13",
        "suiScrollBar26"}},
      {kPageTestPattern, {}},
      {kPageService, {}},
      {kPageOther, {}},
  };
  for (const PageOrder& o : kOrders) {
    std::vector<std::string_view> controls;
    for (const ReadItem& item : pageReads(o.page)) controls.push_back(item.control);
    EXPECT_EQ(controls, o.controls) << "page " << o.page;
  }
  // The projection page: the orientation, then X, Y and gain of each colour.
  const auto dlp = pageReads(kPageDlp);
  ASSERT_EQ(dlp.size(), 1u + kColourCount * kCoordinateCount);
  EXPECT_EQ(dlp.front().configName, "CmdImageOrientaionFLip");
  for (std::size_t i = 1; i < dlp.size(); ++i) {
    const int n = static_cast<int>(i) - 1;
    EXPECT_EQ(dlp[i].coordinate, n / kColourCount);
    EXPECT_EQ(dlp[i].colour, n % kColourCount);
  }
}

}  // namespace
}  // namespace wall
