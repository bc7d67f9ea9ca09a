// Plans end to end: wallctl saves a plan to the simulated wall, the
// sources change, the recall brings the saved layout back.

#include <gtest/gtest.h>

#include <filesystem>

#include "../cli/run_wallctl.h"
#include "child_process.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;
using Args = std::vector<std::string>;

// Each test runs wallctl sim as a child process on a link inside a temporary directory and drives
// it with separate wallctl runs against one settings file.
class PlansAgainstSim : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = std::make_unique<ChildProcess>(WALLCTL_PATH, Args{"sim", "--link", link, "--cmd-form", "0"});
    ASSERT_TRUE(sim->waitForLine("sim: wall", 5s)) << "the simulated wall did not start";
    // The wall port points at the simulator's link, and the wall is 2 × 2.
    dir.write("Setting.ini", "[YbCommDevice1 Com Set]\nDevice=" + link +
                                 "\n[SETTING]\nRow=2\nCol=2\nMatrixToScreenTime=1\n[Matrix]\nMatrix_Use=0\n");
  }
  // Every run gets --settings in front, so all runs read and update the same file.
  RunResult run(Args args) {
    args.insert(args.begin(), {"--settings", dir.file("Setting.ini")});
    return runWallctl(args);
  }
  void expectDecoded(const std::string& line) { EXPECT_TRUE(sim->waitForLine(line, 5s)) << "not decoded: " << line; }
  // Reads the sources of all four units and returns stdout; a failed status is only an EXPECT, so
  // the comparison still runs.
  std::string sources() {
    const RunResult r = run({"--select", "0,0,1,1", "read-sources"});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }

  TempDir dir;
  std::string link = dir.file("wall");
  std::unique_ptr<ChildProcess> sim;
};

TEST_F(PlansAgainstSim, ASavedPlanComesBackAfterTheSourcesChanged) {
  ASSERT_EQ(run({"--select", "0,0,1,1", "send", "incdec", "0x30", "0x0C"}).status, 0);
  // --select takes zero-based indices, while the wall reports one-based ones: 0,0,1,1 becomes
  // units 1:1-2:2.
  expectDecoded("command 30 = 12 units 1:1-2:2");
  const std::string saved = sources();
  EXPECT_EQ(saved, "1 1 VGA\n1 2 VGA\n2 1 VGA\n2 2 VGA\n");

  RunResult r = run({"send", "plan-save", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  expectDecoded("mode 2 saved");
  // Plan 2 is stored under index 1 in the settings file.
  EXPECT_NE(dir.read("Setting.ini").find("Wall_Mode1_En=1"), std::string::npos);
  r = run({"plan", "list"});
  EXPECT_NE(r.out.find("* 2 模式2 saved\n"), std::string::npos) << r.out;

  // Only the top row changes (1:1-1:2), so the sources differ from the saved ones.
  ASSERT_EQ(run({"--select", "0,0,0,1", "send", "incdec", "0x30", "0x00"}).status, 0);
  expectDecoded("command 30 = 0 units 1:1-1:2");
  EXPECT_NE(sources(), saved);

  r = run({"send", "plan-recall", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  expectDecoded("mode 2 recalled");
  EXPECT_EQ(sources(), saved);
}

// Plan 3 was never saved, so the recall fails with status 2, prints nothing, and leaves the
// settings file unchanged.
TEST_F(PlansAgainstSim, AnUnsavedPlanIsRefusedAndNothingIsSent) {
  const std::string before = dir.read("Setting.ini");
  const RunResult r = run({"send", "plan-recall", "3"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("没有保存此预案"), std::string::npos) << r.err;
  EXPECT_EQ(dir.read("Setting.ini"), before);
}

}  // namespace
}  // namespace wall::test
