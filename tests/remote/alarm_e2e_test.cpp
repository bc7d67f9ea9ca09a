// Alarms end to end, as a room controller raises and clears them: `wallctl
// serve` on the wall port, the simulated wall (`wallctl sim`) at its far
// end, every command a line of the line protocol. After each step the
// simulated wall itself is asked what its units show (a read-back of their
// sources over the wall port), not the program's own belief.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "line_against_sim.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;

class AlarmAgainstSim : public LineAgainstSim {
 protected:
  // Fire: HDMI on the top row, the most urgent; Door: AV on the bottom row.
  void SetUp() override {
    start("[Alarm1]\nName=Fire\nPriority=1\nSource=HDMI\nUnits=1,1,1,2\nHold=0\n"
          "[Alarm2]\nName=Door\nPriority=5\nSource=AV\nUnits=2,1,2,2\nHold=0\n");
  }
};

TEST_F(AlarmAgainstSim, ARoomControllerRaisesAndClearsAlarmsAndTheWallFollows) {
  ok("switch all HDMI");
  const int hdmi = sourceAt("1,1");
  ok("switch all AV");
  const int av = sourceAt("1,1");
  ok("switch all VGA");
  const int vga = sourceAt("1,1");
  ASSERT_NE(vga, -1);
  ASSERT_NE(vga, hdmi);
  ASSERT_NE(vga, av);

  // Raised: the top row shows HDMI; the operator then takes unit 1,2.
  ok("alarm raise Fire");
  EXPECT_EQ(wall(), (std::vector<int>{hdmi, hdmi, vga, vga}));
  ok("switch 1,2 AV");
  ok("alarm clear Fire");
  EXPECT_EQ(wall(), (std::vector<int>{vga, av, vga, vga})) << "1,2 keeps the operator's AV";

  // Two priorities: Door waits behind Fire and goes up when Fire is cleared.
  ok("switch all VGA");
  ok("alarm raise Fire");
  ok("alarm raise Door");
  EXPECT_EQ(wall(), (std::vector<int>{hdmi, hdmi, vga, vga})) << "Door waits";
  ok("alarm clear Fire");
  EXPECT_EQ(wall(), (std::vector<int>{vga, vga, av, av}));
  ok("alarm clear Door");
  EXPECT_EQ(wall(), (std::vector<int>{vga, vga, vga, vga}));
}

}  // namespace
}  // namespace wall::test
