// The simulated processor against the program's own frame builders: what
// WallFrames sends must land in the simulated state, in every layout, and
// read requests must come back in the reply layout of the format.

#include <gtest/gtest.h>

#include "core/link/wall_frames.h"
#include "core/plans/plan_save.h"
#include "core/tools/wall_addressing.h"
#include "core/windows/free_splicing.h"
#include "sim/sim_system.h"

namespace wall::sim {
namespace {

// Runs each test in command forms 0 to 3, with the simulated 4 × 4 wall and the frame builder set
// to the same form; send returns the log and replies of one package.
class SimWallFormats : public ::testing::TestWithParam<int> {
 protected:
  SimSystem sim{4, 4, GetParam()};
  WallFrames frames(Selection s) const { return WallFrames(GetParam(), s); }
  SimLine::Output send(const Bytes& b) { return sim.feed(kWallDevice, b); }
};

TEST_P(SimWallFormats, PowerInputAndValuesLandOnTheSelectedUnitsOnly) {
  const Selection block{1, 1, 2, 2};
  // Sends power, input 0x0F and the value 37 for code 0x41, all to the block from 1,1 to 2,2.
  send(frames(block).buttonIncDec(0x10, 1));
  send(frames(block).buttonIncDec(0x30, 0x0F));
  send(frames(block).buttonWrite(0x41, 37));
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Units outside the block keep power off, kNoInputCode and no 0x41 value.
      const bool inside = r >= 1 && r <= 2 && c >= 1 && c <= 2;
      const UnitState& u = sim.wall().unit(r, c);
      EXPECT_EQ(u.power, inside) << r << ":" << c;
      EXPECT_EQ(u.inputCode, inside ? 0x0F : kNoInputCode) << r << ":" << c;
      EXPECT_EQ(u.values.count(0x41), inside ? 1u : 0u) << r << ":" << c;
    }
  }
  EXPECT_EQ(sim.wall().unit(2, 2).values.at(0x41), 37u);
  // The view maps input code 0x0F back to source code 11, the same pair the source table below
  // lists.
  EXPECT_EQ(sim.view(1, 1).sourceCode, 11);  // HDMI
}

TEST_P(SimWallFormats, AllUnitsAndWholeWallRangeReachEveryUnit) {
  // The all-units frame is built from a one-unit selection, yet it must power all 16 units.
  send(frames(Selection::unit(0, 0)).buttonIncDecAll(0x10, 1));
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(sim.wall().unit(r, c).power);
  }
  // The whole-wall range must do the same for an input code, checked at the far corner 3,3.
  send(frames(Selection::unit(0, 0)).wholeWall(kClassCommand, 0x30, 0x0C));
  EXPECT_EQ(sim.wall().unit(3, 3).inputCode, 0x0C);
}

TEST_P(SimWallFormats, ValueWrittenIsReadBackInTheFormatsReply) {
  const Selection unit = Selection::unit(1, 2);
  // 255 and 300 go past one byte. Forms 0, 2 and 3 return only value & 0xFF, so 300 reads back as
  // 44, while form 1 carries high × 255 + low.
  for (std::uint32_t value : {0u, 50u, 254u, 255u, 300u}) {
    send(frames(unit).buttonWrite(0x41, value));
    const auto out = send(frames(unit).readRequest(0x41));
    ASSERT_EQ(out.replies.size(), 1u);
    const Bytes& r = out.replies.front();
    // Decoded as the read-back decodes each layout.
    switch (GetParam()) {
      case 1:
        // Form 1 answers in six bytes: 0xE5 first, the code at byte 2, the value in bytes 3 and 4,
        // and 0xE0 last.
        ASSERT_EQ(r.size(), 6u);
        EXPECT_EQ(r[0], 0xE5);
        EXPECT_EQ(r[2], 0x41);
        EXPECT_EQ(r[5], 0xE0);
        EXPECT_EQ(r[4] * 255u + r[3], value);
        break;
      case 2:
        EXPECT_EQ(r, (Bytes{0x02, 0x03, 0x41, static_cast<std::uint8_t>(value & 0xFF), 0xAE}));
        break;
      default:
        EXPECT_EQ(r, (Bytes{0x23, 0x41, static_cast<std::uint8_t>(value & 0xFF), 0xAE}));
    }
  }
}

