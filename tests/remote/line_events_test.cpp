// The line protocol and the WebSocket event stream end to end against
// `wallctl serve --demo`.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QWebSocket>

#include "serve_fixture.h"

namespace wall::test {
namespace {

// Each test gets a fresh temporary directory and a Served instance built on it; dir is declared
// before served because members are constructed in declaration order, so the directory exists when
// served starts.
class LineProtocol : public testing::Test {
 protected:
  TempDir dir;
  Served served{dir};
};

TEST_F(LineProtocol, EachLineIsAnsweredInOrder) {
  ASSERT_TRUE(served.running());
  LineClient line(served.tcpPort());
  ASSERT_TRUE(line.connected());
  struct Case {
    QByteArray line;
    QByteArray reply;  // the start of the reply
  };
  // All cases share one connection and run in order, so some depend on earlier ones. For example,
  // plan-recall 2 succeeds only because plan-save 2 came first, while plan-recall 3 has no save
  // before it and is refused.
  const std::vector<Case> cases = {
      {"switch 1,1,2,3 HDMI 3", "OK"},
      {"  power   on all  ", "OK"},
      {"power off 1,1,1,1", "OK"},
      {"plan-save 2", "OK"},
      {"plan-recall 2", "OK"},
      {"plan-recall 3", "ERR the plan was never saved"},
      {"plan-recall x", "ERR \"plan\" must be a whole number"},
      {"plan-rename 2 Late shift", "OK"},
      {"write 1,1,1,1 CmdVidoBrightness 44", "OK"},
      {"read 1,1,1,1 0x41", "OK {"},
      {"pip-open 1,1,2,2 3 0", "OK"},
      {"pip-close 1,1,2,2", "OK"},
      {"timer-system on", "OK"},
      {"switch 9,9,9,9 VGA", "ERR \"units\": 9 is not on the wall"},
      {"switch 1,1 VGA", "OK"},  // one unit, row and column
      {"switch 1,1,1 VGA", "ERR \"units\""},
      {"power sideways all", "ERR \"on\" must be on or off"},
      {"reboot now", "ERR unknown command"},
      {"get wall", "OK {"},
  };
  // Only the start of each reply is compared, so an ERR reply may carry any detail after the
  // expected prefix.
  for (const Case& c : cases) {
    const QByteArray reply = line.ask(c.line);
    EXPECT_TRUE(reply.startsWith(c.reply)) << c.line.toStdString() << " -> " << reply.toStdString();
  }
  const QByteArray plans = line.ask("get plans");
  ASSERT_TRUE(plans.startsWith("OK "));
  const QJsonObject p = QJsonDocument::fromJson(plans.mid(3)).object();
  // Index 1 holds plan 2, with plan 1 at index 0, so this checks the name set by the plan-rename 2
  // case.
  EXPECT_EQ(p["plans"].toArray()[1].toObject()["name"].toString(), "Late shift");
  // Register 0x41 is expected to read back the 44 written to CmdVidoBrightness by the earlier
  // write case.
  const QByteArray read = line.ask("read 1,1,1,1 0x41");
  EXPECT_EQ(QJsonDocument::fromJson(read.mid(3)).object()["value"].toInt(), 44) << read.toStdString();
}

// The watcher subscribes first, and the change then arrives over HTTP, so the event has to cross
// from one front end to the other.
TEST_F(LineProtocol, WatchDeliversEventLinesAndOverlongLinesEndTheConnection) {
  ASSERT_TRUE(served.running());
  LineClient watcher(served.tcpPort());
  ASSERT_EQ(watcher.ask("watch"), "OK");
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "DVI"}}).status, 200);
  bool sawWall = false;
  // Other events may come before the wall event, so up to 20 lines are read; the bound keeps the
  // test from waiting forever.
  for (int i = 0; i < 20 && !sawWall; ++i) {
    const QByteArray e = watcher.next();
    ASSERT_TRUE(e.startsWith("EVENT ")) << e.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(e.mid(6)).object();  // const: read-only lookups
    sawWall = o["event"] == "wall" && o["data"]["units"][0]["source"] == "DVI";
  }
  EXPECT_TRUE(sawWall);

  LineClient flood(served.tcpPort());
  // A normal exchange first shows that the connection works, so the later failure comes from the
  // long line alone.
  ASSERT_TRUE(flood.ask("help").startsWith("OK "));  // a first line of the protocol's own
  // The 2000 bytes exceed the server's line limit; the server answers with an error and then
  // closes the connection.
  flood.send(QByteArray(2000, 'x'));
  EXPECT_TRUE(flood.next().startsWith("ERR line too long"));
  // Either a reported disconnect or an empty next() counts as the connection having ended.
  EXPECT_TRUE(waitFor([&] { return !flood.connected() || flood.next().isEmpty(); }));
}

class EventStream : public testing::Test {
 protected:
  TempDir dir;
  Served served{dir};

  // The event stream uses the HTTP port, not the line protocol's TCP port.
  QUrl eventsUrl() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/events").arg(served.httpPort())); }
};

