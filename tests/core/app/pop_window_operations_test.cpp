/*
 * Tests the window operations on a session over a real settings file: opening a block, closing,
 * roaming, the roaming source, reset and swap. Each operation is first planned into a PopPlan that
 * holds a script of frames, a refusal and an optional matrix route. finishPopPlan then applies the
 * plan to the session's PopTable, which is saved. The tests compare the script text, the table's
 * records and pop list, and what a fresh read of the file holds, including how the record table is
 * compacted or clamped when it grows too large.
 */
#include "core/app/pop_window_operations.h"

#include <gtest/gtest.h>

#include "core/app/session.h"
#include "core/matrix/source_list.h"
#include "core/settings/settings_file.h"
#include "session_fixture.h"

namespace wall {
namespace {

class PopWindows : public SessionFixture {
 protected:
  // Builds a [SETTING] section with the wall's size and command form and starts a session on it;
  // CmdForm defaults to 0.
  Session& wall(int rows, int columns, int cmdForm = 0) {
    return start("[SETTING]\nRow=" + std::to_string(rows) + "\nCol=" + std::to_string(columns) +
                 "\nCmdForm=" + std::to_string(cmdForm) + "\n");
  }
  // Selects the block and opens a window on it, as "开子窗口" does.
  PopPlan open(Session& s, Selection sel, int size = 2, int position = 3, PopSourceChoice src = {2, false, {}}) {
    // The order matters: planning reads the current selection, and finishPopPlan applies the
    // planned records to the table and the file, so the returned plan's script can be inspected
    // afterwards.
    s.setSelection(sel);
    PopPlan plan = planPopOpen(s, size, position, src);
    finishPopPlan(s, plan);
    return plan;
  }
};

TEST_F(PopWindows, OpeningABlockRecordsItsUnitsAndTheWindow) {
  struct Case {
    Selection sel;
    int records;
  };
  // A 2×2 block gives 5 records, a single unit gives 1 and a 3×3 block gives 10, so a multi-unit
  // block records each of its units plus the window, while a single unit records only the window.
  for (const Case& c : {Case{{0, 0, 1, 1}, 5}, Case{{1, 1, 1, 1}, 1}, Case{{0, 0, 2, 2}, 10}}) {
    Session& s = wall(3, 3);
    const PopPlan plan = open(s, c.sel);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(s.pops().count(), c.records);
    // popBlockOf turns the 0-based selection into the block's start and end addresses, for example
    // {0,0,1,1} into 0x11 and 0x22.
    const PopBlock b = *popBlockOf(c.sel);
    const int w = s.pops().getPopIndex(b.start, b.end);
    ASSERT_GE(w, 0);
    EXPECT_TRUE(s.pops().at(w).enable);
    EXPECT_EQ(s.pops().at(w).rect, (PopRect{287, 157, 122, 66}));
    EXPECT_EQ(s.pops().popList(), std::vector<int>{w});
    SettingsFile again = reread();
    EXPECT_EQ(again.readInt("WallPopList", "ListLeng", -1), c.records);  // saved with the records
    EXPECT_EQ(again.readInt("Wall", "IntPIPHPos", -1), 287);
    EXPECT_EQ(again.readInt("Wall", "IntPIPVSize", -1), 66);
    EXPECT_TRUE(again.readBool("WallPop", std::to_string(w) + "Enable", false));
    // TearDown removes the temporary folder and SetUp makes a fresh one, so each case starts from
    // an empty file; the last SetUp is cleaned up by the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(PopWindows, OpeningScriptHasThePresetsSourceAndPauses) {
  Session& s = wall(3, 3);
  const PopPlan plan = open(s, {0, 0, 1, 1}, 2, 3, {10, false, {}});  // DVI
  EXPECT_EQ(plan.script.toText(),
            "pause 300\n"
            "send 1 FB B1 11 22 63 32 AE\n"
            "pause 200\n"
            "send 1 FB B1 11 22 61 " + hexText({wallInputCode(10)}) + " AE\n"
            "pause 200\n");
}

TEST_F(PopWindows, OverlappingWindowsAreClosedOnceInRowOrder) {
  Session& s = wall(4, 4);
  open(s, {0, 0, 0, 1});  // 11-12
  open(s, {1, 0, 1, 1});  // 21-22
  open(s, {2, 2, 2, 2});  // 33 alone
  const PopPlan plan = open(s, {0, 0, 2, 2});
  const std::string text = plan.script.toText();
  // Everything before the first "pause 300" is the closing part: each window that overlaps the new
  // 3×3 block is closed once, in row order, with a 100 ms pause after each close.
  EXPECT_EQ(text.substr(0, text.find("pause 300")),
            "send 1 FB B1 11 12 6D 00 AE\npause 100\n"
            "send 1 FB B1 21 22 6D 00 AE\npause 100\n"
            "send 1 FB B1 33 33 6D 00 AE\npause 100\n");
  EXPECT_EQ(s.pops().popList().size(), 1u);
  SettingsFile again = reread();
  // The closed window's record stays in the table, so getPopIndex still finds it, and its Enable
  // key is saved as false.
  const int first = s.pops().getPopIndex(0x11, 0x12);
  EXPECT_FALSE(again.readBool("WallPop", std::to_string(first) + "Enable", true));
}

TEST_F(PopWindows, OpeningTheSameBlockTwiceClosesTheFirst) {
  Session& s = wall(3, 3);
  open(s, {0, 0, 1, 1});
  const int firstSlot = s.pops().getPopIndex(0x11, 0x22);
  const PopPlan plan = open(s, {0, 0, 1, 1});
  // rfind at position 0 checks for a prefix: the earlier window on the same block is closed, and
  // then the open begins with no further closes.
  EXPECT_EQ(plan.script.toText().rfind("send 1 FB B1 11 22 6D 00 AE\npause 100\npause 300\n", 0), 0u);
  const int second = s.pops().getPopIndex(0x11, 0x22);
  // The reopened window gets a new, later slot; the old record stays but is disabled.
  EXPECT_GT(second, firstSlot);
  EXPECT_FALSE(s.pops().at(firstSlot).enable);
  EXPECT_TRUE(s.pops().at(second).enable);
}

TEST_F(PopWindows, TheTableIsCompactedInsteadOfOverflowing) {
  // A table nearly full of closed windows of block 11-22, as years of use leave it.
  std::string text = "[SETTING]\nRow=3\nCol=3\n[WallPopList]\nListLeng=1022\n[WallPop]\n";
  for (int k = 0; k < 1022; ++k) {
    const std::string n = std::to_string(k);
    // Each record has PopStart 17 and PopEnd 34, which are 0x11 and 0x22, and no Enable key.
    text += n + "PopStart=17\n" + n + "PopEnd=34\n" + n + "PopCoorS=17\n" + n + "PopCoorE=34\n";
  }
  Session& s = start(text);
  open(s, {2, 2, 2, 2});  // 33 alone
  open(s, {0, 0, 1, 1});
  // Opening 11-22 on top of 1023 records would pass the table's limit, so this shows that the
  // table was compacted rather than allowed to grow.
  ASSERT_LE(s.pops().count(), kPopSlots);
  open(s, {0, 1, 1, 2});  // takes units of the window 11-22 only
  // Compacted to window 33, then 11-22 with its four units (5), then 12-23
  // with two new units (3).
  EXPECT_EQ(s.pops().count(), 9);
  EXPECT_EQ(s.pops().popList().size(), 2u);
  EXPECT_TRUE(s.pops().isOldPop(0x33, 0x33));
  EXPECT_TRUE(s.pops().isOldPop(0x12, 0x23));
  EXPECT_FALSE(s.pops().isOldPop(0x11, 0x22));
  // What the next start reads is what the program holds.
  SettingsFile again = reread();
  PopTable loaded;
  loaded.load(again);
  // The editor rectangle is set from the session before the comparison, so equality rests on what
  // load read from the file.
  loaded.setEditorRect(s.pops().editorRect());
  EXPECT_EQ(loaded, s.pops());
}

TEST_F(PopWindows, ACountBeyondTheTableIsClamped) {
  Session& s = start("[WallPopList]\nListLeng=5000\n[WallPop]\n1023Enable=1\n1023PopStart=17\n1023PopEnd=17\n"
                     "1023PopCoorS=17\n1023PopCoorE=17\n");
  // ListLeng 5000 is cut to kPopSlots, and the enabled record at index 1023 is still loaded as
  // window 11.
  EXPECT_EQ(s.pops().count(), kPopSlots);
  EXPECT_TRUE(s.pops().isOldPop(0x11, 0x11));
  open(s, {1, 1, 1, 1});
  EXPECT_LE(s.pops().count(), kPopSlots);
  EXPECT_TRUE(s.pops().isOldPop(0x11, 0x11));
  EXPECT_TRUE(s.pops().isOldPop(0x22, 0x22));
  // The saved length follows the table's count after the new window is added, not the 5000 that
  // was read.
  EXPECT_EQ(reread().readInt("WallPopList", "ListLeng", -1), s.pops().count());
}

TEST_F(PopWindows, BlocksBeyondRowOrColumnFifteenAreRefused) {
  Session& s = wall(20, 20);
  // {0,0,15,0} reaches a 16th row and {3,14,3,16} a 17th column; both are refused before size,
  // position or source are looked at, and closing is refused the same way.
  for (const Selection& sel : {Selection{0, 0, 15, 0}, Selection{3, 14, 3, 16}}) {
    s.setSelection(sel);
    const PopPlan plan = planPopOpen(s, 0, 0, {});
    EXPECT_EQ(plan.refusal, PopRefusal::BeyondAddressRange);
    EXPECT_TRUE(plan.script.empty());
    finishPopPlan(s, plan);
    EXPECT_EQ(s.pops().count(), 0);
    EXPECT_EQ(planPopClose(s).refusal, PopRefusal::BeyondAddressRange);
  }
  // A refused plan writes nothing, not even the list length.
  EXPECT_FALSE(reread().hasKey("WallPopList", "ListLeng"));
}

TEST_F(PopWindows, UsingTheMatrixLeavesTheSwitchTypeAlone) {
  Session& s = wall(3, 3);
  s.setSwitchType(0);
  // The source choice {0, true, 3} routes VGA input 3 through the matrix, which shows up as
  // plan.matrix.
  const PopPlan plan = open(s, {0, 0, 0, 0}, 0, 0, {0, true, 3});  // VGA input 3
  ASSERT_TRUE(plan.matrix.has_value());
  EXPECT_EQ(plan.matrix->input, 3);
  EXPECT_EQ(s.switchType(), 0);
}

TEST_F(PopWindows, CloseTakesTheWindowsOwningTheSelectedUnits) {
  Session& s = wall(4, 4);
  open(s, {0, 0, 0, 1});  // 11-12
  open(s, {1, 0, 1, 1});  // 21-22
  open(s, {3, 3, 3, 3});  // 44
  // The selection covers unit 12 of the first window and unit 22 of the second, so both whole
  // windows are closed, each with two frames and a 100 ms pause between windows but none after the
  // last.
  s.setSelection({0, 1, 1, 1});  // one unit of each of the first two
  const PopPlan plan = planPopClose(s);
  finishPopPlan(s, plan);
  EXPECT_EQ(plan.script.toText(),
            "send 1 FB B0 11 12 6D 00 AE\nsend 1 FB B1 11 12 6D 00 AE\npause 100\n"
            "send 1 FB B0 21 22 6D 00 AE\nsend 1 FB B1 21 22 6D 00 AE\n");
  EXPECT_EQ(s.pops().popList(), std::vector<int>{s.pops().getPopIndex(0x44, 0x44)});

  s.setSelection({3, 3, 3, 3});  // exactly a window's block
  const PopPlan own = planPopClose(s);
  finishPopPlan(s, own);
  EXPECT_EQ(own.script.toText(), "send 1 FB B0 44 44 6D 00 AE\nsend 1 FB B1 44 44 6D 00 AE\n");
  EXPECT_TRUE(s.pops().popList().empty());
  EXPECT_FALSE(reread().readBool("WallPop", std::to_string(s.pops().getPopIndex(0x44, 0x44)) + "Enable", true));

  // No record matches 33, so the table is left alone, but the close frames are still addressed to
  // the selected block.
  s.setSelection({2, 2, 2, 2});  // no window known: the frames still go to the selection
  EXPECT_EQ(planPopClose(s).script.toText(), "send 1 FB B0 33 33 6D 00 AE\nsend 1 FB B1 33 33 6D 00 AE\n");
}

TEST_F(PopWindows, RoamingStoresTheRectangleAndSendsPercentages) {
  Session& s = wall(3, 3, 2);
  s.setSelection({0, 0, 1, 1});
  // Roaming before any window is open on the selection is refused with NoWindow.
  EXPECT_EQ(planRoam(s, RoamPart::Move, {0, 0, 50, 50}).refusal, PopRefusal::NoWindow);
  open(s, {0, 0, 1, 1});
  struct Case {
    RoamPart part;
    PopRect rect;
    PopRefusal refusal;
    std::string text;
  };
  for (const Case& c : {
           // Under CmdForm 2 the roaming frame writes the start and end as four bytes; a Move of
           // (150,80) at 100×50 gives 150×100/(409−100) = 48 (0x30) and 80×100/(223−50) = 46
           // (0x2E).
           Case{RoamPart::Move, {150, 80, 100, 50}, PopRefusal::None, "pause 10\nsend 1 F0 B3 01 01 02 02 70 30 2E A0\n"},
           Case{RoamPart::Resize, {100, 0, 200, 50}, PopRefusal::None, "pause 10\nsend 1 F0 B3 01 01 02 02 71 40 16 A0\n"},
           Case{RoamPart::Move, {0, 0, 409, 223}, PopRefusal::None, "pause 10\nsend 1 F0 B3 01 01 02 02 70 00 00 A0\n"},
           Case{RoamPart::Move, {400, 0, 50, 50}, PopRefusal::OffCanvas, ""},
           Case{RoamPart::Resize, {0, 0, 9, 50}, PopRefusal::OffCanvas, ""},
       }) {
    // Captured before the plan, so a refused case can check that the stored rectangle did not
    // change.
    const PopRect before = s.pops().at(s.pops().getPopIndex(0x11, 0x22)).rect;
    const PopPlan plan = planRoam(s, c.part, c.rect);
    EXPECT_EQ(plan.refusal, c.refusal);
    EXPECT_EQ(plan.script.toText(), c.text);
    finishPopPlan(s, plan);
    const int k = s.pops().getPopIndex(0x11, 0x22);
    EXPECT_EQ(s.pops().at(k).rect, plan.ok() ? c.rect : before);
    // Accepted or refused, the saved width for the slot matches the record, so the file and the
    // table stay in step.
    EXPECT_EQ(reread().readInt("WallPop", std::to_string(k) + "IntPIPHSize", -1), s.pops().at(k).rect.width);
  }
}

TEST_F(PopWindows, ResetAndSwap) {
  Session& s = wall(3, 3);
  open(s, {0, 0, 1, 1});
  const PopRecord window = s.pops().at(s.pops().getPopIndex(0x11, 0x22));
  const PopPlan reset = planRoamReset(s);
  finishPopPlan(s, reset);
  // The reset sends one frame to the window's block and leaves its record as it was, while the
  // wall-wide IntPIPHSize key reads 10 afterwards.
  EXPECT_EQ(reset.script.toText(), "send 1 FB B0 11 22 6E 01 AE\n");
  EXPECT_EQ(s.pops().at(s.pops().getPopIndex(0x11, 0x22)), window);  // the record is not changed
  EXPECT_EQ(reread().readInt("Wall", "IntPIPHSize", -1), 10);
  // The swap is only planned here; its single frame is addressed to the window's block.
  EXPECT_EQ(planPopSwap(s).script.toText(), "send 1 FB B0 11 22 64 01 AE\n");
}

TEST_F(PopWindows, TheLayoutSurvivesARestart) {
  Session& s = wall(4, 4);
  open(s, {0, 0, 1, 1});
  open(s, {2, 2, 3, 3}, 5, 4);
  const PopTable before = s.pops();
  SettingsFile file(path_);
  // A second Session on a fresh SettingsFile of the same path loads what the first one saved, as a
  // restart would.
  Session again(file, dir_);
  again.load();
  EXPECT_EQ(again.pops().popList(), before.popList());
  // The window opened with size 5 and position 4 comes back with presetRect(5,4).
  EXPECT_EQ(again.pops().at(again.pops().getPopIndex(0x33, 0x44)).rect, presetRect(5, 4));
}

TEST_F(PopWindows, ARightReleaseStoresWithoutAFrame) {
  Session& s = wall(3, 3);
  open(s, {0, 0, 1, 1});
  // With no roaming part given, the plan sends nothing but still stores the released rectangle.
  const PopPlan plan = planRoamRelease(s, std::nullopt, {20, 30, 40, 50});
  ASSERT_TRUE(plan.ok());
  EXPECT_EQ(plan.script.toText(), "");
  finishPopPlan(s, plan);
  const int k = s.pops().getPopIndex(0x11, 0x22);
  EXPECT_EQ(s.pops().at(k).rect, (PopRect{20, 30, 40, 50}));
  EXPECT_EQ(reread().readInt("WallPop", std::to_string(k) + "IntPIPVPos", -1), 30);
}

TEST_F(PopWindows, RoamingInputControlAddressesTheWindow) {
  // The window's own block in every layout for the sub-source; the roaming
  // frames always with two address bytes; the pauses between them.
  struct Case {
    int cmdForm;
    const char* subSource;
  };
  for (const Case& c : {
           Case{0, "send 1 FB B1 11 22 61 0E AE\n"},
           Case{1, "send 1 FB B1 11 22 61 0E 00 AE\n"},
           Case{2, "send 1 FB B1 01 01 02 02 61 0E AE\n"},
       }) {
    Session& s = wall(3, 3, c.cmdForm);
    s.setSelection({0, 0, 1, 1});
    // The roaming source needs an open window on the selection; before the open it is refused.
    EXPECT_EQ(planRoamSource(s, 10, false, std::nullopt, 1).refusal, PopRefusal::NoWindow);
    open(s, {0, 0, 1, 1});
    // The selection is set again after the open, so the roaming source finds the window's block.
    s.setSelection({0, 0, 1, 1});
    const PopPlan roam = planRoam(s, RoamPart::Move, {150, 80, 100, 50});
    finishPopPlan(s, roam);
    // W = 100 × 100 / (409 − 150) = 38, H = 50 × 100 / (223 − 80) = 34.
    const PopPlan plan = planRoamSource(s, 10, false, std::nullopt, 1);  // DVI
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.script.toText(), std::string(c.subSource) +
                                        "pause 1000\npause 20\nsend 1 F0 B3 11 22 70 30 2E A0\npause 300\n"
                                        "send 1 F0 B3 11 22 71 26 22 A0\n")
        << c.cmdForm;
  }
}

TEST_F(PopWindows, RoamingInputControlRoutesTheMatrixWithItsSwitchType) {
  // VGA_Company 3 puts a VGA matrix in use, and a delay time of 0 adds no wait for it to the
  // script.
  Session& s = start("[SETTING]\nRow=3\nCol=3\n[Matrix]\nVGA_Company=3\nMatrix_VGA_DelayTime=0\n");
  open(s, {0, 0, 0, 0});
  s.setSelection({0, 0, 0, 0});
  s.setSwitchType(2);
  // The boolean asks for the matrix route; with false, as in the plan below, the plan has no
  // matrix part at all.
  const PopPlan plan = planRoamSource(s, 0, true, 4, 0);  // VGA input 4, video and audio
  ASSERT_TRUE(plan.ok());
  ASSERT_TRUE(plan.matrix.has_value());
  EXPECT_EQ(plan.matrix->input, 4);
  EXPECT_EQ(s.switchType(), 2) << "the program's switch type is left alone";
  const PopPlan without = planRoamSource(s, 0, false, 4, 0);
  EXPECT_FALSE(without.matrix.has_value());
}

}  // namespace
}  // namespace wall
