// wallctl take on its own (no program owns the wall), run as the binary on a
// wall port that is a pseudo-terminal the test holds: a take sends exactly
// what the same verbs one by one send and leaves the same settings and
// history; a take that would be refused anywhere exits 2 with the line and
// the reason, sends nothing and changes nothing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "../io/pty_far_end.h"
#include "take_lines.h"
#include "wallctl_fixture.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;
using Args = std::vector<std::string>;

// Everything the far end has received, once the line has been quiet a while.
Bytes wireWhenQuiet(PtyFarEnd& far) {
  std::size_t seen = far.received().size();
  for (;;) {
    const Bytes now = far.waitForBytes(seen + 1, 300ms);
    if (now.size() == seen) return now;
    seen = now.size();
  }
}

Args words(const std::string& line) {
  Args out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at; (at = text.find(what)) != std::string::npos;) text.replace(at, what.size(), with);
  return text;
}

// The history's rows wallctl wrote in a folder: operation and result.
std::vector<std::string> historyOf(const TempDir& dir) {
  const RunResult r = runWallctl({"--settings", dir.file("Setting.ini"), "history", "--json", "--front-end", "wallctl"});
  EXPECT_EQ(r.status, 0) << r.err;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out));
  const QJsonArray rows = doc.isArray() ? doc.array() : doc.object()["entries"].toArray();
  std::vector<std::string> out;
  for (const QJsonValue& row : rows) {
    out.push_back(row["operation"].toString().toStdString() + " " + row["result"].toString().toStdString());
  }
  return out;
}

class WallctlTake : public WallctlOnFolder {
 protected:
  void SetUp() override { dir.write("Setting.ini", takeSettingsFor(far.path())); }
  PtyFarEnd far;
};

TEST_F(WallctlTake, SendsExactlyWhatTheSameVerbsOneByOneSend) {
  TempDir oneDir;
  PtyFarEnd oneFar;
  oneDir.write("Setting.ini", takeSettingsFor(oneFar.path()));
  for (const std::string& line : kTakeLines) {
    Args args{"--settings", oneDir.file("Setting.ini")};
    for (const std::string& w : words(line)) args.push_back(w);
    const RunResult r = runWallctl(args);
    ASSERT_EQ(r.status, 0) << line << ": " << r.err;
  }
  const Bytes expected = wireWhenQuiet(oneFar);
  ASSERT_FALSE(expected.empty());

  // Standard input, with what a hand-written file holds besides.
  std::string text = "# the evening layout\r\n\n";
  for (const std::string& line : kTakeLines) text += "  " + line + "\n";
  const RunResult r = run({"take", "-"}, text);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(wireWhenQuiet(far), expected);
  // The same change kept, and each operation wallctl's row in the history.
  EXPECT_EQ(replaced(dir.read("Setting.ini"), far.path(), "PORT"),
            replaced(oneDir.read("Setting.ini"), oneFar.path(), "PORT"));
  const std::vector<std::string> rows = historyOf(dir);
  EXPECT_EQ(rows, historyOf(oneDir));
  ASSERT_EQ(rows.size(), kTakeLines.size());
  EXPECT_EQ(rows.back(), "plan-recall sent");
}

TEST_F(WallctlTake, ARefusedTakeExitsTwoWithTheLineAndSendsNothing) {
  const std::string before = dir.read("Setting.ini");
  std::string tooMany;
  for (int i = 0; i < 65; ++i) tooMany += "power on all\n";
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"a plan never saved", "power on all\n# then\nplan-recall 5\n",
       "take.txt:3: operations[1]: the plan was never saved; nothing was sent"},
      {"units beyond the wall", "switch 1,1 VGA\nswitch 1,3 VGA\n", "take.txt:2: operations[1]: "},
      {"a tour, which only a running wall holds", "power on all\ntour stop\n",
       "take.txt:2: operations[1]: no program runs this wall"},
      {"unknown words", "power on all\n\nexplode 3\n", "take.txt:3: unknown command \"explode\""},
      {"an unknown option", "switch 1,1 VGA --colour 3\n", "take.txt:1: unknown option --colour"},
      {"65 operations", tooMany, "take.txt:65: a take holds at most 64 operations"},
      {"no operation", "# nothing yet\n\n", "holds no operation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("take.txt", c.text);
    const RunResult r = run({"take", dir.file("take.txt")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  const RunResult missing = run({"take", dir.file("no-such.take")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;

  EXPECT_TRUE(wireWhenQuiet(far).empty()) << "a refused take sends nothing";
  EXPECT_EQ(dir.read("Setting.ini"), before);
  // The member that refused a take is the history's, as its verb alone would be.
  const std::vector<std::string> rows = historyOf(dir);
  EXPECT_NE(std::find(rows.begin(), rows.end(), "plan-recall refused"), rows.end());
  for (const std::string& row : rows) EXPECT_NE(row.find("refused"), std::string::npos) << row;
}

// A wall port that does not open refuses the take before anything goes out,
// as the same verbs alone would be refused.
TEST_F(WallctlTake, AWallPortThatDoesNotOpenRefusesTheTake) {
  dir.write("Setting.ini", takeSettingsFor(dir.file("no-such-port")));
  const std::string before = dir.read("Setting.ini");
  const RunResult r = run({"take", "-"}, "plan-save 1\nswitch 1,1 VGA\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("take: standard input:1: operations[0]: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("nothing was sent"), std::string::npos) << r.err;
  EXPECT_EQ(dir.read("Setting.ini"), before);
}

}  // namespace
}  // namespace wall::test