TEST_P(SimWallFormats, InputSourceReplyDecodesToTheSourceSelected) {
  // SourceCode → wall input code, as the input-control dialog sends it.
  const std::pair<int, std::uint8_t> sources[] = {{0, 0x0C}, {1, 0x0D}, {2, 0x00}, {6, 0x04}, {7, 0x09},
                                                  {8, 0x0B}, {9, 0x10}, {10, 0x0E}, {11, 0x0F}};
  const Selection unit = Selection::unit(3, 0);
  // Each input code is set and then read back, and the reply must map back to the source that
  // chose it.
  for (const auto& [source, code] : sources) {
    send(frames(unit).buttonIncDec(0x30, code));
    const auto out = send(frames(unit).readRequest(0x30));
    ASSERT_EQ(out.replies.size(), 1u);
    const Bytes& r = out.replies.front();
    // The input code is at byte 3 in forms 1 and 2 and at byte 2 in forms 0 and 3, whose replies
    // start with the unit's address.
    const std::uint8_t c = GetParam() == 2 ? r[3] : r[GetParam() == 1 ? 3 : 2];
    EXPECT_EQ(sourceCodeOfInput(c), source) << "code " << int{code};
    if (GetParam() == 0 || GetParam() == 3) {
      EXPECT_EQ(r[0], unitAddress(3, 0));
    }
    if (GetParam() == 2) {
      EXPECT_EQ(r[1], 1);  // column + 1
    }
  }
}

// The four command forms the parameterised tests above run in.
INSTANTIATE_TEST_SUITE_P(CmdForm, SimWallFormats, ::testing::Values(0, 1, 2, 3));

// In form 1, a read of code 0x80 comes back in 12 bytes: the code at byte 8, the value in bytes 9
// and 10, and a range in bytes 3 and 4 that must reach the value.
TEST(SimWallReplies, WideValueLayoutsOfTheEightByteFormat) {
  SimSystem sim{2, 2, 1};
  WallFrames f(1, Selection::unit(0, 0));
  sim.feed(kWallDevice, f.buttonWrite(0x80, 510));
  Bytes r = sim.feed(kWallDevice, f.readRequest(0x80)).replies.at(0);
  ASSERT_EQ(r.size(), 12u);
  EXPECT_EQ(r[8], 0x80);
  EXPECT_EQ((r[10] * 255u) | r[9], 510u);
  EXPECT_GE((r[4] * 255u) | r[3], 510u);  // the range reaches the value

  sim.feed(kWallDevice, f.buttonWrite(0x65, 40));
  // Code 0x65 answers in 18 bytes with three 16-bit fields, low byte first: 40, 1 and 100. The
  // first is the 40 just written.
  r = sim.feed(kWallDevice, f.readRequest(0x65)).replies.at(0);
  ASSERT_EQ(r.size(), 18u);
  EXPECT_EQ(r[4] * 256 + r[3], 40);
  EXPECT_EQ(r[10] * 256 + r[9], 1);
  EXPECT_EQ(r[16] * 256 + r[15], 100);
}

TEST(SimWallReplies, ReadOutsideTheWallIsNotAnswered) {
  SimSystem sim{2, 2, 0};
  // Unit 5,5 is outside the 2 × 2 wall, so there is no reply, but there is still one log line.
  const auto out = sim.feed(kWallDevice, WallFrames(0, Selection::unit(5, 5)).readRequest(0x41));
  EXPECT_TRUE(out.replies.empty());
  ASSERT_EQ(out.log.size(), 1u);
}

TEST(SimWallColour, ColourFramesInEveryForm) {
  // Colour frames are sent in form 2, then in form 0 after switching the simulated wall's form in
  // place. The ID-set frame is logged with its id 0x1234 written in decimal, 4660.
  SimSystem sim{2, 2, 2};
  WallFrames f(2, Selection::unit(1, 1));
  sim.feed(kWallDevice, f.buttonWriteRGB(0x10, 0x20, 0x30));
  EXPECT_EQ(sim.wall().unit(1, 1).colour, (std::array<std::uint8_t, 3>{0x10, 0x20, 0x30}));
  sim.feed(kWallDevice, f.buttonWriteDahliaRGB(1, 2, 3));
  EXPECT_EQ(sim.wall().unit(1, 1).colour, (std::array<std::uint8_t, 3>{1, 2, 3}));
  sim.wall().setCmdForm(0);
  sim.feed(kWallDevice, WallFrames(0, Selection::unit(0, 0)).buttonWriteDahliaRGB(4, 5, 6));
  EXPECT_EQ(sim.wall().unit(0, 0).colour, (std::array<std::uint8_t, 3>{4, 5, 6}));
  const auto out = sim.feed(kWallDevice, buttonWriteDahliaIDSet(0x1234, 4, 0, 0, 5, 6));
  ASSERT_EQ(out.log.size(), 1u);
  EXPECT_NE(out.log[0].find("id set 4660 kind 4 5,6"), std::string::npos) << out.log[0];
}

