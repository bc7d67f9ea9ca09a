// The operation history as the front ends make it and read it: one row per
// operation from the API, the line protocol and wallctl (carried out by the
// owner, and on its own), the timer system and the running tour, refused
// requests included; read back through GET /api/v1/history, `wallctl
// history` and the event stream; and undo, which puts the simulated wall
// back byte for byte as a new operation of its own.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <memory>

#include "../cli/run_wallctl.h"
#include "serve_fixture.h"
#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "io/app_context.h"
#include "io/demo_wall.h"
#include "io/history_store.h"
#include "io/operation_history.h"
#include "io/port_opening.h"
#include "io/wall_service.h"
#include "remote/event_hub.h"
#include "remote/wall_api.h"

namespace wall::test {
namespace {

bool waitUntil(const std::function<bool()>& done) { return waitFor(done, kWait); }

QJsonArray entriesOf(const QJsonObject& history) { return history["entries"].toArray(); }

// --- against `wallctl serve`: the API, the line protocol, wallctl

struct FrontEndCase {
  const char* name;
  std::function<bool()> send;  // true when the front end said it was done
  const char* frontEnd;
  const char* operation;
  const char* result;
  const char* who;  // a part of who the row names
  bool bytes;       // bytes reached the line
};

TEST(History, EachFrontEndsOperationIsOneRowRefusedOnesToo) {
  TempDir dir;
  dir.write("Setting.ini", "[SETTING]\nRow=2\nCol=3\n");
  const std::string settings = dir.file("Setting.ini");
  Served served(dir);
  ASSERT_TRUE(served.running());
  LineClient line(served.tcpPort());
  ASSERT_TRUE(line.connected());
  const std::string user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME", "local user")).toStdString();

  const FrontEndCase cases[] = {
      {"api switch", [&] { return served.post("/api/v1/switch", {{"units", "1,1,1,2"}, {"source", "HDMI"}}).status == 200; },
       "api", "switch", "sent", "127.0.0.1", true},
      {"api refused recall", [&] { return served.post("/api/v1/plans/7/recall", {}).status == 409; },
       "api", "plan-recall", "refused", "127.0.0.1", false},
      {"api refused script (an operator's right only)",
       [&] { return served.post("/api/v1/script", {{"script", "send 1 00"}}).status == 403; },
       "api", "script", "refused", "127.0.0.1", false},
      {"line power", [&] { return line.ask("power on all").startsWith("OK"); }, "line", "power", "sent", "127.0.0.1", true},
      {"line refused recall", [&] { return line.ask("plan-recall 9").startsWith("ERR"); },
       "line", "plan-recall", "refused", "127.0.0.1", false},
      {"wallctl through the owner",
       [&] { return runWallctl({"--settings", settings, "power", "off", "1,1"}).status == 0; },
       "wallctl", "power", "sent", user.c_str(), true},
      {"wallctl refused through the owner",
       [&] { return runWallctl({"--settings", settings, "plan-recall", "9"}).status == 2; },
       "wallctl", "plan-recall", "refused", user.c_str(), false},
      {"a change without a command", [&] { return line.ask("timer-system on").startsWith("OK"); },
       "line", "timer-system", "done", "127.0.0.1", false},
  };
  qint64 last = 0;
  for (const FrontEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.send());
    QJsonArray rows;
    // The row is written off the answering thread: it follows the answer closely.
    ASSERT_TRUE(waitUntil([&] {
      rows = entriesOf(served.http("GET", QStringLiteral("/api/v1/history?after=%1").arg(last)).json);
      return !rows.isEmpty();
    }));
    ASSERT_EQ(rows.size(), 1) << QJsonDocument(rows).toJson().toStdString();
    const QJsonObject row = rows[0].toObject();
    last = row["id"].toInteger();
    EXPECT_EQ(row["frontEnd"].toString(), c.frontEnd);
    EXPECT_EQ(row["operation"].toString(), c.operation);
    EXPECT_EQ(row["result"].toString(), c.result) << row["detail"].toString().toStdString();
    EXPECT_TRUE(row["who"].toString().contains(QString::fromStdString(c.who))) << row["who"].toString().toStdString();
    EXPECT_EQ(row["bytesSent"].toInteger() > 0, c.bytes);
    EXPECT_FALSE(row["args"].toObject().isEmpty() && std::string(c.operation) != "timer-system");
    EXPECT_GE(row["durationMs"].toInteger(), 0);
  }
  // A refusal says why.
  const QJsonArray refused = entriesOf(served.http("GET", "/api/v1/history?result=refused").json);
  ASSERT_EQ(refused.size(), 4);
  EXPECT_TRUE(refused[1].toObject()["detail"].toString().contains("admin"));

