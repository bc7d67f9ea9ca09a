// wallctl script/send pip-open, pip-close, pip-swap, roam, roam-reset and
// pip list, run as the binary: the scripts, the refusals, and the pop table
// `send` keeps in the settings as the program does.
#include <gtest/gtest.h>

#include "../io/pty_far_end.h"
#include "core/link/script.h"
#include "wallctl_fixture.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;
using Args = std::vector<std::string>;

class WallctlPip : public WallctlOnFolder {
 protected:
  void SetUp() override { dir.write("Setting.ini", "[SETTING]\nRow=4\nCol=4\n"); }
  // Sends an operation to a pseudo-terminal and waits for its bytes.
  void send(Args select, Args op, std::size_t bytes) {
    PtyFarEnd wall;
    Args args = select;
    args.insert(args.end(), {"send", "--device", wall.path()});
    args.insert(args.end(), op.begin(), op.end());
    const RunResult r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(wall.waitForBytes(bytes, 5s).size(), bytes);
  }
};

TEST_F(WallctlPip, ScriptsOfTheOperations) {
  struct Case {
    Args args;
    std::string out;
  };
  for (const Case& c : {
           Case{{"--select", "0,0,1,1", "script", "pip-open", "--size", "2", "--pos", "3", "--source", "0"},
                "pause 300\nsend 1 FB B1 11 22 63 32 AE\npause 200\nsend 1 FB B1 11 22 61 0C AE\npause 200\n"},
           Case{{"--select", "1,1,1,1", "script", "pip-close"}, "send 1 FB B0 22 22 6D 00 AE\nsend 1 FB B1 22 22 6D 00 AE\n"},
           Case{{"--select", "1,1,1,1", "script", "pip-swap"}, "send 1 FB B0 22 22 64 01 AE\n"},
           Case{{"--select", "1,1,1,1", "script", "roam-reset"}, "send 1 FB B0 22 22 6E 01 AE\n"},
       }) {
    const RunResult r = run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[3];
  }
}

TEST_F(WallctlPip, RefusalsExitTwoWithNothingOnStandardOutput) {
  dir.write("Setting.ini", "[SETTING]\nRow=20\nCol=20\n");
  for (const Args& args : {
           Args{"--select", "0,0,15,1", "script", "pip-open", "--size", "2", "--pos", "3"},
           Args{"script", "pip-open", "--size", "10", "--pos", "3"},
           Args{"script", "pip-open", "--size", "1"},
           Args{"script", "roam", "move", "0", "0", "50", "50"},  // no window
           Args{"script", "roam", "turn", "0", "0", "50", "50"},
           Args{"--select", "0,0,16,16", "script", "pip-close"},
       }) {
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 2) << args[2];
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(r.err.empty());
  }
}

TEST_F(WallctlPip, SendKeepsThePopTableAsTheProgramDoes) {
  EXPECT_EQ(run({"pip", "list"}).out, "");
  send({"--select", "0,0,1,1"}, {"pip-open", "--size", "2", "--pos", "3"}, 14);
  send({"--select", "2,2,3,3"}, {"pip-open", "--size", "9", "--pos", "4"}, 14);
  EXPECT_EQ(run({"pip", "list"}).out, "1 11-22 287 157 122 66\n2 33-44 0 0 409 223\n");
  // Roaming the first: the percentages go out, the rectangle is kept.
  send({"--select", "0,0,1,1"}, {"roam", "move", "150", "80", "100", "50"}, 8);
  EXPECT_EQ(run({"--select", "0,0,1,1", "script", "roam", "move", "150", "80", "100", "50"}).out,
            "pause 10\nsend 1 F0 B3 11 22 70 30 2E A0\n");
  EXPECT_EQ(run({"pip", "list"}).out, "1 11-22 150 80 100 50\n2 33-44 0 0 409 223\n");
  // A window over units of both closes them first, each once.
  const RunResult overlap = run({"--select", "1,1,2,2", "script", "pip-open", "--size", "0", "--pos", "0"});
  EXPECT_EQ(overlap.out.substr(0, overlap.out.find("pause 300")),
            "send 1 FB B1 11 22 6D 00 AE\npause 100\nsend 1 FB B1 33 44 6D 00 AE\npause 100\n");
  // Closing with a selection inside the second window closes it at its block.
  send({"--select", "3,3,3,3"}, {"pip-close"}, 14);
  EXPECT_EQ(run({"pip", "list"}).out, "1 11-22 150 80 100 50\n");
  const std::string text = dir.read("Setting.ini");
  EXPECT_NE(text.find("ListLeng=10"), std::string::npos) << text;
  EXPECT_NE(text.find("IntPIPHSize=409"), std::string::npos) << text;
}

}  // namespace
}  // namespace wall::test