TEST(SimWallValues, EightByteValuesComeBackWhole) {
  // lo = v mod 256, hi = v ÷ 255: the pair names one value only.
  for (std::uint32_t v : {0u, 1u, 254u, 255u, 256u, 300u, 509u, 510u, 65024u, 65279u}) {
    // For example, 255 is sent as low 255, high 1, and 256 as low 0, high 1; both must decode to
    // themselves.
    EXPECT_EQ(decodeLoHi(static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v / 255)), v) << v;
  }
}

// Each PIP test starts on a 4 × 4 wall in form 0, with a builder for the 2 × 2 block at the
// top-left.
class SimWallPip : public ::testing::Test {
 protected:
  SimSystem sim{4, 4, 0};
  void send(const Bytes& b) { sim.feed(kWallDevice, b); }
  WallFrames block{0, Selection{0, 0, 1, 1}};
};

TEST_F(SimWallPip, PresetOpensSourceFillsCloseEnds) {
  send(block.buttonWrite(0x63, 3 * 16 + 2));  // bottom-right, 30 %
  send(block.buttonWrite(0x61, 0x0E));
  ASSERT_EQ(sim.wall().windows().size(), 1u);
  // Geometry is on a 0 to 1000 scale of the block: a 30 % window is 300 wide, and bottom-right
  // puts its left and top at 1000 − 300 = 700.
  const PipWindow& w = sim.wall().windows().front();
  EXPECT_EQ(w.block, (Selection{0, 0, 1, 1}));
  EXPECT_EQ(w.width, 300);
  EXPECT_EQ(w.left, 700);
  EXPECT_EQ(w.top, 700);
  EXPECT_EQ(w.inputCode, 0x0E);
  // Inc/dec of code 0x6D closes the window.
  send(block.buttonIncDec(0x6D, 0));
  EXPECT_TRUE(sim.wall().windows().empty());
}

TEST_F(SimWallPip, PipButtonOpensAndValuesNeedAWindow) {
  // Position and size on units without a window: nothing drawn.
  for (std::uint8_t code : {std::uint8_t{0x65}, std::uint8_t{0x66}, std::uint8_t{0x67}, std::uint8_t{0x68}}) {
    const auto out = sim.feed(kWallDevice, block.buttonWrite(code, 50));
    EXPECT_TRUE(sim.wall().windows().empty()) << int(code);
    ASSERT_FALSE(out.log.empty());
    EXPECT_NE(out.log.at(0).find("no window open there"), std::string::npos) << out.log.at(0);
  }
  // Button 0x60 opens a window on the block with default geometry: 300 wide, left at 700.
  send(block.buttonIncDec(0x60, 1));
  ASSERT_EQ(sim.wall().windows().size(), 1u);
  const PipWindow& w = sim.wall().windows().front();
  EXPECT_EQ(w.block, (Selection{0, 0, 1, 1}));
  EXPECT_EQ(w.width, 300);
  EXPECT_EQ(w.left, 700);
  send(block.buttonIncDec(0x60, 1));  // again: the same window stays
  ASSERT_EQ(sim.wall().windows().size(), 1u);
  EXPECT_EQ(sim.wall().windows().front().left, 700);
  // A unit inside the window's block reaches it.
  send(WallFrames(0, Selection::unit(1, 1)).buttonWrite(0x65, 0));
  // Position 0 moves the same window to the block's left edge; no second window is opened.
  EXPECT_EQ(sim.wall().windows().front().left, 0);
  EXPECT_EQ(sim.wall().windows().size(), 1u);
}

TEST_F(SimWallPip, NewWindowClosesTheOneItOverlaps) {
  // The second preset's block, 1,1 to 2,2, overlaps the first at unit 1,1, so the first window
  // closes and only the new one remains.
  send(block.buttonWrite(0x63, 0x09));
  send(WallFrames(0, Selection{1, 1, 2, 2}).buttonWrite(0x63, 0x49));
  ASSERT_EQ(sim.wall().windows().size(), 1u);
  EXPECT_EQ(sim.wall().windows().front().block, (Selection{1, 1, 2, 2}));
}