  // wallctl reads the same rows from the database itself, as JSON and as lines.
  const RunResult json = runWallctl({"--settings", settings, "history", "--json", "--front-end", "wallctl"});
  ASSERT_EQ(json.status, 0) << json.err;
  const QJsonArray byWallctl = entriesOf(QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object());
  ASSERT_EQ(byWallctl.size(), 2);
  EXPECT_EQ(byWallctl[0].toObject()["result"].toString(), "sent");
  const RunResult text = runWallctl({"--settings", settings, "history", "--since", "2000-01-01 00:00:00"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find(" switch "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("[undo]"), std::string::npos) << "the switch can be undone: " << text.out;
  const RunResult future = runWallctl({"--settings", settings, "history", "--since", "2999-01-01T00:00:00Z", "--json"});
  ASSERT_EQ(future.status, 0) << future.err;
  EXPECT_TRUE(entriesOf(QJsonDocument::fromJson(QByteArray::fromStdString(future.out)).object()).isEmpty());
  EXPECT_EQ(served.http("GET", "/api/v1/history?since=yesterday").status, 400);
  EXPECT_EQ(served.http("GET", "/api/v1/history?colour=red").status, 400);
}

TEST(History, WallctlOnItsOwnRecordsAndUndoesToo) {
  TempDir dir;
  dir.write("Setting.ini", "[SETTING]\nRow=1\nCol=2\n[YbCommDevice1 Com Set]\nPortNo=1\nDevice=" + dir.file("no-tty") + "\n");
  const std::string settings = dir.file("Setting.ini");
  // No program owns the wall, and its port is missing: nothing goes out.
  const RunResult off = runWallctl({"--settings", settings, "power", "off", "all"});
  EXPECT_EQ(off.status, 2);
  const RunResult list = runWallctl({"--settings", settings, "history", "--json"});
  ASSERT_EQ(list.status, 0) << list.err;
  const QJsonArray rows = entriesOf(QJsonDocument::fromJson(QByteArray::fromStdString(list.out)).object());
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].toObject()["frontEnd"].toString(), "wallctl");
  EXPECT_EQ(rows[0].toObject()["result"].toString(), "dropped");
  EXPECT_EQ(rows[0].toObject()["bytesSent"].toInteger(), 0);
  // The power change is no layout: nothing to undo, and the refusal is a row.
  const RunResult undo = runWallctl({"--settings", settings, "history", "undo", "1"});
  EXPECT_EQ(undo.status, 2);
  EXPECT_NE(undo.err.find("did not change the layout"), std::string::npos) << undo.err;
  const RunResult after = runWallctl({"--settings", settings, "history", "--json"});
  const QJsonArray two = entriesOf(QJsonDocument::fromJson(QByteArray::fromStdString(after.out)).object());
  ASSERT_EQ(two.size(), 2);
  EXPECT_EQ(two[1].toObject()["operation"].toString(), "history-undo");
  EXPECT_EQ(two[1].toObject()["result"].toString(), "refused");
  EXPECT_EQ(two[1].toObject()["undoOf"].toInteger(), 1);
}

// --- in process: the timer system and the tour on the virtual clock, undo

struct Hosted {
  explicit Hosted(const TempDir& dir) {
    file = std::make_unique<SettingsFile>(dir.file("Setting.ini"));
    session = std::make_unique<Session>(*file, dir.path());
    session->load();
    app = std::make_unique<AppContext>(*file, *session);
    app->wall().startDemo();
    app->wall().setClock([this] { return clock; });
    app->wall().openPorts(PortOpeningUi{});
    api = std::make_unique<remote::WallApi>(*app);
    hub = std::make_unique<remote::EventHub>(*api);
    QObject::connect(hub.get(), &remote::EventHub::event, [this](const QByteArray& json) {
      const QJsonObject e = QJsonDocument::fromJson(json).object();
      if (e["event"].toString() == QLatin1String("history")) historyEvents.push_back(e["data"].toObject());
    });
  }
  ~Hosted() {
    hub.reset();
    api.reset();
    app.reset();
    session.reset();
  }
  // One request through the API, answered.
  remote::ApiReply call(const char* method, const QString& path, const QJsonObject& body = {}) {
    auto reply = std::make_shared<std::optional<remote::ApiReply>>();
    api->handle(QString::fromLatin1(method), path,
                body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact),
                remote::Role::Admin, [reply](const remote::ApiReply& r) { *reply = r; });
    EXPECT_TRUE(waitUntil([&] { return reply->has_value(); })) << method << " " << path.toStdString();
    return reply->value_or(remote::ApiReply{0, {}});
  }
  // The rows written so far, once `count` of them are.
  std::vector<HistoryEntry> rows(std::size_t count) {
    std::vector<HistoryEntry> all;
    EXPECT_TRUE(waitUntil([&] {
      app->history().store().flush(1000);
      all = app->history().store().query({});
      return all.size() >= count;
    })) << "rows: " << all.size() << " of " << count;
    return all;
  }
  sim::SimSystem::Memory memory() {
    return app->wall().demo()->inspect([](const sim::SimSystem& s) { return s.memory(); });
  }

