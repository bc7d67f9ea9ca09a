// The HTTP API end to end against `wallctl serve --demo`: what it shows,
// what it changes, and that a bad request changes nothing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QDateTime>
#include <QJsonDocument>

#include "serve_fixture.h"

namespace wall::test {
namespace {

// Finds a unit by its 1-based row and col. For a position not in the list it returns an empty
// object, whose members then read as undefined and fail the comparisons that use them.
QJsonObject unitAt(const QJsonObject& wall, int row, int col) {
  for (const QJsonValue& u : wall["units"].toArray()) {
    if (u["row"].toInt() == row && u["col"].toInt() == col) return u.toObject();
  }
  return {};
}

// A rectangle of units as [top, left, bottom, right], both corners included: units(1, 1, 2, 2) is
// the 2 by 2 block at the top left, as the switch test below checks unit by unit.
QJsonArray units(int t, int l, int b, int r) { return QJsonArray{t, l, b, r}; }

// dir is declared before served, so the service is started over an existing directory and, with
// members destroyed in reverse order, served goes before dir.
class ServeApi : public testing::Test {
 protected:
  TempDir dir;
  Served served{dir};
};

TEST_F(ServeApi, TheWallShowsEveryUnitAndFollowsASwitch) {
  ASSERT_TRUE(served.running());
  HttpResult wall = served.http("GET", "/api/v1/wall");
  ASSERT_EQ(wall.status, 200) << wall.body.toStdString();
  EXPECT_EQ(wall.contentType, "application/json");
  const int rows = wall.json["rows"].toInt();
  const int cols = wall.json["cols"].toInt();
  ASSERT_GE(rows, 2);
  ASSERT_GE(cols, 2);
  EXPECT_EQ(wall.json["units"].toArray().size(), rows * cols);

  // The source is given by name, with an input number beside it; the answer reports whether the
  // switch was applied and how many units were dropped.
  const HttpResult sw = served.post("/api/v1/switch", {{"units", units(1, 1, 2, 2)}, {"source", "HDMI"}, {"input", 3}});
  ASSERT_EQ(sw.status, 200) << sw.body.toStdString();
  EXPECT_TRUE(sw.json["applied"].toBool());
  EXPECT_EQ(sw.json["dropped"].toInt(), 0);

  wall = served.http("GET", "/api/v1/wall");
  // Every unit is checked: the four inside the rectangle must show HDMI and no unit outside it
  // may.
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const bool inside = r <= 2 && c <= 2;
      EXPECT_EQ(unitAt(wall.json, r, c)["source"].toString() == "HDMI", inside) << r << ":" << c;
    }
  }
}

TEST_F(ServeApi, PowerIsShownForTheUnitsItWasSentTo) {
  ASSERT_TRUE(served.running());
  ASSERT_EQ(served.post("/api/v1/power", {{"units", "all"}, {"on", true}}).status, 200);
  // Power goes on everywhere, then off for unit 2:2 alone; 1:1 must still show on, so the second
  // command touched only its own rectangle.
  ASSERT_EQ(served.post("/api/v1/power", {{"units", units(2, 2, 2, 2)}, {"on", false}}).status, 200);
  const QJsonObject wall = served.http("GET", "/api/v1/wall").json;
  EXPECT_EQ(unitAt(wall, 1, 1)["power"], QJsonValue(true));
  EXPECT_EQ(unitAt(wall, 2, 2)["power"], QJsonValue(false));
}