TEST_F(SimWallPip, RoamingFramesMoveAndResize) {
  send(block.buttonWrite(0x63, 0x01));  // top-left, 20 %
  // Code 0x70 moves the window and 0x71 resizes it. The results are read through the reference w,
  // so the window must be changed in place, not replaced.
  send(Bytes{0xF0, 0xB3, 0x11, 0x22, 0x70, 50, 100, 0xA0});
  const PipWindow& w = sim.wall().windows().front();
  EXPECT_EQ(w.left, 400);
  EXPECT_EQ(w.top, 800);
  send(Bytes{0xF0, 0xB3, 0x11, 0x22, 0x71, 100, 50, 0xA0});
  EXPECT_EQ(w.width, 600);
  EXPECT_EQ(w.height, 100);
  // The four-byte block of the 9-byte format.
  sim.wall().setCmdForm(2);
  send(Bytes{0xF0, 0xB3, 0x01, 0x01, 0x02, 0x02, 0x70, 0, 0, 0xA0});
  EXPECT_EQ(w.left, 0);
  // This frame reaches no open window, so it is only logged.
  const auto out = sim.feed(kWallDevice, Bytes{0xF0, 0xB3, 0x33, 0x44, 0x70, 1, 1, 0xA0});
  EXPECT_NE(out.log.at(0).find("no window"), std::string::npos);
}

TEST(SimWallPlans, SaveThenRecallRestoresTheSources) {
  // The program's own mode frames, in every layout and with both classes.
  for (int cmdForm : {0, 1, 2}) {
    for (bool dahlia : {false, true}) {
      SCOPED_TRACE("CmdForm " + std::to_string(cmdForm) + (dahlia ? " B1" : " B0"));
      SimSystem sim{2, 2, cmdForm};
      WallFrames all(cmdForm, Selection{0, 0, 1, 1});
      sim.feed(kWallDevice, all.buttonIncDec(0x30, 0x0C));
      // Saves mode 2 while the whole 2 × 2 wall shows input 0x0C, then changes the input so the
      // recall has something to restore.
      sim.feed(kWallDevice, planModeFrame(cmdForm, dahlia, kSaveModeCode, 2));
      sim.feed(kWallDevice, all.buttonIncDec(0x30, 0x00));
      EXPECT_EQ(sim.wall().unit(1, 1).inputCode, 0x00);
      const auto recall = sim.feed(kWallDevice, planModeFrame(cmdForm, dahlia, kRecallModeCode, 2));
      EXPECT_EQ(sim.wall().unit(1, 1).inputCode, 0x0C);
      // A recall sent with 2 is reported as mode 3, both in the wall state and in the log.
      EXPECT_EQ(sim.wall().lastRecalledMode(), 3);
      ASSERT_FALSE(recall.log.empty());
      EXPECT_NE(recall.log.at(0).find("mode 3 recalled"), std::string::npos) << recall.log.at(0);
      // Mode 8 was never saved: the recall is logged and the inputs stay as they were.
      const auto never = sim.feed(kWallDevice, planModeFrame(cmdForm, dahlia, kRecallModeCode, 8));
      ASSERT_FALSE(never.log.empty());
      EXPECT_NE(never.log.at(0).find("never saved"), std::string::npos);
      EXPECT_EQ(sim.wall().unit(1, 1).inputCode, 0x0C);
    }
  }
}

TEST(SimWallPlans, RecallNoticeBytes) {
  // The notice carries the mode number as a raw byte between the text and the final dot.
  EXPECT_EQ(recallNotice(2), (Bytes{0xFA, 0xF5, 'R', 'e', 'c', 'a', 'l', 'l', 2, '.'}));
}

TEST(SimWallTestPattern, PatternIsAValueWrite) {
  // Code 0xB1 is a plain value write whose value is stored as the unit's test pattern.
  SimSystem sim{1, 1, 0};
  sim.feed(kWallDevice, WallFrames(0, Selection::unit(0, 0)).buttonWrite(0xB1, 4));
  EXPECT_EQ(sim.wall().unit(0, 0).testPattern, 4);
}

}  // namespace
}  // namespace wall::sim

