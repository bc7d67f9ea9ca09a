// wallctl alarm: defined in the settings file when no program owns the
// wall, raised and cleared by the program that does (wallctl serve), whose
// raised alarms `alarm list` then shows.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "../cli/run_wallctl.h"
#include "serve_fixture.h"

namespace wall::test {
namespace {

TEST(WallctlAlarms, DefinedOnTheFileRaisedAndClearedThroughTheOwner) {
  TempDir dir;
  const std::string settings = dir.file("Setting.ini");
  auto wallctl = [&](std::vector<std::string> words) {
    words.insert(words.begin(), {"--settings", settings, "alarm"});
    return runWallctl(words);
  };
  RunResult r = wallctl({"set", "Fire", "1", "--source", "DVI", "--units", "1,1,2,2"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = wallctl({"set", "Door", "5", "--plan", "2", "--hold", "90"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(wallctl({"set", "Bad", "10", "--plan", "1"}).status, 2) << "priority 1..9";
  r = wallctl({"list"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "  1 Fire priority 1: DVI on 1,1,2,2, until cleared\n"
            "  2 Door priority 5: plan 2, holds 90 s\n"
            "no alarm is raised\n");
  // Raising needs the program that runs the wall.
  r = wallctl({"raise", "Fire"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no program runs this wall"), std::string::npos) << r.err;

  Served served(dir);
  ASSERT_TRUE(served.running());
  r = wallctl({"raise", "Fire"});
  ASSERT_EQ(r.status, 0) << r.err;
  const QJsonArray units = served.http("GET", "/api/v1/wall").json["units"].toArray();
  EXPECT_EQ(units[0].toObject()["source"].toString(), "DVI");
  r = wallctl({"show", "Fire"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("raised: up"), std::string::npos) << r.out;
  r = wallctl({"list"});
  EXPECT_NE(r.out.find("! 1 Fire priority 1: DVI on 1,1,2,2, until cleared [up]"), std::string::npos) << r.out;
  r = wallctl({"clear", "Fire"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(served.http("GET", "/api/v1/alarms").json["raised"].toArray().isEmpty());
  // Defined through the owner too, and deleted.
  ASSERT_EQ(wallctl({"delete", "Door"}).status, 0);
  EXPECT_EQ(served.http("GET", "/api/v1/alarms").json["count"].toInt(), 1);
}

}  // namespace
}  // namespace wall::test