TEST_F(ServeApi, PlansAreSavedRenamedAndRecalled) {
  ASSERT_TRUE(served.running());
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "VGA"}}).status, 200);
  ASSERT_EQ(served.post("/api/v1/plans/2/save", {}).status, 200);
  const HttpResult renamed = served.post("/api/v1/plans/2/rename", {{"name", "Evening"}});
  ASSERT_EQ(renamed.status, 200) << renamed.body.toStdString();
  // plans is a 0-based array, so index 1 is plan 2, which must now carry both the new name and its
  // saved flag.
  const QJsonObject plan2 = renamed.json["plans"].toArray()[1].toObject();
  EXPECT_EQ(plan2["name"].toString(), "Evening");
  EXPECT_TRUE(plan2["saved"].toBool());

  // Moving the wall to HDMI first means VGA at 1:1 can only come from the recall, which must also
  // make plan 2 the current one.
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "HDMI"}}).status, 200);
  const HttpResult recall = served.post("/api/v1/plans/2/recall", {});
  ASSERT_EQ(recall.status, 200) << recall.body.toStdString();
  EXPECT_EQ(unitAt(served.http("GET", "/api/v1/wall").json, 1, 1)["source"].toString(), "VGA");
  EXPECT_EQ(served.http("GET", "/api/v1/plans").json["current"].toInt(), 2);

  // A plan number in range that was never saved is a conflict (409); one out of range is not found
  // (404).
  EXPECT_EQ(served.post("/api/v1/plans/3/recall", {}).status, 409);  // never saved
  EXPECT_EQ(served.post("/api/v1/plans/999/recall", {}).status, 404);
}

TEST_F(ServeApi, WindowsOpenAndClose) {
  ASSERT_TRUE(served.running());
  const HttpResult open = served.post("/api/v1/windows/open", {{"units", units(1, 1, 2, 2)}, {"size", 3}, {"position", 0}});
  ASSERT_EQ(open.status, 200) << open.body.toStdString();
  QJsonArray list = served.http("GET", "/api/v1/windows").json["windows"].toArray();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].toObject()["units"].toArray(), units(1, 1, 2, 2));
  ASSERT_EQ(served.post("/api/v1/windows/close", {{"units", units(1, 1, 2, 2)}}).status, 200);
  list = served.http("GET", "/api/v1/windows").json["windows"].toArray();
  EXPECT_TRUE(list.isEmpty());
}

TEST_F(ServeApi, TimerEntriesAreAddedSwitchedAndDeleted) {
  ASSERT_TRUE(served.running());
  const HttpResult add =
      served.post("/api/v1/timers", {{"command", "power-off"}, {"repeat", 3}, {"at", "2030-01-02 22:30:00"}});
  ASSERT_EQ(add.status, 201) << add.body.toStdString();
  const int slot = add.json["slot"].toInt();
  const QJsonObject entry = add.json["entries"].toArray()[0].toObject();
  EXPECT_EQ(entry["command"].toString(), "power-off");
  EXPECT_EQ(entry["at"].toString(), "2030-01-02 22:30:00");
  EXPECT_TRUE(served.post("/api/v1/timers/system", {{"on", true}}).json["enabled"].toBool());
  // A plan entry is refused with 409 while its plan was never saved, as a recall of it would be.
  EXPECT_EQ(served.post("/api/v1/timers", {{"command", "plan"}, {"plan", 5}, {"repeat", 3}, {"at", "2030-01-02 22:30:00"}}).status,
            409);  // plan 5 never saved
  // The entry is deleted by the slot the add answered, after which no entry may be left.
  EXPECT_EQ(served.http("DELETE", QStringLiteral("/api/v1/timers/%1").arg(slot)).status, 200);
  EXPECT_TRUE(served.http("GET", "/api/v1/timers").json["entries"].toArray().isEmpty());
}

TEST_F(ServeApi, AValueWrittenIsReadBack) {
  ASSERT_TRUE(served.running());
  // The value is written with the numeric command code 0x41 (65) and read back through /read with
  // the same code on the same unit.
  ASSERT_EQ(served.post("/api/v1/command", {{"units", units(1, 1, 1, 1)}, {"code", 0x41}, {"value", 37}}).status, 200);
  const HttpResult read = served.post("/api/v1/read", {{"units", units(1, 1, 1, 1)}, {"code", 0x41}});
  ASSERT_EQ(read.status, 200) << read.body.toStdString();
  EXPECT_EQ(read.json["value"].toInt(), 37);
}

