// A take through the line protocol and through wallctl while `wallctl
// serve` owns the wall: the wall port is a pseudo-terminal the test holds,
// so what the service sent is read at the far end. A take puts on the line
// exactly what the same operations one by one put there; a take with one
// bad member is refused whole, before anything is sent.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <sstream>

#include "../cli/run_wallctl.h"
#include "../cli/take_lines.h"
#include "../io/pty_far_end.h"
#include "serve_fixture.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;

// Everything the far end has received, once the line has been quiet a while.
Bytes wireWhenQuiet(PtyFarEnd& far) {
  std::size_t seen = far.received().size();
  for (;;) {
    const Bytes now = far.waitForBytes(seen + 1, 300ms);
    if (now.size() == seen) return now;
    seen = now.size();
  }
}

// `wallctl serve` on a 1 x 2 wall whose port is a pseudo-terminal; plan 2
// saved, no matrices.
struct ServedOnPty {
  ServedOnPty() {
    dir.write("Setting.ini", takeSettingsFor(far.path()));
    served = std::make_unique<Served>(dir, std::vector<std::string>{}, false);
    // What the service sends when it starts is not the test's.
    if (served->running()) atStart = wireWhenQuiet(far).size();
  }
  // What reached the far end since the start.
  Bytes sent() {
    const Bytes all = wireWhenQuiet(far);
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(atStart), all.end());
  }
  // The views a take changes, as the service shows them.
  QJsonObject state() {
    QJsonObject o;
    for (const char* view : {"wall", "plans", "windows"}) o.insert(view, served->http("GET", QStringLiteral("/api/v1/") + view).json);
    return o;
  }
  // The history's rows of `frontEnd`, once there are `count` of them.
  QJsonArray history(const QString& frontEnd, int count) {
    QJsonArray rows;
    waitFor([&] {
      rows = QJsonArray{};
      for (const QJsonValue& r : served->http("GET", "/api/v1/history").json["entries"].toArray()) {
        if (r["frontEnd"].toString() == frontEnd) rows.append(r);
      }
      return rows.size() >= count;
    });
    return rows;
  }

  TempDir dir;
  PtyFarEnd far;  // outlives the service that holds its line
  std::unique_ptr<Served> served;
  std::size_t atStart = 0;
};

std::string nameOf(const std::string& line) { return line.substr(0, line.find(' ')); }

