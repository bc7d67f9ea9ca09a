// A tour and an alarm end to end, as a room controller drives them: `wallctl serve` on the
// wall port, the simulated wall (`wallctl sim`) at its far end, every
// command a line of the line protocol. After each step the simulated wall
// itself is asked what it shows (its decoded recall and a read-back of the
// units' sources), not the program's own belief.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "line_against_sim.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;

class TourAgainstSim : public LineAgainstSim {
 protected:
  // Fire: AV on the top row.
  void SetUp() override { start("[Alarm1]\nName=Fire\nPriority=1\nSource=AV\nUnits=1,1,1,2\nHold=0\n"); }
};

TEST_F(TourAgainstSim, ARoomControllerRunsATourAndAnAlarmAndTheWallFollowsEachStep) {
  ok("switch all AV");
  const int av = sourceAt("1,1");
  // Plan 1: every unit on VGA; plan 2: every unit on HDMI.
  ok("switch all VGA");
  ok("plan-save 1");
  ASSERT_TRUE(sim->waitForLine("mode 1 saved", 5s));
  const int vga = sourceAt("1,1");
  ok("switch all HDMI");
  ok("plan-save 2");
  ASSERT_TRUE(sim->waitForLine("mode 2 saved", 5s));
  const int hdmi = sourceAt("2,2");
  ASSERT_NE(vga, -1);
  ASSERT_NE(vga, hdmi);
  ASSERT_NE(av, vga);
  ASSERT_NE(av, hdmi);

  LineClient watcher(served->tcpPort());
  ASSERT_TRUE(watcher.ask("watch").startsWith("OK"));
  // The third step stays long enough for the alarm to come and go within it.
  ok("tour-set Lobby 1:3 2:3 1:60");
  ok("tour-start Lobby");

  // Each step: the tour says it went out, the wall decoded the recall, and
  // the units show the plan's source.
  auto nextShown = [&]() -> QJsonObject {
    for (int i = 0; i < 200; ++i) {
      const QByteArray line = watcher.next();
      if (line.isEmpty()) break;
      if (!line.startsWith("EVENT ")) continue;
      const QJsonObject e = QJsonDocument::fromJson(line.mid(6)).object();
      if (e["event"].toString() == "tour" && e["shown"].toBool()) return e;
    }
    return {};
  };
  const struct {
    int plan;
    int source;
  } expected[] = {{1, vga}, {2, hdmi}, {1, vga}};
  int step = 0;
  for (const auto& want : expected) {
    SCOPED_TRACE("step " + std::to_string(++step));
    const QJsonObject shown = nextShown();
    ASSERT_EQ(shown["plan"].toInt(), want.plan);
    ASSERT_TRUE(sim->waitForLine("mode " + std::to_string(want.plan) + " recalled", 5s));
    EXPECT_EQ(sourceAt("1,1"), want.source);
    EXPECT_EQ(sourceAt("2,2"), want.source);
  }

  // The fire panel: the alarm's AV on the top row, the tour held; the all
  // clear gives the top row back the tour's plan 1 and the tour goes on.
  const auto tourState = [&] {
    return QJsonDocument::fromJson(commands->ask("get tours").mid(3)).object()["running"].toObject()["state"].toString();
  };
  ok("alarm raise Fire");
  EXPECT_EQ(sourceAt("1,1"), av);
  EXPECT_EQ(sourceAt("1,2"), av);
  EXPECT_EQ(sourceAt("2,1"), vga) << "the alarm covers the top row only";
  EXPECT_EQ(tourState(), "paused");
  ok("alarm clear Fire");
  EXPECT_EQ(sourceAt("1,1"), vga);
  EXPECT_EQ(sourceAt("1,2"), vga);
  EXPECT_EQ(tourState(), "running");
  // The operator's own switch takes the wall back: the tour stops and says why.
  ok("switch 1,1 AV");
  const QByteArray state = commands->ask("get tours");
  EXPECT_NE(state.indexOf("\"running\":null"), -1) << state.toStdString();
  ok("tour-stop");

  // A daily stop at 20:00 from the room controller, listed with the tours.
  ok("tour-timer-add stop 2030-01-01 20:00:00 --repeat day");
  const QJsonObject tours = QJsonDocument::fromJson(commands->ask("get tours").mid(3)).object();
  ASSERT_EQ(tours["timers"].toArray().size(), 1);
  EXPECT_EQ(tours["timers"].toArray()[0].toObject()["at"].toString(), "2030-01-01 20:00:00");
  EXPECT_EQ(tours["timers"].toArray()[0].toObject()["action"].toString(), "stop");
}

}  // namespace
}  // namespace wall::test