TEST_F(ServeApi, BadRequestsAreRefusedAndChangeNothing) {
  ASSERT_TRUE(served.running());
  // A switch first, so the settings file holds a changed state when the first service closes.
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "VGA"}}).status, 200);
  // The file as a clean close leaves it; the refusals below run on a second
  // start over it, closed the same way.
  ASSERT_EQ(served.stop(), 0);
  // Snapshots taken after one clean close; the second service runs over the same directory, its
  // lock freed by that close.
  const std::string fileBefore = dir.read("Setting.ini");
  Served again(dir);
  ASSERT_TRUE(again.running());
  // The views are kept as raw bodies, so the checks at the end compare them byte for byte.
  const QByteArray wallBefore = again.http("GET", "/api/v1/wall").body;
  const QByteArray timersBefore = again.http("GET", "/api/v1/timers").body;
  const QByteArray plansBefore = again.http("GET", "/api/v1/plans").body;

  struct Case {
    QByteArray method;
    QString path;
    QByteArray body;
    int status;
    QList<std::pair<QByteArray, QByteArray>> headers;
  };
  // 70 KiB, that is 71680 bytes of spaces: over the 65536-byte body limit, so the answer is 413
  // rather than a parse error.
  const QByteArray big(70 * 1024, ' ');
  // Malformed JSON, a non-object, bad rectangles (three numbers, a zero, out of range, top after
  // bottom, a fraction), unknown sources and inputs, an extra member, wrong types, bad timers and
  // windows, a wrong method, an unknown route, a wrong content type, a foreign Origin and an
  // oversized body, each with the status it must get.
  const std::vector<Case> cases = {
      {"POST", "/api/v1/switch", "not json", 400, {}},
      {"POST", "/api/v1/switch", "[1,2]", 400, {}},
      {"POST", "/api/v1/switch", R"({"units":[1,1,2],"source":0})", 400, {}},
      {"POST", "/api/v1/switch", R"({"units":[0,1,1,1],"source":0})", 400, {}},
      {"POST", "/api/v1/switch", R"({"units":[1,1,1,99],"source":0})", 400, {}},
      {"POST", "/api/v1/switch", R"({"units":[2,1,1,1],"source":0})", 400, {}},
      {"POST", "/api/v1/switch", R"({"units":[1,1,1,1.5],"source":0})", 400, {}},
      {"POST", "/api/v1/switch", R"({"units":[1,1,1,1],"source":"NOPE"})", 400, {}},
      {"POST", "/api/v1/switch", R"({"units":[1,1,1,1],"source":99})", 400, {}},
      {"POST", "/api/v1/switch", R"({"units":[1,1,1,1],"source":"HDMI","input":999})", 400, {}},
      {"POST", "/api/v1/switch", R"({"units":[1,1,1,1],"source":"SVIDEO","input":1})", 400, {}},
      {"POST", "/api/v1/switch", R"({"units":[1,1,1,1],"source":"HDMI","extra":1})", 400, {}},
      {"POST", "/api/v1/power", R"({"units":"all","on":"yes"})", 400, {}},
      {"POST", "/api/v1/power", R"({"units":"some","on":true})", 400, {}},
      {"POST", "/api/v1/command", R"({"units":"all","name":"NoSuchCommand","value":1})", 400, {}},
      {"POST", "/api/v1/command", R"({"units":"all","code":65,"value":99999})", 400, {}},
      {"POST", "/api/v1/plans/1/rename", R"({"name":""})", 400, {}},
      {"POST", "/api/v1/plans/0/save", "", 404, {}},
      {"POST", "/api/v1/plans/1/fly", "", 404, {}},
      {"POST", "/api/v1/timers", R"({"command":"reboot","repeat":3,"at":"2030-01-01 08:00:00"})", 400, {}},
      {"POST", "/api/v1/timers", R"({"command":"power-on","repeat":3,"at":"2030-02-30 08:00:00"})", 400, {}},
      {"POST", "/api/v1/timers", R"({"command":"power-on","repeat":9,"at":"2030-01-01 08:00:00"})", 400, {}},
      {"DELETE", "/api/v1/timers/7", "", 404, {}},
      {"DELETE", "/api/v1/timers/77", "", 404, {}},
      {"POST", "/api/v1/windows/open", R"({"units":[1,1,2,2],"size":10,"position":0})", 400, {}},
      {"GET", "/api/v1/power", "", 405, {}},
      {"GET", "/api/v1/nothing", "", 404, {}},
      {"POST", "/api/v1/switch", R"({"units":[1,1,1,1],"source":"HDMI"})", 415, {{"Content-Type", "text/plain"}}},
      {"POST", "/api/v1/switch", R"({"units":[1,1,1,1],"source":"HDMI"})", 403, {{"Origin", "http://elsewhere.example"}}},
      {"POST", "/api/v1/switch", big, 413, {}},
  };
  for (const Case& c : cases) {
    const HttpResult r = again.http(c.method, c.path, c.body, c.headers);
    EXPECT_EQ(r.status, c.status) << c.method.toStdString() << " " << c.path.toStdString() << " "
                                  << c.body.left(80).toStdString() << " -> " << r.body.toStdString();
    // Every refusal, whatever its status, must carry a non-empty error member in a JSON body.
    EXPECT_FALSE(r.json["error"].toString().isEmpty()) << c.path.toStdString() << " " << c.body.left(80).toStdString();
  }
  EXPECT_EQ(again.http("GET", "/api/v1/wall").body, wallBefore);
  EXPECT_EQ(again.http("GET", "/api/v1/timers").body, timersBefore);
  EXPECT_EQ(again.http("GET", "/api/v1/plans").body, plansBefore);
  // The clean close flushes whatever a refused request might have written.
  EXPECT_EQ(again.stop(), 0);
  // Byte equality of the file after the second clean close shows the refusals left nothing behind
  // in it.
  EXPECT_EQ(dir.read("Setting.ini"), fileBefore);
}

