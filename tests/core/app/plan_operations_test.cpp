// The plan list's operations on a session over a real settings file: what
// a save writes and sends, the refusals, the list recall's order and
// MatrixRecallyPlan's routing walk.
#include "core/app/plan_operations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/app/matrix_recall_plan.h"
#include "session_fixture.h"

namespace wall {
namespace {

// Reads the whole file byte for byte, so a test can compare it before and after an operation.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A wall of `rows` × `cols` on product `board`, no matrix brand set.
std::string wallText(int rows, int cols, int board, int cmdForm, const std::string& more = {},
                     const std::string& setting = {}) {
  // setting is placed inside [SETTING] before Row. more follows the [System] section, so it may
  // open new sections, and any text appended to the result lands in the last section that more
  // opened.
  return "[SETTING]\n" + setting + "Row=" + std::to_string(rows) + "\nCol=" + std::to_string(cols) +
         "\nCmdForm=" + std::to_string(cmdForm) + "\n[System]\nBoardSel=" + std::to_string(board) + "\n" + more;
}

class PlanOperationsTest : public SessionFixture {};

struct ModeFrameCase {
  int board;
  int cmdForm;
  const char* frame;
};

// Each case tears down and rebuilds the fixture so it starts from a fresh file. Product and
// command form choose the frame: board 6 with form 0 uses B0, board 3 with form 0 and board 4 with
// form 3 use B1, form 1 adds a 00 byte, and form 2 has 01 01 … FF FF in place of 11 FF.
TEST_F(PlanOperationsTest, SaveSendsTheModeFrameOfEachLayout) {
  for (const ModeFrameCase& c : {ModeFrameCase{6, 0, "FB B0 11 FF C9 01 AE"}, ModeFrameCase{3, 0, "FB B1 11 FF C9 01 AE"},
                                 ModeFrameCase{4, 3, "FB B1 11 FF C9 01 AE"}, ModeFrameCase{6, 1, "FB B1 11 FF C9 01 00 AE"},
                                 ModeFrameCase{6, 2, "FB B0 01 01 FF FF C9 01 AE"},
                                 ModeFrameCase{3, 2, "FB B1 01 01 FF FF C9 01 AE"}}) {
    TearDown();
    SetUp();
    Session& s = start(wallText(2, 2, c.board, c.cmdForm, "[Matrix]\nMatrix_Use=0\n"));
    // Plan index 0 ends its frame with 01; the next test saves index 2 and gets 03.
    const PlanOutcome out = savePlan(s, 0);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.script.toText(), std::string("send 1 ") + c.frame + "\n") << "board " << c.board;
  }
}

TEST_F(PlanOperationsTest, SaveWithoutMatricesWaitsOnlyForASetYpbprBrand) {
  // With Matrix_Use=0 no preset is sent, but a set YUV_Company still puts a 500 ms wait before the
  // mode frame; VGA_Company on its own does not.
  Session& s = start(wallText(1, 1, 6, 0, "[Matrix]\nMatrix_Use=0\nVGA_Company=3\nYUV_Company=1\n"));
  EXPECT_EQ(savePlan(s, 2).script.toText(), "pause 500\nsend 1 FB B0 11 FF C9 03 AE\n");
}

TEST_F(PlanOperationsTest, SaveSendsPresetsKindByKindWithTheirWaits) {
  // With Matrix_Use=1 each kind that has a brand is handled in turn, and YUV_Company=0 adds
  // nothing.
  Session& s = start(wallText(1, 1, 6, 0,
                              "[Matrix]\nMatrix_Use=1\nVGA_Company=3\nVGA_ID=1\nAV_Company=2\nAV_ID=1\n"
                              "DVI_Company=7\nYUV_Company=0\n"));
  EXPECT_EQ(savePlan(s, 0).script.toText(),
            "send 1 FF 01 06 02 01 AA\npause 500\n"  // VGA P6
            "send 1 96 01 11 03 00 01 AC\npause 500\n"  // AV P2
            "pause 500\n"                             // DVI restored by routing: no preset, still the wait
            "send 1 FB B0 11 FF C9 01 AE\n");
}

TEST_F(PlanOperationsTest, SaveWritesTheKeysInOrderAndMarksThePlanSaved) {
  Session& s = start(wallText(2, 3, 6, 0));
  // On a 3-column wall, unit (1,2) is entry 1 × 3 + 2 = 5, so its source is kept as
  // SrcMode3Source5.
  s.setUnitSource(1, 2, 10);
  s.matrices().inputs(MatrixKind::VGA)[4] = 7;
  ASSERT_TRUE(savePlan(s, 3).ok());
  EXPECT_TRUE(s.plans().saved(3));
  EXPECT_EQ(s.plans().current(), 3);
  SettingsFile f = reread();
  EXPECT_EQ(f.readInt("Wall", "Wall_Mode", -1), 3);
  EXPECT_EQ(f.readString("Wall", "Wall_Mode3_En", ""), "1");
  EXPECT_EQ(f.readInt("Unit1", "SrcMode3Source5", -1), 10);
  // Entry 0 was never set and is saved as 12. A 2×3 wall has entries 0 through 5, so there is no
  // Source6.
  EXPECT_EQ(f.readInt("Unit1", "SrcMode3Source0", -1), 12);
  EXPECT_FALSE(f.hasKey("Unit1", "SrcMode3Source6"));
  EXPECT_EQ(f.readInt("Matrix", "Wall_Mode3Matrix_VGA_InputStr4", -1), 7);
  for (const char* kind : {"AV", "VGA", "DVI", "YUV"}) {
    EXPECT_TRUE(f.hasKey("Matrix", std::string("Wall_Mode3Matrix_") + kind + "_InputStr5")) << kind;
    EXPECT_FALSE(f.hasKey("Matrix", std::string("Wall_Mode3Matrix_") + kind + "_InputStr6")) << kind;
  }
  // Entry by entry, the kinds in the order AV, VGA, DVI, YUV.
  const std::string text = fileText(path_);
  EXPECT_LT(text.find("Wall_Mode3Matrix_YUV_InputStr0"), text.find("Wall_Mode3Matrix_AV_InputStr1"));
  EXPECT_LT(text.find("Wall_Mode3Matrix_AV_InputStr0"), text.find("Wall_Mode3Matrix_VGA_InputStr0"));
  // The flag is loaded at the next start.
  Session& again = start();
  EXPECT_TRUE(again.plans().saved(3));
  EXPECT_FALSE(again.plans().saved(2));
}

// Board 10 on a 2×2 wall keeps 16 AV entries (four per unit), 4 VGA entries, 8 DVI entries (two
// per unit) and no YUV entries.
TEST_F(PlanOperationsTest, KestrelPlanHoldsEveryAvAndBothDviChannels) {
  Session& s = start(wallText(2, 2, 10, 0));
  s.matrices().inputs(MatrixKind::DVI)[7] = 9;  // unit 3's second DVI channel
  ASSERT_TRUE(savePlan(s, 0).ok());
  SettingsFile f = reread();
  EXPECT_TRUE(f.hasKey("Matrix", "Wall_Mode0Matrix_AV_InputStr15"));
  EXPECT_FALSE(f.hasKey("Matrix", "Wall_Mode0Matrix_AV_InputStr16"));
  EXPECT_TRUE(f.hasKey("Matrix", "Wall_Mode0Matrix_VGA_InputStr3"));
  EXPECT_FALSE(f.hasKey("Matrix", "Wall_Mode0Matrix_VGA_InputStr4"));
  EXPECT_EQ(f.readInt("Matrix", "Wall_Mode0Matrix_DVI_InputStr7", -1), 9);
  EXPECT_FALSE(f.hasKey("Matrix", "Wall_Mode0Matrix_YUV_InputStr0"));

  // The recall brings the second channel back.
  s.matrices().inputs(MatrixKind::DVI)[7] = 1;
  // DVI entry 7 was changed to 1 after the save, and the list recall restores the saved 9.
  ASSERT_TRUE(recallPlanFromList(s, 0).ok());
  EXPECT_EQ(s.matrices().inputs(MatrixKind::DVI)[7], 9);
}

TEST_F(PlanOperationsTest, KestrelWallTooLargeForTheTablesIsRefusedBeforeAnythingChanges) {
  // A 16×16 wall on board 10 is refused by both save and recall; the file stays byte for byte the
  // same, and plan 1 stays unsaved.
  Session& s = start(wallText(16, 16, 10, 0, "[Wall]\nWall_Mode2_En=1\n"));
  const std::string before = fileText(path_);
  EXPECT_EQ(savePlan(s, 0).refusal, PlanRefusal::WallTooLarge);
  EXPECT_EQ(recallPlanFromList(s, 2).refusal, PlanRefusal::WallTooLarge);
  EXPECT_EQ(fileText(path_), before);
  EXPECT_FALSE(s.plans().saved(0));
}

TEST_F(PlanOperationsTest, PlanCountFollowsTheProduct) {
  // Product 3 holds 16 plans, so index 16 is out of range and the name list has 16 entries.
  // Wall_Mode20_En=1 stays in the file and counts again once product 6 allows 48 plans.
  Session& s = start(wallText(1, 1, 3, 0, "[Wall]\nWall_Mode20_En=1\n"));
  EXPECT_EQ(s.plans().count(), 16);
  EXPECT_EQ(savePlan(s, 16).refusal, PlanRefusal::OutOfRange);
  EXPECT_EQ(s.planNames().size(), 16u);
  s.chooseProduct(6);
  EXPECT_EQ(s.plans().count(), 48);
  EXPECT_TRUE(s.plans().saved(20));
}

TEST_F(PlanOperationsTest, RenameRefusesRepeatsAndEmptyNames) {
  // Wall_Mode4 names plan 5. A name already in use, including the plan's own default 模式2, or an
  // empty name is refused, and the file is left untouched.
  Session& s = start(wallText(1, 1, 6, 0, "[Wall]\nWall_Mode4=Morning\n"));
  const std::string before = fileText(path_);
  EXPECT_EQ(renamePlan(s, 1, "Morning"), RenameCheck::Repeated);  // plan 5's name
  EXPECT_EQ(renamePlan(s, 1, "模式2"), RenameCheck::Repeated);     // its own
  EXPECT_EQ(renamePlan(s, 1, ""), RenameCheck::Empty);
  EXPECT_EQ(fileText(path_), before);
  EXPECT_EQ(renamePlan(s, 1, "Evening"), RenameCheck::Ok);
  EXPECT_EQ(s.planNames()[1], "Evening");
}

TEST_F(PlanOperationsTest, UnsavedPlanIsRefusedAndNothingIsWritten) {
  Session& s = start(wallText(1, 1, 6, 0));
  const std::string before = fileText(path_);
  // Refused as NotSaved with no script and no write, yet current() still moves to 4.
  const PlanOutcome out = recallPlanFromList(s, 4);
  EXPECT_EQ(out.refusal, PlanRefusal::NotSaved);
  EXPECT_TRUE(out.script.empty());
  EXPECT_EQ(s.plans().current(), 4);
  EXPECT_EQ(fileText(path_), before);
  // The routing walk for an unsaved current plan is empty.
  EXPECT_TRUE(matrixRecallyPlan(s).empty());
}

TEST_F(PlanOperationsTest, ListRecallOrdersTheModeFrameBySwitchOrder) {
  // By default the 2000 ms wait comes before the recall frame (CA, where a save sends C9).
  // SwitchOrder=1 sends the frame first and waits afterwards, with MatrixToScreenTime=30 giving
  // 300 ms.
  const std::string saved = "[Matrix]\nMatrix_Use=0\n[Wall]\nWall_Mode2_En=1\n";
  Session& s = start(wallText(1, 1, 6, 0, saved));
  EXPECT_EQ(recallPlanFromList(s, 2).script.toText(), "pause 2000\nsend 1 FB B0 11 FF CA 03 AE\n");
  Session& t = start(wallText(1, 1, 6, 0, saved, "SwitchOrder=1\nMatrixToScreenTime=30\n"));
  EXPECT_EQ(recallPlanFromList(t, 2).script.toText(), "send 1 FB B0 11 FF CA 03 AE\npause 300\n");
}

TEST_F(PlanOperationsTest, RecallBringsBackTheUnitsSources) {
  // Sources are saved, changed, then recalled. Each unit gets its saved value back, unit (0,2)
  // gets its default of 12, and Wall_Mode becomes 0 even though current was 7.
  Session& s = start(wallText(1, 3, 6, 0));
  s.setUnitSource(0, 0, 10);
  s.setUnitSource(0, 1, 0);
  ASSERT_TRUE(savePlan(s, 0).ok());
  s.setUnitSource(0, 0, 2);
  s.setUnitSource(0, 1, 2);
  s.setCurrentPlan(7);
  ASSERT_TRUE(recallPlanFromList(s, 0).ok());
  EXPECT_EQ(s.units().source(0, 0), 10);
  EXPECT_EQ(s.units().source(0, 1), 0);
  EXPECT_EQ(s.units().source(0, 2), 12);
  SettingsFile f = reread();
  EXPECT_EQ(f.readInt("Unit1", "Source0", -1), 10);
  EXPECT_EQ(f.readInt("Wall", "Wall_Mode", -1), 0);
}

// Units 0 and 1 share VGA output 2, unit 2 is not wired, unit 3 has output 4.
const char* kRoutingWall =
    "[Wall]\nWall_Mode0_En=1\n[Matrix]\nMatrix_Use=1\nVGA_Company=8\nVGA_ID=1\nMatrix_VGA_DelayTime=50\n"
    "Matrix_VGA_OutputStr0=2\nMatrix_VGA_OutputStr1=2\nMatrix_VGA_OutputStr2=0\nMatrix_VGA_OutputStr3=4\n";

TEST_F(PlanOperationsTest, RoutingRecallSwitchesEachWiredOutputOnceToItsFirstEntry) {
  // The extra keys follow kRoutingWall, so they land in its [Matrix] section as plan 1's VGA
  // entries.
  Session& s = start(wallText(1, 4, 6, 0, kRoutingWall) +
                     "Wall_Mode0Matrix_VGA_InputStr0=5\nWall_Mode0Matrix_VGA_InputStr1=7\n"
                     "Wall_Mode0Matrix_VGA_InputStr2=8\nWall_Mode0Matrix_VGA_InputStr3=9\n");
  s.setCurrentPlan(0);
  // Output 2 is switched only once, to entry 0's input 5, so entry 1's 7 is never sent. Unit 2 has
  // output 0 and is skipped, and output 4 gets entry 3's input 9. Each send waits the 50 ms from
  // Matrix_VGA_DelayTime, and a 1000 ms wait ends the walk.
  EXPECT_EQ(matrixRecallyPlan(s).toText(),
            "send 1 FF 01 05 05 02 AA\npause 50\n"
            "send 1 FF 01 05 09 04 AA\npause 50\n"
            "pause 1000\n");
  // Entries 1 and 2 still take the plan's inputs in the session, even though no frame carried
  // them.
  EXPECT_EQ(s.matrices().inputs(MatrixKind::VGA)[1], 7);
  EXPECT_EQ(s.matrices().inputs(MatrixKind::VGA)[2], 8);
}

TEST_F(PlanOperationsTest, EntriesThePlanDoesNotHoldAreLeftAsTheyAre) {
  // Saved when the wall was one unit wide: entries 1 to 3 are not in it.
  Session& s = start(wallText(1, 4, 6, 0, kRoutingWall) + "Wall_Mode0Matrix_VGA_InputStr0=5\n");
  // Entry 3 is not in the saved plan, so its value of 6 survives the walk and no frame goes to
  // output 4.
  s.matrices().inputs(MatrixKind::VGA)[3] = 6;
  s.setCurrentPlan(0);
  EXPECT_EQ(matrixRecallyPlan(s).toText(), "send 1 FF 01 05 05 02 AA\npause 50\npause 1000\n");
  EXPECT_EQ(s.matrices().inputs(MatrixKind::VGA)[3], 6);
}

TEST_F(PlanOperationsTest, KestrelRoutingWalksEveryAvChannelAndBothDviChannels) {
  // One unit: AV channels on outputs 1..4, DVI channels on outputs 5 and 6;
  // AV brand 7 and DVI brand 5 are restored by routing.
  std::string text =
      "[Wall]\nWall_Mode0_En=1\n[Matrix]\nMatrix_Use=1\nAV_Company=7\nAV_ID=1\nMatrix_AV_DelayTime=0\n"
      "DVI_Company=5\nDVI_ID=1\nMatrix_DVI_DelayTime=0\nMatrix_DVI_OutputStr0=5\nMatrix_DVI_OutputStr1=6\n";
  // Entry e gets AV output e+1 and input e+5, which gives outputs 1 to 4 and inputs 5 to 8.
  for (int e = 0; e < 4; ++e) {
    text += "Matrix_AV_OutputStr" + std::to_string(e) + "=" + std::to_string(e + 1) + "\n";
    text += "Wall_Mode0Matrix_AV_InputStr" + std::to_string(e) + "=" + std::to_string(e + 5) + "\n";
  }
  text += "Wall_Mode0Matrix_DVI_InputStr0=2\nWall_Mode0Matrix_DVI_InputStr1=3\n";
  Session& s = start(wallText(1, 1, 10, 0, text));
  s.setCurrentPlan(0);
  const std::string script = matrixRecallyPlan(s).toText();
  for (int e = 0; e < 4; ++e) {
    // BB 01 out in: each AV channel's output to its own input.
    EXPECT_NE(script.find("send 1 BB 01 0" + std::to_string(e + 1) + " 0" + std::to_string(e + 5)), std::string::npos)
        << script;
  }
  // BB 00 in-1 out-1: outputs 5 and 6, each to its channel's input.
  EXPECT_NE(script.find("send 1 BB 00 01 04\n"), std::string::npos) << script;
  // DVI entry 1 has input 3 and output 6; subtracting one from each gives 02 05.
  EXPECT_NE(script.find("send 1 BB 00 02 05\n"), std::string::npos) << script;
  // The walk also writes DVI entry 1's input back into the session.
  EXPECT_EQ(s.matrices().inputs(MatrixKind::DVI)[1], 3);
}

}  // namespace
}  // namespace wall
