// The preview: requests planned and applied on a copy of the wall that lives
// in memory, each on what the ones before left, while the settings file and
// the live session stay as they were.
#include "core/app/preview_wall.h"

#include <gtest/gtest.h>

#include "core/settings/settings_file.h"
#include "session_fixture.h"

namespace wall {
namespace {

class PreviewWallTest : public SessionFixture {
 protected:
  static const OperationSpec& row(const std::string& name) {
    const OperationSpec* op = findOperation(name);
    EXPECT_NE(op, nullptr) << name;
    return *op;
  }
  static RawArgs words(const OperationSpec& op, const std::vector<std::string>& w) { return parseWords(op.args, w); }
  std::optional<OpResult> stage(PreviewWall& p, const std::string& name, const std::vector<std::string>& w) {
    const OperationSpec& op = row(name);
    return p.stage(op, words(op, w));
  }
  // What the same request sends when planned on `s` itself.
  Script scriptOn(Session& s, const std::string& name, const std::vector<std::string>& w) {
    const OperationSpec& op = row(name);
    return planOperation(op, s, words(op, w)).script;
  }
};

constexpr const char* kWall = "[SETTING]\nRow=4\nCol=4\n[Wall]\nWall_Mode=0\n";

TEST_F(PreviewWallTest, StagedRequestsChangeTheCopyOnlyAndEachIsPlannedOnWhatTheOnesBeforeLeft) {
  Session& live = start(kWall);
  const std::string fileBefore = savedText();
  const std::vector<int> sourcesBefore = live.units().sources();
  PreviewWall preview(live);

  ASSERT_FALSE(stage(preview, "switch", {"1,1,2,2", "HDMI"}));
  ASSERT_FALSE(stage(preview, "pip-open", {"3,3", "1", "0"}));
  // A plan saved on the copy can be recalled there; on the live wall it
  // was never saved.
  EXPECT_TRUE(planOperation(row("plan-recall"), live, words(row("plan-recall"), {"3"})).refusal);
  ASSERT_FALSE(preview.tryOn(row("plan-save"), words(row("plan-save"), {"3"})));
  ASSERT_FALSE(stage(preview, "plan-recall", {"3"}));

  EXPECT_EQ(preview.staged().size(), 3u);
  EXPECT_EQ(live.units().sources(), sourcesBefore) << "the live session changed";
  file_->saveNow();
  EXPECT_EQ(savedText(), fileBefore) << "the settings file changed";
  EXPECT_NE(preview.session().units().sources(), sourcesBefore);

  // The units that change: the switched block and the window's unit.
  EXPECT_EQ(preview.changedUnits(live), (std::vector<int>{0, 1, 4, 5, 10}));
}

TEST_F(PreviewWallTest, TheStagedScriptsAreWhatTheSameRequestsOneByOneSend) {
  Session& live = start(kWall);
  PreviewWall preview(live);
  const std::vector<std::pair<std::string, std::vector<std::string>>> requests = {
      {"switch", {"1,1,1,4", "HDMI"}},
      {"pip-open", {"2,2", "0", "4"}},
      {"power", {"off", "4,1,4,4"}},
      {"pip-close", {"2,2"}},
  };
  ScriptCost expected;
  std::array<PortSettings, 5> ports = live.values().ports;
  for (const auto& [name, w] : requests) {
    ASSERT_FALSE(stage(preview, name, w)) << name;
    // One by one on the live wall, each applied as it would be once sent.
    const OperationSpec& op = row(name);
    WorkPlan work = planOperation(op, live, words(op, w));
    ASSERT_FALSE(work.refusal) << name;
    expected += scriptCost(work.script, ports);
    if (work.commit) {
      const int n = static_cast<int>(work.script.size());
      ASSERT_TRUE(work.commit(live, Delivery{n, n, n, 0, false, {}}).ok()) << name;
    }
  }
  const ScriptCost got = preview.cost();
  EXPECT_EQ(got.frames, expected.frames);
  EXPECT_EQ(got.bytes, expected.bytes);
  EXPECT_EQ(got.ms, expected.ms);
  EXPECT_GT(got.frames, 0);
  EXPECT_EQ(preview.session().units().sources(), live.units().sources());
}

TEST_F(PreviewWallTest, RefusalsStageNothingAndRowsThatAreNoLayoutCannotBeStaged) {
  Session& live = start(kWall);
  PreviewWall preview(live);
  struct Case {
    std::string op;
    std::vector<std::string> words;
    int status;
  } cases[] = {
      {"plan-recall", {"3"}, 409},         // never saved
      {"switch", {"5,1", "HDMI"}, 400},    // beyond the wall
      {"plan-save", {"2"}, 400},           // not a layout sent to the wall
      {"timer-system", {"on"}, 400},
  };
  for (const Case& c : cases) {
    const auto r = stage(preview, c.op, c.words);
    ASSERT_TRUE(r) << c.op;
    EXPECT_EQ(r->status, c.status) << c.op << ": " << r->error;
  }
  EXPECT_TRUE(preview.staged().empty());
  EXPECT_EQ(preview.cost().frames, 0);
  EXPECT_TRUE(preview.changedUnits(live).empty());
}

TEST(ScriptCostTest, BytesTakeTheirPortsLineTimeAndPausesAndReadsTheirWaits) {
  std::array<PortSettings, 5> ports;
  for (int d = 1; d <= 5; ++d) ports[static_cast<std::size_t>(d - 1)] = PortSettings::defaultsFor(d);
  ports[1].baud = 12;  // device 2 at 115200
  Script s;
  s.send(1, Bytes(96, 0x00));  // 96 characters of 10 bits at 9600: 100 ms
  s.pause(250);
  s.send(2, Bytes(1152, 0x00));  // 1152 characters at 115200: 100 ms
  s.read(1, 5, ReplyExpect{}, 20);  // at most 5 polls of 10 ms, then 20 ms
  const ScriptCost c = scriptCost(s, ports);
  EXPECT_EQ(c.frames, 2);
  EXPECT_EQ(c.bytes, 96 + 1152);
  EXPECT_EQ(c.ms, 100 + 250 + 100 + 70);
  // Parity and two stop bits make a character 12 bits long.
  ports[0].parity = 2;
  ports[0].stopBits = 2;
  EXPECT_EQ(scriptCost(Script().send(1, Bytes(80, 0)), ports).ms, 100);
  // A line time that is not a whole number of milliseconds is rounded up.
  EXPECT_EQ(scriptCost(Script().send(1, Bytes(1, 0)), ports).ms, 2);
}

TEST_F(PreviewWallTest, AMemoryCopyOfTheSettingsNeverTouchesTheDisk) {
  start("[A]\nk=1\n");
  file_->writeInt("A", "pending", 7);  // the live file's own change, saved
  std::unique_ptr<SettingsFile> copy = file_->memoryCopy();
  EXPECT_EQ(copy->readInt("A", "pending", 0), 7);
  EXPECT_TRUE(copy->writeInt("A", "k", 2));
  EXPECT_EQ(copy->readInt("A", "k", 0), 2);
  EXPECT_TRUE(copy->saveNow());
  EXPECT_EQ(reread().readInt("A", "k", 0), 1) << "the copy wrote the file";
  // An edit on the disk is the file's, not the copy's.
  file_->writeInt("A", "other", 3);
  EXPECT_EQ(copy->readInt("A", "other", 0), 0);
  copy.reset();
  EXPECT_EQ(reread().readInt("A", "k", 0), 1) << "the copy saved when it ended";
}

}  // namespace
}  // namespace wall
