// Alarms end to end, as a room controller raises and clears them: `wallctl
// serve` on the wall port, the simulated wall (`wallctl sim`) at its far
// end, every command a line of the line protocol. After each step the
// simulated wall itself is asked what its units show (a read-back of their
// sources over the wall port), not the program's own belief.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "../e2e/child_process.h"
#include "serve_fixture.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;
using Args = std::vector<std::string>;

class AlarmAgainstSim : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = std::make_unique<ChildProcess>(WALLCTL_PATH, Args{"sim", "--link", link, "--cmd-form", "0"});
    ASSERT_TRUE(sim->waitForLine("sim: wall", 5s)) << "the simulated wall did not start";
    // Fire: HDMI on the top row, the most urgent; Door: AV on the bottom row.
    dir.write("Setting.ini", "[YbCommDevice1 Com Set]\nDevice=" + link +
                                 "\n[SETTING]\nRow=2\nCol=2\nCmdForm=0\nMatrixToScreenTime=1\n[Matrix]\nMatrix_Use=0\n"
                                 "[Alarm1]\nName=Fire\nPriority=1\nSource=HDMI\nUnits=1,1,1,2\nHold=0\n"
                                 "[Alarm2]\nName=Door\nPriority=5\nSource=AV\nUnits=2,1,2,2\nHold=0\n");
    served = std::make_unique<Served>(dir, Args{}, false);
    ASSERT_TRUE(served->running());
    commands = std::make_unique<LineClient>(served->tcpPort());
    ASSERT_TRUE(commands->connected());
  }

  void ok(const QByteArray& line) {
    const QByteArray reply = commands->ask(line);
    ASSERT_TRUE(reply.startsWith("OK")) << line.toStdString() << " -> " << reply.toStdString();
  }
  // The source code the simulated wall reports for a unit, read back over
  // the wall port (-1 when it did not answer).
  int sourceAt(const char* unit) {
    const QByteArray reply = commands->ask(QByteArray("read ") + unit + " 0x30");
    EXPECT_TRUE(reply.startsWith("OK ")) << reply.toStdString();
    return QJsonDocument::fromJson(reply.mid(3)).object()["value"].toInt(-1);
  }
  // The four units, row by row.
  std::vector<int> wall() { return {sourceAt("1,1"), sourceAt("1,2"), sourceAt("2,1"), sourceAt("2,2")}; }

  TempDir dir;
  std::string link = dir.file("wall");
  std::unique_ptr<ChildProcess> sim;
  std::unique_ptr<Served> served;
  std::unique_ptr<LineClient> commands;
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
