// The simulated installation's memory as text: what a demo keeps beside the
// settings file comes back whole, and a damaged or foreign file is refused
// as a whole (the demo then starts fresh) rather than half read.

#include <gtest/gtest.h>

#include "core/link/wall_frames.h"
#include "sim/sim_memory_text.h"
#include "sim/sim_system.h"

namespace wall::sim {
namespace {

SimSystem::Memory busyMemory() {
  SimSystem sim(3, 3, 0);
  const WallFrames all(0, Selection{0, 0, 2, 2});
  for (const Bytes& b : {all.buttonIncDecAll(0x10, 1), WallFrames(0, Selection::unit(2, 1)).buttonIncDec(0x30, 0x0F),
                         WallFrames(0, Selection::unit(0, 2)).buttonWrite(0x40, 77),
                         WallFrames(0, Selection::unit(1, 1)).buttonWriteRGB(0x12, 0xA0, 0xFF),
                         WallFrames(0, Selection{1, 1, 2, 2}).buttonWrite(0x63, 3 * 16 + 5),
                         Bytes{0xFB, 0xB0, 0x11, 0xFF, 0xC9, 0x04, 0xAE}, Bytes{0xFF, 0x01, 0x03, 0x04, 0x02, 0xAA}}) {
    sim.feed(kWallDevice, b);
  }
  return sim.memory();
}

TEST(SimMemoryText, AMemoryComesBackWhole) {
  const SimSystem::Memory before = busyMemory();
  ASSERT_FALSE(before.wall.units.empty());
  ASSERT_EQ(before.wall.windows.size(), 1u);
  ASSERT_EQ(before.wall.saved.count(4), 1u);
  ASSERT_FALSE(before.routes[static_cast<std::size_t>(kindIndex(MatrixKind::VGA))].empty());

  const auto parsed = parseMemoryText(memoryText(before));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, before);

  // Restored into a fresh installation it is the same processor again.
  SimSystem after(3, 3, 0);
  after.restore(*parsed);
  EXPECT_EQ(after.memory(), before);
  EXPECT_TRUE(after.wall().unit(2, 2).power);
  EXPECT_EQ(after.wall().unit(2, 1).inputCode, 0x0F);
}

TEST(SimMemoryText, AFreshInstallationsMemoryIsEmptyText) {
  const SimSystem fresh(2, 2, 0);
  const auto parsed = parseMemoryText(memoryText(fresh.memory()));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(*parsed, fresh.memory());
}

TEST(SimMemoryText, DamagedOrForeignTextIsRefusedWhole) {
  const std::string good = memoryText(busyMemory());
  const std::string cases[] = {
      "",
      "[SETTING]\nRow=2\n",                          // a settings file, not a memory
      "wall-demo-memory 2\n",                        // a later format
      good + "unit 1 1 1\n",                         // a line cut short
      good + "unit 40 1 1 12 0 -1 0 0 - -\n",        // beyond the largest wall
      good + "unit 1 1 1 12 0 -1 0 0 GGGGGG -\n",    // not a colour
      good + "unit 1 1 1 12 0 -1 0 0 - 300=5\n",     // not a code
      good + "route 9 1 1\n",                        // no such matrix
      good + "sparkle 1 2 3\n",                      // an unknown line
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(text.size() > 40 ? text.size() - 40 : 0));
    EXPECT_FALSE(parseMemoryText(text).has_value());
  }
}

}  // namespace
}  // namespace wall::sim