namespace wall::sim {
namespace {

// Window frames with values no dialog sends (a 16-bit position, a size after
// a far position): the window stays within its block, at least 10 wide.
TEST(SimWallWindows, OutOfRangeValuesKeepTheWindowInsideItsBlock) {
  // Form 1 frames to unit 0,0: codes 0x67 and 0x68 carry a small size, and 0x65 and 0x66 carry the
  // largest 16-bit position, far past the block.
  const Bytes size{0xFB, 0xB1, 0x11, 0x11, 0x67, 0x0A, 0x00, 0xAE};
  const Bytes position{0xFB, 0xB1, 0x11, 0x11, 0x65, 0xFF, 0xFF, 0xAE};
  const Bytes vSize{0xFB, 0xB1, 0x11, 0x11, 0x68, 0x0A, 0x00, 0xAE};
  const Bytes vPosition{0xFB, 0xB1, 0x11, 0x11, 0x66, 0xFF, 0xFF, 0xAE};
  // Three orders: size before position, position before size, and vertical before horizontal. In
  // each, the window must end inside the block and at least 10 each way.
  for (const auto& frames : std::vector<std::vector<Bytes>>{{size, position, size, position},
                                                            {position, size, position, size},
                                                            {vSize, vPosition, vSize, vPosition, size, position}}) {
    SimSystem sim{2, 2, 1};
    // Opens the window first, because position and size frames need one.
    sim.feed(kWallDevice, Bytes{0xFB, 0xB0, 0x11, 0x11, 0x60, 0x01, 0x00, 0xAE});  // "画 中 画"
    for (const Bytes& f : frames) sim.feed(kWallDevice, f);
    ASSERT_EQ(sim.wall().windows().size(), 1u);
    const PipWindow& w = sim.wall().windows().front();
    EXPECT_GE(w.left, 0);
    EXPECT_GE(w.top, 0);
    EXPECT_GE(w.width, 10);
    EXPECT_GE(w.height, 10);
    EXPECT_LE(w.left + w.width, 1000);
    EXPECT_LE(w.top + w.height, 1000);
  }
}

}  // namespace
}  // namespace wall::sim

namespace wall::sim {
namespace {

// Addressing against the simulated wall: the generic frames and the
// random-code procedure, built by the program's own frame builders.
TEST(SimWallAddressing, RandomCodeProcedureAddressesTheUnitShowingTheCode) {
  SimSystem sim{3, 4, 0};
  // Gives the wall its 3 × 4 size, then has every unit show 1000 plus its index, row × 4 + column.
  sim.feed(kWallDevice, idSetWallSize(3, 4));
  sim.feed(kWallDevice, idSetGenerate(1000));
  // Unit (1, 2) is index 6: it shows 1006.
  ASSERT_EQ(sim.wall().unit(1, 2).shownCode, std::optional<std::uint16_t>(1006));
  // Assigning by shown code addresses only the unit showing it, here horizontal 3 and vertical 2;
  // other units keep address 0.
  sim.feed(kWallDevice, idSetAssign(1006, 3, 2));
  EXPECT_EQ(sim.wall().unit(1, 2).hAddress, 3);
  EXPECT_EQ(sim.wall().unit(1, 2).vAddress, 2);
  EXPECT_EQ(sim.wall().unit(0, 0).hAddress, 0);
  sim.feed(kWallDevice, idSetAssign(4242, 1, 1));  // nobody shows it
  EXPECT_EQ(sim.wall().unit(0, 0).hAddress, 0);
  // Closing the procedure hides every shown code.
  sim.feed(kWallDevice, idSetClose());
  EXPECT_FALSE(sim.wall().unit(1, 2).shownCode.has_value());

  // The plain address frames must set both addresses on a one-unit wall in forms 0 to 2.
  for (int format : {0, 1, 2}) {
    SimSystem one{1, 1, format};
    one.feed(kWallDevice, addressFrame(format, kVerticalAddressCode, 7));
    one.feed(kWallDevice, addressFrame(format, kHorizontalAddressCode, 9));
    EXPECT_EQ(one.wall().unit(0, 0).vAddress, 7) << format;
    EXPECT_EQ(one.wall().unit(0, 0).hAddress, 9) << format;
  }
}

TEST(SimWallAddressing, FreeSplicingValuesLandOnTheUnit) {
  SimSystem sim{2, 2, 0};
  // Builds the program's free-splicing plan for unit 0,1; its send steps are played on the wall
  // line before the splice switch is turned on.
  const SplicePlan plan = applySplice({"3000", "1500", "1000", "500", "1000", "500"}, 0, Selection::unit(0, 1));
  for (const Step& step : plan.script.steps()) {
    if (const auto* send = std::get_if<SendStep>(&step)) sim.feed(kWallDevice, send->bytes);
  }
  sim.feed(kWallDevice, WallFrames(0, Selection::unit(0, 1)).buttonWrite(kSpliceSwitchCode, 1));
  const UnitState& u = sim.wall().unit(0, 1);
  // Both the horizontal start and the vertical size land as 33 on unit 0,1, and unit 0,0 gets no
  // splice switch value.
  EXPECT_EQ(u.values.at(kSpliceHStartCode), 33u);
  EXPECT_EQ(u.values.at(kSpliceVSizeCode), 33u);
  EXPECT_EQ(u.values.at(kSpliceSwitchCode), 1u);
  EXPECT_EQ(sim.wall().unit(0, 0).values.count(kSpliceSwitchCode), 0u);
}

}  // namespace
}  // namespace wall::sim
