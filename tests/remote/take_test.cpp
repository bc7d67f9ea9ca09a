// A take: a list of operations as one request. The same operations sent one
// by one and as a take put the same bytes on the wall port (read at the far
// end of a pseudo-terminal) and leave the same state; a list with one bad
// member is refused whole, before anything is sent.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "../io/pty_far_end.h"
#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "io/app_context.h"
#include "io/port_opening.h"
#include "io/wall_service.h"
#include "remote/wall_api.h"
#include "serve_fixture.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;

// A wall whose port is a pseudo-terminal the test holds; plan 2 saved.
struct WallOnPty {
  // `portDown`: the settings name a port that does not exist.
  explicit WallOnPty(bool portDown = false) {
    dir.write("Setting.ini", "[SETTING]\nRow=1\nCol=2\nCmdForm=0\n[System]\nBoardSel=6\n[Matrix]\nMatrix_Use=0\n"
                             "[Wall]\nWall_Mode1_En=1\n[YbCommDevice1 Com Set]\nPortNo=1\nDevice=" +
                                 (portDown ? dir.file("no-such-tty") : far.path()) + "\n");
    file = std::make_unique<SettingsFile>(dir.file("Setting.ini"));
    session = std::make_unique<Session>(*file, dir.path());
    session->load();
    app = std::make_unique<AppContext>(*file, *session);
    app->wall().openPorts(PortOpeningUi{});
    api = std::make_unique<remote::WallApi>(*app);
  }
  ~WallOnPty() {
    api.reset();
    app.reset();
    session.reset();
  }
  remote::ApiReply request(const QByteArray& method, const QString& path, const QJsonObject& body) {
    std::optional<remote::ApiReply> got;
    api->handle(QString::fromLatin1(method), path, QJsonDocument(body).toJson(QJsonDocument::Compact),
                remote::Role::Operator, [&](const remote::ApiReply& r) { got = r; });
    EXPECT_TRUE(waitFor([&] { return got.has_value(); })) << path.toStdString();
    return got.value_or(remote::ApiReply{0, {}});
  }
  // Everything the port wrote, once the line has been quiet a while.
  Bytes wire() {
    EXPECT_TRUE(app->runner().waitUntilIdle(std::chrono::seconds(30)));
    std::size_t seen = 0;
    for (;;) {
      const Bytes now = far.waitForBytes(seen + 1, 300ms);
      if (now.size() == seen) return now;
      seen = now.size();
    }
  }
  std::vector<int> sources() const {
    return {session->units().source(0, 0), session->units().source(0, 1)};
  }

  TempDir dir;
  PtyFarEnd far;
  std::unique_ptr<SettingsFile> file;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> app;
  std::unique_ptr<remote::WallApi> api;
};

// The operations of the take, each with its one-by-one route.
struct Member {
  const char* operation;
  const char* method;
  const char* path;
  QJsonObject body;
};

const std::vector<Member> kMembers = {
    {"switch", "POST", "/api/v1/switch", {{"units", "1,1"}, {"source", "VGA"}}},
    {"switch", "POST", "/api/v1/switch", {{"units", "1,2"}, {"source", "HDMI"}}},
    {"power", "POST", "/api/v1/power", {{"units", "1,2"}, {"on", false}}},
    {"plan-save", "POST", "/api/v1/plans/1/save", {}},
    {"plan-recall", "POST", "/api/v1/plans/2/recall", {}},
};

QJsonArray takeOf(const std::vector<Member>& members) {
  QJsonArray list;
  for (const Member& m : members) {
    QJsonObject o = m.body;
    o.insert("operation", QString::fromLatin1(m.operation));
    if (QByteArray(m.path).contains("/plans/")) o.insert("plan", QByteArray(m.path).split('/')[4].toInt());
    list.append(o);
  }
  return list;
}

TEST(Take, SendsExactlyWhatTheSameOperationsOneByOneSend) {
  WallOnPty oneByOne;
  for (const Member& m : kMembers) {
    const remote::ApiReply r = oneByOne.request(m.method, QString::fromLatin1(m.path), m.body);
    ASSERT_EQ(r.status, 200) << m.path << ": " << r.body["error"].toString().toStdString();
  }
  const Bytes expected = oneByOne.wire();
  ASSERT_FALSE(expected.empty());

  WallOnPty taken;
  const remote::ApiReply r = taken.request("POST", "/api/v1/take", {{"operations", takeOf(kMembers)}});
  ASSERT_EQ(r.status, 200) << r.body["error"].toString().toStdString();
  EXPECT_EQ(r.body["done"].toInt(), static_cast<int>(kMembers.size()));
  EXPECT_EQ(r.body["operations"].toArray().size(), static_cast<qsizetype>(kMembers.size()));
  EXPECT_EQ(taken.wire(), expected);
  EXPECT_EQ(taken.sources(), oneByOne.sources());
  EXPECT_EQ(taken.session->plans().current(), oneByOne.session->plans().current());
  EXPECT_EQ(taken.session->plans().saved(0), oneByOne.session->plans().saved(0));
  EXPECT_EQ(taken.session->unitPower(0, 1), std::optional<bool>(false));
}