TEST(ServeLifecycle, SigtermSavesAndASecondOwnerIsRefused) {
  TempDir dir;
  {
    Served served(dir);
    ASSERT_TRUE(served.running());
    // A second serve over the same settings must exit with status 3 and name the holder as
    // "wallctl serve --demo" with its pid.
    const RunResult second = runWallctl({"--settings", dir.file("Setting.ini"), "serve", "--demo", "--http",
                                         "127.0.0.1:0", "--tcp", "127.0.0.1:0"});
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(second.err.find("in use by wallctl serve --demo (pid "), std::string::npos) << second.err;
    // DVI is switched in before the stop, so the next start can show it was read back from the
    // saved file.
    ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "DVI"}}).status, 200);
    EXPECT_EQ(served.stop(), 0);
  }
  // What the first one changed is in the file; the lock went with it.
  Served again(dir);
  ASSERT_TRUE(again.running());
  EXPECT_EQ(unitAt(again.http("GET", "/api/v1/wall").json, 1, 1)["source"].toString(), "DVI");
}

// The service runs the timer system: a one-off plan entry a few seconds
// ahead recalls its plan on time, and is freed once fired.
TEST(ServeSchedule, ADueTimerEntryFires) {
  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  // Plan 2 holds AV while the wall is moved on to DVI, so AV at 1:1 can only return through the
  // timer.
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "AV"}}).status, 200);
  ASSERT_EQ(served.post("/api/v1/plans/2/save", {}).status, 200);
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "DVI"}}).status, 200);
  ASSERT_EQ(served.post("/api/v1/timers/system", {{"on", true}}).status, 200);
  // Four seconds ahead in local time, in the same "yyyy-MM-dd HH:mm:ss" form the timers route is
  // given elsewhere.
  const QString at = QDateTime::currentDateTime().addSecs(4).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // repeat 0 makes the entry a one-off, which is why the timer list must end up empty once it has
  // fired.
  const HttpResult add = served.post("/api/v1/timers", {{"command", "plan"}, {"plan", 2}, {"repeat", 0}, {"at", at}});
  ASSERT_EQ(add.status, 201) << add.body.toStdString();
  EXPECT_TRUE(waitFor([&] {
    return unitAt(served.http("GET", "/api/v1/wall").json, 1, 1)["source"].toString() == "AV";
  }));
  EXPECT_TRUE(waitFor([&] { return served.http("GET", "/api/v1/timers").json["entries"].toArray().isEmpty(); }));
}

}  // namespace
}  // namespace wall::test