  CivilTime clock{2030, 6, 3, 8, 0, 0};
  std::unique_ptr<SettingsFile> file;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> app;
  std::unique_ptr<remote::WallApi> api;
  std::unique_ptr<remote::EventHub> hub;
  std::vector<QJsonObject> historyEvents;
};

// A VGA matrix on the wall port; plans 1 and 2 saved, each routing an input.
const std::string kMatrixPlans =
    "[SETTING]\nRow=1\nCol=2\nCmdForm=0\n[System]\nBoardSel=6\n"
    "[Wall]\nWall_Mode0_En=1\nWall_Mode1_En=1\n"
    "[Matrix]\nMatrix_Use=1\nVGA_Company=8\nVGA_ID=1\nMatrix_VGA_DelayTime=10\nMatrix_VGA_OutputStr0=1\n"
    "Wall_Mode0Matrix_VGA_InputStr0=3\nWall_Mode1Matrix_VGA_InputStr0=4\n";

TEST(History, TheTimerSystemAndTheTourRecordTheirOperationsAndTheEventStreamTellsEachRow) {
  TempDir dir;
  // Slot 0: every minute at second 0, power on the whole wall.
  dir.write("Setting.ini", kMatrixPlans + "[TimerSystem]\nEnable=1\n"
                           "[NO.0]\nTimerSystem.bEnable=1\nTimerSystem.RepeatTimeSel=1\nTimerSystem.wSecond=0\n"
                           "TimerSystem.ucWallStartH=1\nTimerSystem.ucWallStartL=1\n"
                           "TimerSystem.ucWallEndH=1\nTimerSystem.ucWallEndL=2\n"
                           "TimerSystem.ucCommand=16\nTimerSystem.ucCommandParameter=1\n");
  Hosted h(dir);
  h.app->wall().tickAt({2030, 6, 3, 8, 0, 30});
  h.app->wall().tickAt({2030, 6, 3, 8, 1, 0});
  std::vector<HistoryEntry> rows = h.rows(1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].frontEnd, "timer");
  EXPECT_EQ(rows[0].who, "slot 0");
  EXPECT_EQ(rows[0].operation, "power");
  EXPECT_EQ(rows[0].result, "sent");
  EXPECT_GT(rows[0].bytesSent, 0);
  EXPECT_EQ(QJsonDocument::fromJson(rows[0].args.toUtf8()).object()["on"], QJsonValue(true));

  // A tour of the two plans, started through the API: its steps are the tour's rows.
  ASSERT_EQ(h.call("PUT", "/api/v1/tours/1", {{"steps", "1:3 2:3"}}).status, 201);
  ASSERT_EQ(h.call("POST", "/api/v1/tours/1/start").status, 200);
  rows = h.rows(4);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].frontEnd, "api");
  EXPECT_EQ(rows[1].operation, "tour-set");
  EXPECT_EQ(rows[2].operation, "tour-start");
  EXPECT_EQ(rows[3].frontEnd, "tour");
  EXPECT_EQ(rows[3].who, "tour 1");
  EXPECT_EQ(rows[3].operation, "plan-recall");
  EXPECT_EQ(rows[3].result, "sent");
  // The next step, on the virtual clock's ticks.
  h.app->wall().tickAt({2030, 6, 3, 8, 1, 30});
  h.app->wall().tickAt({2030, 6, 3, 8, 1, 40});
  rows = h.rows(5);
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[4].frontEnd, "tour");
  EXPECT_EQ(QJsonDocument::fromJson(rows[4].args.toUtf8()).object()["plan"].toInt(), 2);

  // Each row went out on the event stream once it was written.
  ASSERT_TRUE(waitUntil([&] { return h.historyEvents.size() >= rows.size(); }));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(h.historyEvents[i]["id"].toInteger(), rows[i].id);
    EXPECT_EQ(h.historyEvents[i]["operation"].toString(), rows[i].operation);
  }
}