TEST(Take, OneBadMemberRefusesTheWholeListBeforeAnythingIsSent) {
  struct Case {
    const char* name;
    QJsonObject bad;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"an unknown operation", {{"operation", "explode"}}, 400, "operations[2]: no operation named"},
      {"a bad argument", {{"operation", "switch"}, {"units", "9,9"}, {"source", "VGA"}}, 400, "operations[2]"},
      {"an unknown member", {{"operation", "power"}, {"units", "all"}, {"on", true}, {"colour", 3}}, 400, "operations[2]"},
      {"a plan never saved", {{"operation", "plan-recall"}, {"plan", 4}}, 409, "operations[2]"},
      {"an admin's operation", {{"operation", "script"}, {"script", "pause 10"}}, 403, "admin"},
      {"not an object", {}, 400, "operations[2]: not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallOnPty w;
    w.far.waitForBytes(1, 100ms);
    const std::size_t before = w.far.received().size();
    const std::vector<int> sources = w.sources();
    QJsonArray list = takeOf({kMembers[0], kMembers[1]});
    if (c.bad.isEmpty()) {
      list.append(3);
    } else {
      list.append(c.bad);
    }
    list.append(takeOf({kMembers[2]})[0]);
    const remote::ApiReply r = w.request("POST", "/api/v1/take", {{"operations", list}});
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.body["error"].toString().contains(QString::fromLatin1(c.says))) << r.body["error"].toString().toStdString();
    EXPECT_EQ(w.wire().size(), before) << "nothing was sent";
    EXPECT_EQ(w.sources(), sources);
  }
  WallOnPty w;
  EXPECT_EQ(w.request("POST", "/api/v1/take", {{"operations", QJsonArray{}}}).status, 400);
  EXPECT_EQ(w.request("POST", "/api/v1/take", {{"operations", takeOf(kMembers)}, {"also", 1}}).status, 400);
  QJsonArray tooMany;
  for (int i = 0; i < 65; ++i) tooMany.append(takeOf({kMembers[2]})[0]);
  EXPECT_EQ(w.request("POST", "/api/v1/take", {{"operations", tooMany}}).status, 400);
}

// Each member is checked on the wall the members before it will leave: a
// recall of the plan the take saves a step earlier is taken, though the same
// recall alone is refused (the plan was never saved).
TEST(Take, EachMemberIsCheckedOnWhatTheOnesBeforeItLeave) {
  WallOnPty w;
  EXPECT_EQ(w.request("POST", "/api/v1/plans/4/recall", {}).status, 409);
  const QJsonArray list{QJsonObject{{"operation", "switch"}, {"units", "1,1"}, {"source", "VGA"}},
                        QJsonObject{{"operation", "plan-save"}, {"plan", 4}},
                        QJsonObject{{"operation", "plan-recall"}, {"plan", 4}}};
  const remote::ApiReply r = w.request("POST", "/api/v1/take", {{"operations", list}});
  ASSERT_EQ(r.status, 200) << r.body["error"].toString().toStdString();
  EXPECT_EQ(r.body["done"].toInt(), 3);
  EXPECT_TRUE(w.session->plans().saved(3));
  EXPECT_EQ(w.session->plans().current(), 3);
}

// A dry run checks the list and says what the take would send and change;
// nothing is sent. The real take then sends exactly the bytes it said.
TEST(Take, ADryRunSendsNothingAndSaysWhatTheTakeWillSend) {
  WallOnPty w;
  w.far.waitForBytes(1, 100ms);
  const std::size_t before = w.far.received().size();
  const QJsonArray list = takeOf({kMembers[0], kMembers[2]});
  const remote::ApiReply dry = w.request("POST", "/api/v1/take", {{"operations", list}, {"dryRun", true}});
  ASSERT_EQ(dry.status, 200) << dry.body["error"].toString().toStdString();
  EXPECT_EQ(dry.body["frames"].toInt(), 2);
  EXPECT_GT(dry.body["ms"].toInt(), 0);
  EXPECT_EQ(dry.body["units"].toArray(), (QJsonArray{QJsonArray{1, 1}, QJsonArray{1, 2}}));
  EXPECT_EQ(w.wire().size(), before) << "a dry run sent something";
  // A refusal in a dry run is the same refusal, and nothing is sent either.
  const remote::ApiReply refused = w.request(
      "POST", "/api/v1/take", {{"operations", QJsonArray{QJsonObject{{"operation", "plan-recall"}, {"plan", 4}}}}, {"dryRun", true}});
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(w.request("POST", "/api/v1/take", {{"operations", list}, {"dryRun", 1}}).status, 400);

  ASSERT_EQ(w.request("POST", "/api/v1/take", {{"operations", list}}).status, 200);
  EXPECT_EQ(static_cast<int>(w.wire().size() - before), dry.body["bytes"].toInt());
}

// A member that does not go out ends the take there: what went before it
// stays, nothing after it is sent, and the answer says how far it got.
TEST(Take, AMemberThatDoesNotGoOutEndsTheTakeAndSaysHowFarItGot) {
  WallOnPty w(/*portDown=*/true);
  const std::vector<int> sources = w.sources();
  const remote::ApiReply r = w.request("POST", "/api/v1/take", {{"operations", takeOf({kMembers[0], kMembers[1]})}});
  EXPECT_EQ(r.status, 503);
  EXPECT_EQ(r.body["done"].toInt(), 0);
  EXPECT_EQ(r.body["total"].toInt(), 2);
  ASSERT_EQ(r.body["operations"].toArray().size(), 1) << "the second was not tried";
  EXPECT_TRUE(r.body["error"].toString().startsWith("operations[0]: ")) << r.body["error"].toString().toStdString();
  EXPECT_EQ(w.sources(), sources) << "a switch that did not go out changes nothing";
}

}  // namespace
}  // namespace wall::test
