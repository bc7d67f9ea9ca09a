// One running wall: the same request means the same thing through wallctl,
// the API and the line protocol; what the service says is current is what
// reached the wall; wallctl, while the service owns the wall, has its
// commands carried out there instead of writing the file behind its back.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "../cli/run_wallctl.h"
#include "serve_fixture.h"

namespace wall::test {
namespace {

QJsonObject unitAt(const QJsonObject& wall, int row, int col) {
  for (const QJsonValue& u : wall["units"].toArray()) {
    if (u["row"].toInt() == row && u["col"].toInt() == col) return u.toObject();
  }
  return {};
}

std::vector<std::string> split(const std::string& words) {
  std::vector<std::string> out;
  std::string w;
  bool quoted = false;
  for (char c : words) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted) {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) out.push_back(w);
  return out;
}

// One request in the three syntaxes.
struct Request {
  std::string words;  // wallctl's and the line protocol's
  QByteArray method;
  QString path;
  QJsonObject body;
  bool ok;  // accepted, or refused by every front end
};

const std::vector<Request>& requests() {
  static const std::vector<Request> list = {
      {"switch 1,1,2,2 HDMI --input 3", "POST", "/api/v1/switch",
       {{"units", QJsonArray{1, 1, 2, 2}}, {"source", "HDMI"}, {"input", 3}}, true},
      {"switch 2,2 1", "POST", "/api/v1/switch", {{"units", QJsonArray{2, 2}}, {"source", 1}}, true},
      {"power off 1,2", "POST", "/api/v1/power", {{"units", QJsonArray{1, 2}}, {"on", false}}, true},
      {"plan-save 3", "POST", "/api/v1/plans/3/save", {}, true},
      {"plan-rename 3 Morning news", "POST", "/api/v1/plans/3/rename", {{"name", "Morning news"}}, true},
      {"switch all VGA", "POST", "/api/v1/switch", {{"units", "all"}, {"source", "VGA"}}, true},
      {"plan-recall 3", "POST", "/api/v1/plans/3/recall", {}, true},
      {"plan-recall 010", "POST", "/api/v1/plans/10/recall", {}, false},  // decimal ten, never saved
      {"timer-add plan \"2026-12-16 07:30:00\" --repeat week --plan 3", "POST", "/api/v1/timers",
       {{"command", "plan"}, {"at", "2026-12-16 07:30:00"}, {"repeat", "week"}, {"plan", 3}}, true},
      {"timer-add power-on \"2026-12-16 07:30:00\"", "POST", "/api/v1/timers",
       {{"command", "power-on"}, {"at", "2026-12-16 07:30:00"}}, true},
      {"pip-open 1,1 2 1", "POST", "/api/v1/windows/open", {{"units", QJsonArray{1, 1}}, {"size", 2}, {"position", 1}},
       true},
      {"plan-rename 4 bad\x01name", "POST", "/api/v1/plans/4/rename", {{"name", "bad\x01name"}}, false},
      {"tour-set Lobby 3:5 3:4", "PUT", "/api/v1/tours/Lobby", {{"steps", "3:5 3:4"}}, true},
      {"tour-set 4 3:6", "PUT", "/api/v1/tours/4", {{"steps", "3:6"}}, true},
      {"tour-set Night 3:2", "PUT", "/api/v1/tours/Night", {{"steps", "3:2"}}, false},  // under 3 s
      {"tour-set 17 3:5", "PUT", "/api/v1/tours/17", {{"steps", "3:5"}}, false},
      {"tour-delete 4", "DELETE", "/api/v1/tours/4", {}, true},
      {"tour-start Night", "POST", "/api/v1/tours/Night/start", {}, false},
      {"tour-pause", "POST", "/api/v1/tours/pause", {}, false},  // no tour runs
      {"tour-stop", "POST", "/api/v1/tours/stop", {}, true},
  };
  return list;
}

// What a wall shows, the views every front end reads.
QJsonObject state(Served& s) {
  QJsonObject o;
  for (const char* view : {"wall", "plans", "timers", "windows", "tours"}) {
    o.insert(view, s.http("GET", QStringLiteral("/api/v1/") + view).json);
  }
  return o;
}

TEST(OneWall, TheSameRequestsThroughEveryFrontEndLeaveTheSameWall) {
  TempDir apiDir, lineDir, wallctlDir;
  for (const TempDir* d : {&apiDir, &lineDir, &wallctlDir}) d->write("Setting.ini", "[SETTING]\nRow=3\nCol=3\n");
  Served api(apiDir), line(lineDir), owner(wallctlDir);
  ASSERT_TRUE(api.running() && line.running() && owner.running());
  LineClient client(line.tcpPort());
  ASSERT_TRUE(client.connected());

  for (const Request& r : requests()) {
    const HttpResult viaApi = api.http(r.method, r.path, QJsonDocument(r.body).toJson(QJsonDocument::Compact));
    EXPECT_EQ(viaApi.status < 300, r.ok) << r.words << ": " << viaApi.body.toStdString();

    // A room controller types the time without quotes: two words, one value.
    const QByteArray viaLine = client.ask(QByteArray::fromStdString(r.words).replace('"', ""));
    EXPECT_EQ(viaLine.startsWith("OK"), r.ok) << r.words << ": " << viaLine.toStdString();

    std::vector<std::string> args{"--settings", wallctlDir.file("Setting.ini")};
    for (const std::string& w : split(r.words)) args.push_back(w);
    const RunResult viaWallctl = runWallctl(args);
    EXPECT_EQ(viaWallctl.status == 0, r.ok) << r.words << ": " << viaWallctl.err;
    if (!r.ok) EXPECT_EQ(viaWallctl.status, 2) << r.words;
  }
  const QJsonObject expected = state(api);
  const QJsonObject byWallctl = state(owner);
  for (const QString& view : expected.keys()) {
    EXPECT_EQ(byWallctl[view], expected[view]) << "wallctl through the owner, " << view.toStdString();
  }
  const QJsonObject byLine = state(line);
  for (const QString& view : expected.keys()) {
    EXPECT_EQ(byLine[view], expected[view]) << "the line protocol, " << view.toStdString();
  }

  // What the views say is what was asked for.
  EXPECT_EQ(expected["plans"].toObject()["current"].toInt(), 3);
  const QJsonObject wall = expected["wall"].toObject();
  EXPECT_EQ(unitAt(wall, 1, 2)["power"], QJsonValue(false));
  const QJsonArray timers = expected["timers"].toObject()["entries"].toArray();
  ASSERT_EQ(timers.size(), 2);
  EXPECT_EQ(timers[0].toObject()["plan"].toInt(), 3) << "a plan entry's plan is counted from 1 once";
  EXPECT_EQ(timers[0].toObject()["day"].toInt(), 3) << "without a day, the date's own weekday";
  EXPECT_EQ(timers[1].toObject()["units"].toArray(), (QJsonArray{1, 1, 3, 3})) << "without units, the whole wall";
  const QJsonArray tours = expected["tours"].toObject()["tours"].toArray();
  ASSERT_EQ(tours.size(), 1);
  EXPECT_EQ(tours[0].toObject()["name"].toString(), "Lobby");
  EXPECT_EQ(tours[0].toObject()["steps"].toArray().size(), 2);
}

// A tour runs in the program that owns the wall, on its own clock: defined
// with wallctl (carried out by the owner), started through the line
// protocol, seen by wallctl, stopped by an operator's recall.
TEST(OneWall, ATourRunsInTheServiceWhicheverFrontEndStartedIt) {
  TempDir dir;
  dir.write("Setting.ini", "[SETTING]\nRow=1\nCol=2\nMatrixToScreenTime=1\n");
  Served served(dir);
  ASSERT_TRUE(served.running());
  const std::string settings = dir.file("Setting.ini");
  ASSERT_EQ(served.post("/api/v1/plans/1/save", {}).status, 200);
  ASSERT_EQ(served.post("/api/v1/plans/2/save", {}).status, 200);
  const RunResult set = runWallctl({"--settings", settings, "tour", "set", "Lobby", "1:3", "2:60"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_NE(set.out.find("tour 1"), std::string::npos) << set.out;

  LineClient client(served.tcpPort());
  ASSERT_TRUE(client.connected());
  const QByteArray started = client.ask("tour-start Lobby");
  ASSERT_TRUE(started.startsWith("OK")) << started.toStdString();
  const RunResult list = runWallctl({"--settings", settings, "tour", "list"});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("* 1 Lobby 1:3 2:60"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("running: tour 1 Lobby"), std::string::npos) << list.out;

  // Plan 2 follows plan 1 once its 3 s are over, and is the plan on the wall
  // (for a minute: time enough to look).
  LineClient watcher(served.tcpPort());
  ASSERT_TRUE(watcher.ask("watch").startsWith("OK"));
  bool second = false;
  while (!second) {
    const QByteArray line = watcher.next();
    if (line.isEmpty()) break;  // no event within the bound
    second = line.startsWith("EVENT ") && line.contains(R"("event":"tour")") && line.contains(R"("step":2)") &&
             line.contains(R"("shown":true)");
  }
  ASSERT_TRUE(second) << "step 2 was not shown";
  auto running = [&] { return QJsonValue(served.http("GET", "/api/v1/tours").json["running"]); };
  EXPECT_EQ(running()["step"].toInt(), 2);
  EXPECT_EQ(served.http("GET", "/api/v1/plans").json["current"].toInt(), 2);

  // The operator's own recall takes the wall back.
  const QByteArray recall = client.ask("plan-recall 1");
  ASSERT_TRUE(recall.startsWith("OK")) << recall.toStdString();
  EXPECT_TRUE(running().isNull());
  EXPECT_EQ(served.http("GET", "/api/v1/plans").json["current"].toInt(), 1);
  const RunResult after = runWallctl({"--settings", settings, "tour", "list"});
  EXPECT_NE(after.out.find("no tour runs"), std::string::npos) << after.out;
  // And wallctl alone cannot run a tour: no program would keep it going.
  ASSERT_EQ(served.stop(), 0);
  const RunResult alone = runWallctl({"--settings", settings, "tour", "start", "Lobby"});
  EXPECT_EQ(alone.status, 2);
  EXPECT_NE(alone.err.find("no program runs this wall"), std::string::npos) << alone.err;
  // It can define them, in the file, for the next program.
  const RunResult night = runWallctl({"--settings", settings, "tour", "set", "Night", "2:5"});
  ASSERT_EQ(night.status, 0) << night.err;
  const RunResult shown = runWallctl({"--settings", settings, "tour", "show", "Night"});
  EXPECT_EQ(shown.out, "tour 2 Night\n  step 1: plan 2, 5 s\n") << shown.err;
  EXPECT_NE(dir.read("Setting.ini").find("[Tour2]"), std::string::npos);
}

TEST(OneWall, WallctlWhileTheServiceOwnsTheWallWritesNothingBehindItsBack) {
  TempDir dir;
  dir.write("Setting.ini", "[SETTING]\nRow=2\nCol=2\n");
  Served served(dir);
  ASSERT_TRUE(served.running());
  const std::string settings = dir.file("Setting.ini");
  // Carried out by the service: its timer table has the entry at once, and
  // its next add takes the next slot instead of overwriting this one.
  const RunResult add = runWallctl({"--settings", settings, "timer-add", "power-off", "2026-12-16 22:00:00"});
  ASSERT_EQ(add.status, 0) << add.err;
  EXPECT_NE(add.out.find("slot 0"), std::string::npos) << add.out;
  const HttpResult second =
      served.post("/api/v1/timers", {{"command", "power-on"}, {"at", "2026-12-16 07:30:00"}, {"repeat", "day"}});
  ASSERT_EQ(second.status, 201) << second.body.toStdString();
  EXPECT_EQ(second.json["slot"].toInt(), 1);
  EXPECT_EQ(second.json["entries"].toArray().size(), 2);

  // A command the owner does not carry out is refused, not saved under it.
  const std::string before = dir.read("Setting.ini");
  const RunResult set = runWallctl({"--settings", settings, "settings", "set", "SETTING", "Caption", "Behind"});
  EXPECT_EQ(set.status, 2) << set.err;
  EXPECT_NE(set.err.find("owns the wall"), std::string::npos) << set.err;
  EXPECT_EQ(dir.read("Setting.ini").find("Behind"), std::string::npos);

  // wallctl power exists, and reaches the owner's state.
  const RunResult off = runWallctl({"--settings", settings, "power", "off", "all"});
  ASSERT_EQ(off.status, 0) << off.err;
  EXPECT_EQ(unitAt(served.http("GET", "/api/v1/wall").json, 2, 2)["power"], QJsonValue(false));
  (void)before;
}

TEST(OneWall, AClosedWallPortChangesNothingAndSaysSo) {
  TempDir dir;
  dir.write("Setting.ini", "[SETTING]\nRow=2\nCol=2\n");
  {
    // Plan 2 saved on a working (simulated) wall.
    Served demo(dir);
    ASSERT_TRUE(demo.running());
    ASSERT_EQ(demo.post("/api/v1/plans/2/save", {}).status, 200);
    ASSERT_EQ(demo.post("/api/v1/plans/1/save", {}).status, 200);
    ASSERT_EQ(demo.stop(), 0);
  }
  // The same wall on a port that does not open.
  std::string text = dir.read("Setting.ini");
  text += "\n[YbCommDevice1 Com Set]\nDevice=" + dir.file("no-such-port") + "\n";
  dir.write("Setting.ini", text);
  Served closed(dir, {}, false);
  ASSERT_TRUE(closed.running());
  const QJsonObject before = state(closed);
  ASSERT_EQ(before["plans"].toObject()["current"].toInt(), 1);
  struct Case {
    QString path;
    QJsonObject body;
    int status;
  } cases[] = {
      {"/api/v1/plans/2/recall", {}, 503},  // saved, but the frames were dropped
      {"/api/v1/plans/5/recall", {}, 409},  // never saved: refused before sending
      {"/api/v1/plans/4/save", {}, 503},    // the processor never stored it
      {"/api/v1/switch", {{"units", "all"}, {"source", "HDMI"}}, 503},
      {"/api/v1/power", {{"units", "all"}, {"on", false}}, 503},
      {"/api/v1/windows/open", {{"units", QJsonArray{1, 1}}, {"size", 1}, {"position", 0}}, 503},
  };
  for (const Case& c : cases) {
    const HttpResult r = closed.post(c.path, c.body);
    EXPECT_EQ(r.status, c.status) << c.path.toStdString() << ": " << r.body.toStdString();
    EXPECT_FALSE(r.json["error"].toString().isEmpty()) << c.path.toStdString();
  }
  const QJsonObject after = state(closed);
  for (const QString& view : before.keys()) {
    EXPECT_EQ(after[view], before[view]) << view.toStdString() << " changed by requests that never reached the wall";
  }
  // A later recall of plan 4 is refused: it was never stored.
  EXPECT_EQ(closed.post("/api/v1/plans/4/recall", {}).status, 409);
}

}  // namespace
}  // namespace wall::test