// An alarm's layout and what gives the wall back are the alarm's rows, by
// the alarm's name; the operator's raise and clear are the API's.
TEST(History, AnAlarmsLayoutAndItsRestoreAreTheAlarmsRows) {
  TempDir dir;
  dir.write("Setting.ini", kMatrixPlans + "[Alarm1]\nName=Fire\nPriority=1\nSource=HDMI\nUnits=1,1,1,2\nHold=0\n");
  Hosted h(dir);
  ASSERT_EQ(h.call("POST", "/api/v1/switch", {{"units", "all"}, {"source", "AV"}}).status, 200);
  ASSERT_EQ(h.call("POST", "/api/v1/alarms/Fire/raise").status, 200);
  ASSERT_EQ(h.call("POST", "/api/v1/alarms/Fire/clear").status, 200);
  const std::vector<HistoryEntry> rows = h.rows(5);
  const auto find = [&](const char* frontEnd, const char* operation) {
    return std::find_if(rows.begin(), rows.end(), [&](const HistoryEntry& e) {
      return e.frontEnd == QLatin1String(frontEnd) && e.operation == QLatin1String(operation);
    });
  };
  const auto layout = find("alarm", "switch");
  ASSERT_NE(layout, rows.end());
  EXPECT_EQ(layout->who, "Fire");
  EXPECT_EQ(layout->result, "sent");
  EXPECT_EQ(QJsonDocument::fromJson(layout->args.toUtf8()).object()["source"].toString(), "HDMI");
  const auto back = std::find_if(layout + 1, rows.end(), [](const HistoryEntry& e) { return e.frontEnd == "alarm"; });
  ASSERT_NE(back, rows.end()) << "the restore";
  EXPECT_EQ(back->who, "restore");
  EXPECT_EQ(back->operation, "switch");
  EXPECT_NE(find("api", "alarm-raise"), rows.end());
  EXPECT_NE(find("api", "alarm-clear"), rows.end());
}

qint64 lastId(Hosted& h, std::size_t count) {
  const auto rows = h.rows(count);
  return rows.empty() ? 0 : rows.back().id;
}

