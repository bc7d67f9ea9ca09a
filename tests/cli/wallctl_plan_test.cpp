// wallctl's plan commands, run as the binary: the list, rename and its
// refusals, the scripts of save, recall, MatrixRecallyPlan and presets.
#include <gtest/gtest.h>

#include "wallctl_fixture.h"

namespace wall::test {
namespace {

using Args = std::vector<std::string>;

// A 1 × 2 wall with a VGA matrix of brand 3 (P6 presets) and an AV
// matrix of brand 7 (restored by routing), plan 2 saved.
constexpr const char* kSettings =
    "[SETTING]\nRow=1\nCol=2\nMatrixToScreenTime=10\n"
    "[Matrix]\nMatrix_Use=1\nVGA_Company=3\nVGA_ID=1\nAV_Company=7\nAV_ID=2\nMatrix_AV_DelayTime=20\n"
    "Matrix_AV_OutputStr0=3\nMatrix_AV_OutputStr1=3\nWall_Mode1Matrix_AV_InputStr0=5\n"
    "Wall_Mode1Matrix_AV_InputStr1=6\n"
    "[Wall]\nWall_Mode=1\nWall_Mode1_En=1\nWall_Mode4=Evening\n";

// Every test starts from kSettings, and the refusal and script tests compare the file with it byte
// for byte afterwards, so any write fails them.
class WallctlPlanTest : public WallctlOnFolder {
 protected:
  void SetUp() override { dir.write("Setting.ini", kSettings); }
};

TEST_F(WallctlPlanTest, ListShowsNamesSavedFlagsAndTheCurrentPlan) {
  const RunResult r = run({"plan", "list"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Key numbers run one below plan numbers: Wall_Mode=1 marks plan 2 current with *,
  // Wall_Mode1_En=1 marks plan 2 saved, Wall_Mode4=Evening names plan 5; other plans show a
  // default name ending in their number.
  EXPECT_EQ(r.out.substr(0, r.out.find("  6 ")), "  1 模式1 unsaved\n* 2 模式2 saved\n  3 模式3 unsaved\n"
                                                  "  4 模式4 unsaved\n  5 Evening unsaved\n");
  // The list runs to plan 48, and only the part before plan 6 is compared in full.
  EXPECT_NE(r.out.find("  48 模式48 unsaved\n"), std::string::npos);
}

struct RefusalCase {
  Args args;
  const char* message;
};

class WallctlPlanRefusals : public WallctlPlanTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal exits 2, prints nothing on stdout and leaves the file as kSettings.
TEST_P(WallctlPlanRefusals, ExitTwoWithTheMessageAndTheFileUnchanged) {
  const RunResult r = run(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_EQ(dir.read("Setting.ini"), kSettings);
}

// Renaming plan 2 to a name already in use (plan 5's Evening) or to its own default name is
// refused, as is an empty name; plan 3 is unsaved, so both recalls refuse it; 0 and 49 lie outside
// 1 to 48.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallctlPlanRefusals,
    ::testing::Values(RefusalCase{Args{"plan", "rename", "2", "Evening"}, "  有重命名"},
                      RefusalCase{Args{"plan", "rename", "2", "模式2"}, "  有重命名"},
                      RefusalCase{Args{"plan", "rename", "2", ""}, "预案名不能为空"},
                      RefusalCase{Args{"send", "plan-recall", "3"}, "没有保存此预案"},
                      RefusalCase{Args{"script", "plan-recall", "3"}, "没有保存此预案"},
                      RefusalCase{Args{"script", "matrix-recall", "1"}, "没有保存此预案"},
                      RefusalCase{Args{"script", "plan-save", "49"}, "out of range"},
                      RefusalCase{Args{"script", "plan-save", "0"}, "out of range"},
                      RefusalCase{Args{"script", "preset", "VGA", "save", "49"}, "out of range"}));

// A renamed plan keeps its saved flag: plan 3 is still listed as unsaved.
TEST_F(WallctlPlanTest, RenameWritesTheName) {
  ASSERT_EQ(run({"plan", "rename", "3", "Morning"}).status, 0);
  EXPECT_NE(run({"plan", "list"}).out.find("  3 Morning unsaved\n"), std::string::npos);
}

struct ScriptCase {
  Args args;
  const char* expected;
};

class WallctlPlanScripts : public WallctlPlanTest, public ::testing::WithParamInterface<ScriptCase> {};

// script commands only print frames; even plan-save must leave the file untouched.
TEST_P(WallctlPlanScripts, PrintWhatWouldBeSentAndChangeNothing) {
  const RunResult r = run(GetParam().args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, GetParam().expected);
  EXPECT_EQ(dir.read("Setting.ini"), kSettings);
}

// plan-recall is matrix-recall followed by pause 100 and a wall frame carrying the plan number 02;
// pause 20 is Matrix_AV_DelayTime; only the VGA matrix has presets, so AV and YUV preset saves
// print nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallctlPlanScripts,
    ::testing::Values(
        ScriptCase{Args{"script", "plan-save", "4"},
                   "send 1 FF 01 06 02 04 AA\npause 500\npause 500\nsend 1 FB B0 11 FF C9 04 AE\n"},
        // AV brand 7 (BB 01 out in ...) re-sends output 3 once, to input 5 of its first entry.
        ScriptCase{Args{"script", "matrix-recall", "2"},
                   "send 1 FF 01 06 01 02 AA\npause 1000\nsend 1 BB 01 03 05 00 00 00 C4\npause 20\npause 1000\n"},
        ScriptCase{Args{"script", "plan-recall", "2"},
                   "send 1 FF 01 06 01 02 AA\npause 1000\nsend 1 BB 01 03 05 00 00 00 C4\npause 20\npause 1000\n"
                   "pause 100\nsend 1 FB B0 11 FF CA 02 AE\n"},
        ScriptCase{Args{"script", "preset", "VGA", "recall", "7"}, "send 1 FF 01 06 01 07 AA\n"},
        ScriptCase{Args{"script", "preset", "AV", "save", "7"}, ""},
        ScriptCase{Args{"script", "preset", "YUV", "save", "7"}, ""}));

TEST_F(WallctlPlanTest, SendPlanSaveWritesTheSettingsAsTheProgramDoes) {
  // No wall port configured: the frames are dropped, the keys are written.
  const RunResult r = run({"send", "plan-save", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string ini = dir.read("Setting.ini");
  // Saving plan 4 writes keys numbered 3, one below the plan, and makes it current with
  // Wall_Mode=3.
  EXPECT_NE(ini.find("Wall_Mode3_En=1"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Wall_Mode=3\n"), std::string::npos) << ini;
  // Besides the flag, the save stores each unit's source and the matrix inputs under the same key
  // number.
  EXPECT_NE(ini.find("SrcMode3Source1=12"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Wall_Mode3Matrix_YUV_InputStr1=1"), std::string::npos) << ini;
}

}  // namespace
}  // namespace wall::test
