/*
 * Checks the frames that the wall power scripts produce for each layout number, running a script
 * through VirtualRunner where timing matters. powerOnScript takes a layout, a Selection and a
 * pause: with no pause it sends one frame for the whole rectangle, and with a pause it sends one
 * frame per unit, each followed by the pause. powerOffScript and startupPowerOnScript send one
 * frame in every case shown.
 */
#include "core/schedule/wall_power.h"

#include <gtest/gtest.h>

#include "core/link/virtual_runner.h"

namespace wall {
namespace {

// Renders the timeline of a fresh VirtualRunner run as text, so one string holds both times and
// bytes.
std::string timeline(const Script& s) { return timelineText(VirtualRunner().run(s)); }

TEST(PowerOn, NoPauseSendsOneFrameForTheRectangle) {
  // Layouts 0 and 3 give the same seven bytes, layout 1 adds one more zero byte before the last,
  // and layout 2 spends four bytes on the rectangle where the others spend two.
  EXPECT_EQ(powerOnScript(0, Selection{0, 0, 1, 1}, 0).toText(), "send 1 FB B0 11 22 10 01 AE\n");
  EXPECT_EQ(powerOnScript(1, Selection{0, 0, 1, 1}, 0).toText(), "send 1 FB B0 11 22 10 01 00 AE\n");
  EXPECT_EQ(powerOnScript(2, Selection{0, 0, 1, 1}, 0).toText(), "send 1 FB B0 01 01 02 02 10 01 AE\n");
  EXPECT_EQ(powerOnScript(3, Selection{0, 0, 1, 1}, 0).toText(), "send 1 FB B0 11 22 10 01 AE\n");
}

TEST(PowerOn, SequencedUnitByUnitWithPauseAfterEach) {
  // A pause of 10 becomes 100 ms: the four units of Selection{0, 0, 1, 1} go out at 0, 100, 200
  // and 300 ms.
  const Timeline t = VirtualRunner().run(powerOnScript(0, Selection{0, 0, 1, 1}, 10));
  ASSERT_EQ(t.sends.size(), 4u);
  const long long at[] = {0, 100, 200, 300};
  const char* frames[] = {"FB B0 11 11 10 01 AE", "FB B0 12 12 10 01 AE", "FB B0 21 21 10 01 AE",
                          "FB B0 22 22 10 01 AE"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(t.sends[i].atMs, at[i]);
    EXPECT_EQ(hexText(t.sends[i].bytes), frames[i]);
  }
  EXPECT_EQ(t.endMs, 400);  // the pause after the last unit too
}

TEST(PowerOn, SingleUnitNineBytes) {
  EXPECT_EQ(powerOnScript(2, Selection::unit(2, 3), 0).toText(), "send 1 FB B0 03 04 03 04 10 01 AE\n");
  // A pause of 5 shows in the script text as pause 50, after the only frame.
  EXPECT_EQ(powerOnScript(2, Selection::unit(2, 3), 5).toText(),
            "send 1 FB B0 03 04 03 04 10 01 AE\npause 50\n");
}

TEST(PowerOn, NegativePauseIsOneFrame) {
  // A negative pause acts like zero.
  EXPECT_EQ(powerOnScript(0, Selection{0, 0, 1, 1}, -3).toText(), "send 1 FB B0 11 22 10 01 AE\n");
}

TEST(PowerOn, SixtyFourUnitsTakeSixtyFourPauses) {
  const Timeline t = VirtualRunner().run(powerOnScript(0, Selection{0, 0, 7, 7}, 100));
  EXPECT_EQ(t.sends.size(), 64u);
  // 64 units with 1000 ms after each: 64 × 1000 = 64000.
  EXPECT_EQ(t.endMs, 64'000);
  EXPECT_EQ(hexText(t.sends.back().bytes), "FB B0 88 88 10 01 AE");
}

TEST(PowerOff, OneFrameEveryLayout) {
  EXPECT_EQ(powerOffScript(0, Selection{0, 0, 1, 1}).toText(), "send 1 FB B0 11 22 10 00 AE\n");
  EXPECT_EQ(powerOffScript(1, Selection{0, 0, 1, 1}).toText(), "send 1 FB B0 11 22 10 00 00 AE\n");
  EXPECT_EQ(powerOffScript(2, Selection{1, 0, 2, 1}).toText(), "send 1 FB B0 02 01 03 02 10 00 AE\n");
}

TEST(StartupPowerOn, AllUnits) {
  EXPECT_EQ(startupPowerOnScript(0).toText(), "send 1 FB B0 00 00 10 01 AE\n");
  EXPECT_EQ(timeline(startupPowerOnScript(2)), "0 1 FB B0 00 00 00 00 10 01 AE\n");
}

}  // namespace
}  // namespace wall
