// The matrices' preset commands: every family's bytes for a brand that
// uses it, the brands' own parameters, limits and one-sided brands.
#include "core/plans/preset_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/matrix/brand_tables.h"

namespace wall {
namespace {

using enum MatrixKind;
// The short aliases keep each row of the case table on one line.
constexpr PresetAction S = PresetAction::Save;
constexpr PresetAction R = PresetAction::Recall;

// "send 3 " + the ASCII text's bytes.
std::string ascii(const std::string& text, const std::string& tail = "") {
  // The text's characters become bytes and are printed in hex after "send 3 ". Any tail, such as
  // "0D" or "0D 0A", is appended as raw hex after one space.
  Bytes bytes(text.begin(), text.end());
  std::string out = "send 3 " + hexText(bytes);
  if (!tail.empty()) out += " " + tail;
  return out;
}

// kind and company select the brand row whose preset family builds the frame. Whether planIndex
// appears as itself or plus one depends on the family: P10 turns index 2 into "Save3" while P9
// turns index 5 into "005".
struct PresetCase {
  const char* name;
  MatrixKind kind;
  int company;
  PresetAction action;
  int planIndex;
  int id;
  // An empty list means the brand sends nothing for that action or index.
  std::vector<std::string> expected;  // script lines
  // This defaults to 1. Only the P19 DVI rows set it, and the three values 2, 1 and 0 change the
  // letter after "P" to A, H and D.
  int switchType = 1;
};

// Without this, gtest would print failing parameters as raw bytes. With it, each case is shown by
// its name.
void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

class PresetCommandTest : public ::testing::TestWithParam<PresetCase> {};

// The brand row must exist before its preset is used. Each expected line gets a trailing "\n"
// because toText ends every line with one, including the last.
TEST_P(PresetCommandTest, BuildsTheFamilysFrame) {
  const PresetCase& c = GetParam();
  const BrandRow* row = findBrandRow(c.kind, c.company);
  ASSERT_NE(row, nullptr);
  const Script script = presetScript(row->preset, c.action, {c.kind, c.planIndex, c.id, c.switchType, 3});
  std::string expected;
  for (const auto& line : c.expected) expected += line + "\n";
  EXPECT_EQ(script.toText(), expected);
}

// Each character is sent alone, followed by a pause of waitMs. P22 uses this to show "Save1."
// going out one byte per write with 100 between writes.
std::vector<std::string> eachByte(const std::string& text, int waitMs) {
  std::vector<std::string> lines;
  for (char ch : text) {
    lines.push_back(ascii(std::string(1, ch)));
    lines.push_back("pause " + std::to_string(waitMs));
  }
  return lines;
}

// The cases cover save and recall for each family, plus limits where an index past the family's
// range yields no lines (P10_limit, P18_limit, P27_undefined_above_6). They also cover brands that
// send only one side (P2_vga75, P10, P22_av). The last argument names each instantiation after
// PresetCase::name, so every name must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Families, PresetCommandTest,
    ::testing::Values(
        PresetCase{"P1_vga_twice", VGA, 1, S, 0, 1,
                   {"send 3 C5 B1 01 A3 03 10 00 01 B8", "pause 500", "send 3 C5 B1 01 A4 03 10 00 01 B9"}},
        PresetCase{"P1_vga_recall", VGA, 1, R, 0, 1,
                   {"send 3 C5 B1 01 A3 03 11 00 01 B9", "pause 500", "send 3 C5 B1 01 A4 03 11 00 01 BA"}},
        PresetCase{"P1_check_never_C5", AV, 1, S, 14, 1, {"send 3 C5 B1 01 A2 03 10 00 0F A3"}},
        PresetCase{"P1_ypbpr", YPbPr, 1, S, 0, 1, {"send 3 C5 B1 01 A6 03 10 00 01 BB"}},
        PresetCase{"P2_av_save", AV, 2, S, 0, 1, {"send 3 96 01 11 03 00 01 AC"}},
        PresetCase{"P2_av_recall", AV, 2, R, 0, 1, {"send 3 96 01 15 03 00 01 B0"}},
        PresetCase{"P2_av_check_96", AV, 2, S, 0, 235, {"send 3 96 EB 11 03 00 01 6A"}},
        PresetCase{"P2_vga_check_96_kept", VGA, 2, S, 0, 235, {"send 3 96 EB 11 03 00 01 96"}},
        PresetCase{"P2_vga58_header", VGA, 58, S, 0, 1, {"send 3 BA 01 11 03 00 01 D0"}},
        PresetCase{"P2_av75_header", AV, 75, R, 0, 1, {"send 3 BA 01 15 03 00 01 D4"}},
        PresetCase{"P2_vga75_recall_only_save", VGA, 75, S, 0, 1, {}},
        PresetCase{"P2_vga75_recall_only_recall", VGA, 75, R, 0, 1, {"send 3 96 01 15 03 00 01 B0"}},
        PresetCase{"P2a", VGA, 81, S, 2, 1, {"send 3 96 01 13 03 A0 03 00"}},
        PresetCase{"P3_wait", VGA, 47, S, 0, 1, {"send 3 BA 01 11 03 00 01 D0", "pause 500"}},
        PresetCase{"P4_complement", VGA, 48, S, 0, 1, {"send 3 FF 05 01 05 01 F5", "pause 500"}},
        PresetCase{"P5", VGA, 45, R, 4, 2, {"send 3 FF 02 06 05 00 AA"}},
        PresetCase{"P6_save", VGA, 3, S, 0, 1, {"send 3 FF 01 06 02 01 AA"}},
        PresetCase{"P6_recall", AV, 4, R, 0, 1, {"send 3 FF 01 06 01 01 AA"}},
        PresetCase{"P7_index", VGA, 13, S, 3, 1, {"send 3 FF 01 05 03 00 AA"}},
        PresetCase{"P8", VGA, 52, S, 3, 1, {ascii("BS3")}},
        PresetCase{"P9_save", VGA, 84, S, 5, 1, {ascii("^SAV005$")}},
        PresetCase{"P9_recall", VGA, 84, R, 5, 1, {ascii("^MOD005$")}},
        PresetCase{"P10_save_only", VGA, 82, S, 2, 1, {ascii("Save3")}},
        PresetCase{"P10_no_recall", VGA, 82, R, 2, 1, {}},
        PresetCase{"P10_limit", VGA, 82, S, 9, 1, {}},
        PresetCase{"P11_save", VGA, 87, S, 2, 1, {ascii("Save3.")}},
        PresetCase{"P11_recall", VGA, 87, R, 2, 1, {ascii("Recall3.")}},
        PresetCase{"P11_vga4_limit", VGA, 4, S, 9, 1, {}},
        PresetCase{"P11_vga4_within", VGA, 4, R, 8, 1, {ascii("Recall9.")}},
        PresetCase{"P12", VGA, 88, S, 0, 2, {ascii("[SAVE,2,1]")}},
        PresetCase{"P13", VGA, 15, R, 0, 3, {"send 3 40 " + hexText(Bytes{'0', '3'}) + " " + hexText(Bytes{',', 'R', 'e', 'c', 'a', 'l', 'l', '0', '1', '!'})}},
        PresetCase{"P14_id0", VGA, 12, S, 11, 0, {ascii("APS12!")}},
        PresetCase{"P14_id3", VGA, 12, S, 11, 3, {ascii("CPS12!")}},
        PresetCase{"P14_id26_recall", VGA, 12, R, 0, 26, {ascii("ZPL1!")}},
        PresetCase{"P15_vga", VGA, 19, S, 4, 1, {"send 3 EB 1B 0E 02 01 04"}},
        PresetCase{"P15_av", AV, 26, R, 4, 1, {"send 3 EB 32 0E 02 00 04"}},
        PresetCase{"P16_extra_byte", VGA, 23, S, 3, 2, {ascii("3,2,D,S", "0D")}},
        PresetCase{"P16_no_address", VGA, 91, S, 3, 0, {ascii("3,S", "0D")}},
        PresetCase{"P16_av_template", AV, 29, R, 3, 0, {ascii("3,R")}},
        PresetCase{"P17", VGA, 35, S, 11, 1, {ascii("<12,1,D,S>")}},
        PresetCase{"P18", VGA, 24, S, 0, 7, {ascii("#103S01")}},
        PresetCase{"P18_limit", VGA, 24, S, 8, 7, {}},
        PresetCase{"P19_vga69", VGA, 69, S, 0, 1, {ascii("PR01SF0100NT")}},
        PresetCase{"P19_vga28_limit", VGA, 28, S, 15, 1, {}},
        PresetCase{"P19_dvi44_audio", DVI, 44, R, 0, 1, {ascii("PA01RF0100NT")}, 2},
        PresetCase{"P19_dvi34_video", DVI, 34, S, 0, 1, {ascii("PH01SF0100NT")}, 1},
        PresetCase{"P19_dvi23_both", DVI, 23, S, 0, 1, {ascii("PD01SF0100NT")}, 0},
        PresetCase{"P20", VGA, 36, S, 0, 1, {"send 3 FE EF 00 00 00 01 05 00 01 00 00 00 00 00 00 00 AB"}},
        PresetCase{"P21_wait", VGA, 49, S, 11, 1, {ascii("12K"), "pause 500"}},
        PresetCase{"P22_byte_per_write", VGA, 10, S, 0, 1, eachByte("Save1.", 100)},
        PresetCase{"P22_av_save_only", AV, 31, R, 0, 1, {}},
        PresetCase{"P23", AV, 20, S, 0, 1, {"send 3 BB 06 02 01 00 00 00 09", "pause 200"}},
        PresetCase{"P24_sum", DVI, 28, R, 0, 1, {"send 3 96 01 14 03 A0 00 4E"}},
        PresetCase{"P24_zero", DVI, 26, R, 0, 1, {"send 3 96 01 14 03 A0 00 00"}},
        PresetCase{"P25_no_address", DVI, 22, S, 0, 0, {ascii("1,S")}},
        PresetCase{"P25_address", DVI, 22, S, 0, 5, {ascii("1,5,D,S")}},
        PresetCase{"P26_id0_is_1", DVI, 2, S, 1, 0, {ascii("2,1,D,S")}},
        PresetCase{"P26_id12", DVI, 2, R, 1, 12, {ascii("2,12,D,R")}},
        PresetCase{"P27_save", DVI, 16, S, 4, 1, {ascii("5,")}},
        PresetCase{"P27_recall", DVI, 16, R, 4, 1, {ascii("5.")}},
        PresetCase{"P27_undefined_above_6", DVI, 16, S, 6, 1, {}},
        PresetCase{"P28", DVI, 15, S, 11, 1, {ascii("Save12.")}},
        PresetCase{"P28_dvi19_crlf", DVI, 19, S, 11, 1, {ascii("Save12.", "0D 0A")}},
        PresetCase{"P28_dvi19_recall_crlf", DVI, 19, R, 11, 1, {ascii("Recall12.", "0D 0A")}},
        PresetCase{"P28_dvi19_single_digit", DVI, 19, S, 8, 1, {ascii("Save9.")}},
        PresetCase{"P28_dvi29_cut_save", DVI, 29, S, 11, 1, {ascii("Save12")}},
        PresetCase{"P28_dvi29_cut_recall", DVI, 29, R, 11, 1, {ascii("Recall12")}},
        PresetCase{"P29", DVI, 40, S, 3, 1, {"send 3 C8 A5 01 01 03 00 55 AA"}},
        PresetCase{"P30", DVI, 52, S, 3, 1, {"send 3 7B 7B 02 01 03 F6 7D 7D"}},
        PresetCase{"P31", DVI, 53, R, 3, 1, {"send 3 BB 03 01 04 03 55"}},
        PresetCase{"routing_sends_no_preset", VGA, 7, S, 0, 1, {}},
        PresetCase{"no_preset_brand", VGA, 5, R, 0, 1, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// A brand restored by routing must have a switch command to re-send.
TEST(PresetRows, RoutingBrandsHaveASwitchCommand) {
  // Every row of every kind in kMatrixKinds is visited, and rows of other preset families are
  // skipped. The failure message names the kind and the row so the offending table entry can be
  // found.
  for (MatrixKind kind : kMatrixKinds) {
    for (const BrandRow& row : brandRows(kind)) {
      if (row.preset.family != PresetFamily::Routing) continue;
      EXPECT_NE(row.format.gathering, Gathering::Nothing) << kindLabel(kind) << " " << row.name;
    }
  }
}

}  // namespace
}  // namespace wall