TEST(History, UndoPutsTheSimulatedWallBackByteForByteAsAnOperationOfItsOwn) {
  struct Case {
    const char* name;
    std::string settings;
    // Brings the wall to the state undo must restore; then the change to undo.
    std::function<void(Hosted&)> setUp;
    std::function<void(Hosted&)> change;
    bool redo;  // undoing the undo brings the change back (a closed window is not reopened)
  };
  const std::string plain = "[SETTING]\nRow=2\nCol=2\n";
  auto post = [](const char* path, QJsonObject body) {
    return [path, body](Hosted& h) { ASSERT_EQ(h.call("POST", QString::fromLatin1(path), body).status, 200); };
  };
  const Case cases[] = {
      {"a switch of part of the wall", plain, post("/api/v1/switch", {{"units", "all"}, {"source", "VGA"}}),
       post("/api/v1/switch", {{"units", "1,1,2,1"}, {"source", "HDMI"}}), true},
      {"a switch over units that showed different sources", plain,
       [post](Hosted& h) {
         post("/api/v1/switch", {{"units", "all"}, {"source", "VGA"}})(h);
         post("/api/v1/switch", {{"units", "2,2"}, {"source", "DVI"}})(h);
       },
       post("/api/v1/switch", {{"units", "all"}, {"source", "HDMI"}}), true},
      {"a plan recall with its matrix route", kMatrixPlans, post("/api/v1/plans/1/recall", {}),
       post("/api/v1/plans/2/recall", {}), true},
      {"a window opened", plain, post("/api/v1/switch", {{"units", "all"}, {"source", "VGA"}}),
       post("/api/v1/windows/open", {{"units", "1,1,2,2"}, {"size", 3}, {"position", 2}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("Setting.ini", c.settings);
    Hosted h(dir);
    auto count = [&h] {
      h.app->history().store().flush(30000);
      return h.app->history().store().query({}).size();
    };
    c.setUp(h);
    const std::size_t before = count();
    const sim::SimSystem::Memory wanted = h.memory();
    c.change(h);
    ASSERT_EQ(count(), before + 1) << "the change is one row";
    const qint64 changed = h.app->history().store().query({}).back().id;
    const sim::SimSystem::Memory changedMemory = h.memory();
    ASSERT_NE(changedMemory, wanted) << "the change changed the wall";

    const remote::ApiReply undo = h.call("POST", QStringLiteral("/api/v1/history/%1/undo").arg(changed));
    ASSERT_EQ(undo.status, 200) << QJsonDocument(undo.body).toJson().toStdString();
    EXPECT_EQ(undo.body["undone"].toInteger(), changed);
    const sim::SimSystem::Memory undone = h.memory();
    if (c.redo) {
      EXPECT_TRUE(undone == wanted) << "the simulated wall's memory is what it was, byte for byte";
    } else {
      // A closed window leaves the window registers' last values in the
      // units (a processor does not unwrite them); what the wall shows is back.
      EXPECT_EQ(undone.routes, wanted.routes);
      EXPECT_EQ(undone.wall.windows, wanted.wall.windows);
      EXPECT_EQ(undone.wall.saved, wanted.wall.saved);
      for (const auto& [at, unit] : wanted.wall.units) {
        ASSERT_TRUE(undone.wall.units.count(at));
        EXPECT_EQ(undone.wall.units.at(at).inputCode, unit.inputCode);
        EXPECT_EQ(undone.wall.units.at(at).power, unit.power);
        EXPECT_EQ(undone.wall.units.at(at).singleScreen, unit.singleScreen);
      }
    }
    // The undo is a row of its own, saying what it undid, and can be undone in turn.
    const std::vector<HistoryEntry> rows = h.rows(static_cast<std::size_t>(changed) + 1);
    const HistoryEntry& row = rows.back();
    EXPECT_EQ(row.operation, "history-undo");
    EXPECT_EQ(row.undoOf, changed);
    EXPECT_EQ(row.result, "sent");
    EXPECT_GT(row.bytesSent, 0);
    if (!c.redo) continue;
    ASSERT_EQ(h.call("POST", QStringLiteral("/api/v1/history/%1/undo").arg(row.id)).status, 200);
    const sim::SimSystem::Memory redone = h.memory();
    EXPECT_EQ(redone.routes, changedMemory.routes);
    for (int r = 0; r < h.session->rows(); ++r) {
      for (int col = 0; col < h.session->columns(); ++col) {
        EXPECT_EQ(h.app->wall().demo()->inspect([&](const sim::SimSystem& s) { return s.view(r, col).sourceCode; }),
                  h.session->units().source(r, col));
      }
    }
  }
}

TEST(History, WhatCannotBeUndoneIsRefusedAndRecorded) {
  TempDir dir;
  dir.write("Setting.ini", "[SETTING]\nRow=1\nCol=2\n");
  Hosted h(dir);
  ASSERT_EQ(h.call("POST", "/api/v1/power", {{"units", "all"}, {"on", true}}).status, 200);
  ASSERT_EQ(h.call("POST", "/api/v1/switch", {{"units", "all"}, {"source", "VGA"}}).status, 200);
  ASSERT_EQ(h.call("POST", "/api/v1/switch", {{"units", "1,2"}, {"source", "HDMI"}}).status, 200);
  const qint64 sw = lastId(h, 3);
  struct Case {
    QString path;
    int status;
  };
  const Case cases[] = {
      {"/api/v1/history/1/undo", 409},                          // power is no layout
      {"/api/v1/history/999/undo", 404},                        // no such entry
      {QStringLiteral("/api/v1/history/%1/undo").arg(sw), 200},  // undone ...
      {QStringLiteral("/api/v1/history/%1/undo").arg(sw), 409},  // ... and the wall already shows the before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const remote::ApiReply r = h.call("POST", c.path);
    EXPECT_EQ(r.status, c.status) << QJsonDocument(r.body).toJson().toStdString();
  }
  EXPECT_EQ(h.call("POST", "/api/v1/history/0/undo").status, 404) << "no entry 0: no resource";
  const std::vector<HistoryEntry> rows = h.rows(7);
  ASSERT_EQ(rows.size(), 7u);
  for (std::size_t i = 3; i < rows.size(); ++i) EXPECT_EQ(rows[i].operation, "history-undo");
  EXPECT_EQ(rows[3].result, "refused");
  EXPECT_EQ(rows[4].result, "refused");
  EXPECT_EQ(rows[5].result, "sent");
  EXPECT_EQ(rows[5].undoOf, sw);
  EXPECT_EQ(rows[6].result, "refused");
  EXPECT_TRUE(rows[3].detail.contains("did not change the layout")) << rows[3].detail.toStdString();
}

}  // namespace
}  // namespace wall::test