TEST_F(EventStream, ASnapshotThenEveryChange) {
  ASSERT_TRUE(served.running());
  QWebSocket ws;
  QList<QJsonObject> events;
  QObject::connect(&ws, &QWebSocket::textMessageReceived,
                   [&](const QString& m) { events.append(QJsonDocument::fromJson(m.toUtf8()).object()); });
  ws.open(eventsUrl());
  // The opening messages are a snapshot, and the first of them must be the wall view.
  ASSERT_TRUE(waitFor([&] { return events.size() >= 3; }));
  EXPECT_EQ(events[0]["event"].toString(), "wall");

  // saw polls the whole collected list until some event matches, so the order of unrelated events
  // does not matter.
  auto saw = [&](const char* name, const std::function<bool(const QJsonObject&)>& check) {
    return waitFor([&] {
      for (const QJsonObject& e : events) {
        if (e["event"] == QLatin1String(name) && check(e)) return true;
      }
      return false;
    });
  };
  // Clearing the list keeps the opening snapshot from satisfying the checks that follow.
  events.clear();
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", QJsonArray{1, 1, 1, 1}}, {"source", "HDMI"}}).status, 200);
  EXPECT_TRUE(saw("wall", [](const QJsonObject& e) { return e["data"]["units"][0]["source"] == "HDMI"; }));
  EXPECT_TRUE(saw("progress", [](const QJsonObject& e) { return e["done"].toInt() > 0; }));
  ASSERT_EQ(served.post("/api/v1/power", {{"units", "all"}, {"on", true}}).status, 200);
  EXPECT_TRUE(saw("wall", [](const QJsonObject& e) { return e["data"]["units"][0]["power"] == true; }));
  ASSERT_EQ(served.post("/api/v1/plans/4/save", {}).status, 200);
  // Index 3 is plan 4, the plan just saved.
  EXPECT_TRUE(saw("plans", [](const QJsonObject& e) { return e["data"]["plans"][3]["saved"] == true; }));
  ASSERT_EQ(served.post("/api/v1/timers/system", {{"on", true}}).status, 200);
  EXPECT_TRUE(saw("timers", [](const QJsonObject& e) { return e["data"]["enabled"] == true; }));
}

TEST_F(EventStream, APageFromAnotherSiteOrAnotherPathIsRefused) {
  ASSERT_TRUE(served.running());
  struct Case {
    QString origin;
    QString path;
    bool accepted;
  };
  const int port = served.httpPort();
  // Cases accepted are the service's own origin and no origin at all. Cases refused are another
  // host, the same host on another port, and any path other than /api/v1/events, even without an
  // origin.
  const std::vector<Case> cases = {
      {QStringLiteral("http://127.0.0.1:%1").arg(port), "/api/v1/events", true},
      {"", "/api/v1/events", true},
      {"http://elsewhere.example", "/api/v1/events", false},
      {QStringLiteral("http://127.0.0.1:%1").arg(port + 1), "/api/v1/events", false},
      {"", "/api/v1/other", false},
  };
  for (const Case& c : cases) {
    QWebSocket ws(c.origin);
    int messages = 0;
    bool closed = false;
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [&](const QString&) { ++messages; });
    QObject::connect(&ws, &QWebSocket::disconnected, [&] { closed = true; });
    ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(c.path)));
    // Each attempt ends with either a message, meaning accepted, or a close, meaning refused; both
    // outcomes are then checked against the case.
    ASSERT_TRUE(waitFor([&] { return messages > 0 || closed; })) << c.origin.toStdString();
    EXPECT_EQ(messages > 0, c.accepted) << c.origin.toStdString() << " " << c.path.toStdString();
    EXPECT_EQ(closed, !c.accepted) << c.origin.toStdString() << " " << c.path.toStdString();
  }
}

}  // namespace
}  // namespace wall::test

namespace wall::test {
namespace {

// The processor's plan-recall notice (typed into the demo as "recall N")
// recalls a saved plan and is announced; one for a plan never saved is
// announced as ignored and changes nothing.
TEST(RecallNotice, TheServiceActsOnTheProcessorsNotice) {
  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  QWebSocket ws;
  QList<QJsonObject> events;
  QObject::connect(&ws, &QWebSocket::textMessageReceived,
                   [&](const QString& m) { events.append(QJsonDocument::fromJson(m.toUtf8()).object()); });
  ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/events").arg(served.httpPort())));
  // The first event confirms the subscription, so none of the later changes can be missed.
  ASSERT_TRUE(waitFor([&] { return !events.isEmpty(); }));

  // Plan 2 is saved with every unit on AV, and the wall is then moved to DVI, so a successful
  // recall visibly restores AV.
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "AV"}}).status, 200);
  ASSERT_EQ(served.post("/api/v1/plans/2/save", {}).status, 200);
  ASSERT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", "DVI"}}).status, 200);

  // The helper returns the recalled flag of the first recall event for that plan, or nullopt while
  // none has arrived.
  auto recallEvent = [&](int plan) -> std::optional<bool> {
    for (const QJsonObject& e : events) {
      if (e["event"] == "recall" && e["plan"].toInt() == plan) return e["recalled"].toBool();
    }
    return std::nullopt;
  };
  // The demo reads processor notices from its standard input, one per line.
  served.process().writeInput("recall 7\n");
  ASSERT_TRUE(waitFor([&] { return recallEvent(7).has_value(); }));
  // Plan 7 was never saved, so its notice is announced with recalled false.
  EXPECT_FALSE(*recallEvent(7));
  served.process().writeInput("recall 2\n");
  ASSERT_TRUE(waitFor([&] { return recallEvent(2).has_value(); }));
  EXPECT_TRUE(*recallEvent(2));
  // The wall view may update after the event arrives, so the check polls.
  EXPECT_TRUE(waitFor([&] {
    return served.http("GET", "/api/v1/wall").json["units"].toArray()[0].toObject()["source"].toString() == "AV";
  }));
  EXPECT_EQ(served.http("GET", "/api/v1/plans").json["current"].toInt(), 2);
}

}  // namespace
}  // namespace wall::test