QByteArray takeLine(const std::vector<std::string>& lines) {
  QByteArray take = "take";
  for (std::size_t i = 0; i < lines.size(); ++i) take += (i ? " ; " : " ") + QByteArray::fromStdString(lines[i]);
  return take;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(LineTake, SendsExactlyWhatTheSameLinesOneByOneSend) {
  ServedOnPty oneByOne;
  ASSERT_TRUE(oneByOne.served->running());
  LineClient first(oneByOne.served->tcpPort());
  for (const std::string& line : kTakeLines) {
    const QByteArray reply = first.ask(QByteArray::fromStdString(line));
    ASSERT_TRUE(reply.startsWith("OK")) << line << " -> " << reply.toStdString();
  }
  const Bytes expected = oneByOne.sent();
  ASSERT_FALSE(expected.empty());

  ServedOnPty taken;
  ASSERT_TRUE(taken.served->running());
  LineClient client(taken.served->tcpPort());
  const QByteArray reply = client.ask(takeLine(kTakeLines));
  ASSERT_TRUE(reply.startsWith("OK {")) << reply.toStdString();
  const QJsonObject body = QJsonDocument::fromJson(reply.mid(3)).object();
  EXPECT_EQ(body["done"].toInt(), static_cast<int>(kTakeLines.size()));
  EXPECT_EQ(body["total"].toInt(), static_cast<int>(kTakeLines.size()));
  const QJsonArray answers = body["operations"].toArray();
  ASSERT_EQ(answers.size(), static_cast<qsizetype>(kTakeLines.size()));
  for (std::size_t i = 0; i < kTakeLines.size(); ++i) {
    EXPECT_EQ(answers[static_cast<qsizetype>(i)]["operation"].toString().toStdString(), nameOf(kTakeLines[i]));
  }
  EXPECT_EQ(taken.sent(), expected);
  EXPECT_EQ(taken.state(), oneByOne.state());

  // Each member is the history's row, the line protocol's and the client's.
  const QJsonArray rows = taken.history("line", static_cast<int>(kTakeLines.size()));
  ASSERT_EQ(rows.size(), static_cast<qsizetype>(kTakeLines.size()));
  for (std::size_t i = 0; i < kTakeLines.size(); ++i) {
    const QJsonObject row = rows[static_cast<qsizetype>(i)].toObject();
    EXPECT_EQ(row["operation"].toString().toStdString(), nameOf(kTakeLines[i]));
    EXPECT_EQ(row["result"].toString(), "sent");
    EXPECT_EQ(row["who"].toString(), "127.0.0.1");
  }
}

TEST(LineTake, OneBadMemberRefusesTheWholeLineAndNothingIsSent) {
  ServedOnPty w;
  ASSERT_TRUE(w.served->running());
  const QJsonObject before = w.state();
  LineClient client(w.served->tcpPort());
  std::vector<std::string> tooMany(65, "power on all");
  struct Case {
    const char* name;
    QByteArray line;
    const char* answer;  // how the ERR line starts
  };
  const Case cases[] = {
      {"an unknown operation", "take power on all ; explode 3", "ERR operations[1]: unknown command \"explode\""},
      {"a bad argument", "take power on all ; switch 9,9 VGA", "ERR operations[1]: "},
      {"a plan never saved", "take power on all ; switch 1,1 VGA ; plan-recall 4",
       "ERR operations[2]: the plan was never saved"},
      {"an administrator's row", "take power on all ; alarm-delete Fire",
       "ERR operations[1]: alarm-delete needs an admin token"},
      {"a factory reset among the values", "take power on all ; write 1,1 0xC4 1", "ERR operations[1]: "},
      {"nothing between two semicolons", "take power on all ; ; power off all", "ERR operations[1]: no operation"},
      {"a semicolon at the end", "take power on all ;", "ERR operations[1]: no operation"},
      {"a view is no operation", "take get wall", "ERR operations[0]: unknown command \"get\""},
      {"a take in a take", "take power on all ; take power off all", "ERR operations[1]: unknown command \"take\""},
      {"no operation at all", "take", "ERR usage: take"},
      {"65 operations", takeLine(tooMany), "ERR a take holds at most 64 operations"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray reply = client.ask(c.line);
    EXPECT_TRUE(reply.startsWith(c.answer)) << reply.toStdString();
  }
  EXPECT_TRUE(w.sent().empty()) << "a refused take sends nothing";
  EXPECT_EQ(w.state(), before);
  // The member that refused the take is the history's, as its own line
  // would be; the members before it, never sent, are not.
  QJsonArray rows;
  EXPECT_TRUE(waitFor([&] {
    rows = w.served->http("GET", "/api/v1/history?frontEnd=line").json["entries"].toArray();
    for (const QJsonValue& r : rows) {
      if (r["operation"].toString() == "plan-recall") return true;
    }
    return false;
  }));
  for (const QJsonValue& r : rows) EXPECT_EQ(r["result"].toString(), "refused") << r["operation"].toString().toStdString();

  // The connection goes on; a semicolon inside a word is the word's.
  EXPECT_TRUE(client.ask("take plan-rename 3 A;B ; power on all").startsWith("OK {"));
  EXPECT_EQ(w.served->http("GET", "/api/v1/plans").json["plans"].toArray()[2].toObject()["name"].toString(), "A;B");

  // The line's length limit holds for a take too.
  LineClient longer(w.served->tcpPort());
  ASSERT_TRUE(longer.ask("help").startsWith("OK "));
  std::vector<std::string> long64(64, "switch 1,1,1,2 HDMI --input 1");
  longer.send(takeLine(long64));
  EXPECT_TRUE(longer.next().startsWith("ERR line too long"));
}

// wallctl's take while the service owns the wall: one request to the
// owner, the same bytes as the same verbs one by one, which it carries out too.
TEST(WallctlTakeThroughTheOwner, SendsWhatTheSameVerbsOneByOneSendAndARefusalSendsNothing) {
  ServedOnPty oneByOne;
  ASSERT_TRUE(oneByOne.served->running());
  for (const std::string& line : kTakeLines) {
    std::vector<std::string> args{"--settings", oneByOne.dir.file("Setting.ini")};
    for (const std::string& w : words(line)) args.push_back(w);
    const RunResult r = runWallctl(args);
    ASSERT_EQ(r.status, 0) << line << ": " << r.err;
  }
  const Bytes expected = oneByOne.sent();
  ASSERT_FALSE(expected.empty());

  ServedOnPty taken;
  ASSERT_TRUE(taken.served->running());
  const std::string settings = taken.dir.file("Setting.ini");
  std::string file = "# the evening layout\n\n";
  for (const std::string& line : kTakeLines) file += line + "\n";
  taken.dir.write("evening.take", file);
  const RunResult r = runWallctl({"--settings", settings, "take", taken.dir.file("evening.take")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(taken.sent(), expected);
  EXPECT_EQ(taken.state(), oneByOne.state());
  const QJsonArray rows = taken.history("wallctl", static_cast<int>(kTakeLines.size()));
  ASSERT_EQ(rows.size(), static_cast<qsizetype>(kTakeLines.size()));
  for (std::size_t i = 0; i < kTakeLines.size(); ++i) {
    EXPECT_EQ(rows[static_cast<qsizetype>(i)]["operation"].toString().toStdString(), nameOf(kTakeLines[i]));
  }

  // Refused, by the owner's state or by wallctl's reading of the words:
  // status 2, the line and the reason, nothing sent, nothing changed.
  const QJsonObject now = taken.state();
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"a plan never saved", "power on all\n# then\nplan-recall 5\n", "take.txt:3: operations[1]: the plan was never saved"},
      {"unknown words", "power on all\n\nexplode 3\n", "take.txt:3: unknown command \"explode\""},
      {"units beyond the wall", "switch 1,1 VGA\nswitch 1,3 VGA\n", "take.txt:2: operations[1]: "},
      {"an unknown option", "switch 1,1 VGA\nswitch 1,2 VGA --colour 3\n", "take.txt:2: unknown option --colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taken.dir.write("take.txt", c.text);
    const RunResult refused = runWallctl({"--settings", settings, "take", taken.dir.file("take.txt")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
  }
  EXPECT_EQ(taken.sent(), expected) << "nothing more was sent";
  EXPECT_EQ(taken.state(), now);
}

}  // namespace
}  // namespace wall::test
