// The wall's size at run time: one batch, one notice, every per-unit table
// read again for the new shape, and what a new column count moves.
#include <gtest/gtest.h>

#include <vector>

#include "core/app/session.h"
#include "core/app/wall_setup_operations.h"
#include "core/matrix/matrix_kind.h"
#include "session_fixture.h"

namespace wall {
namespace {

using WallSetupOperations = SessionFixture;

TEST_F(WallSetupOperations, ResizeRereadsEveryUnitTableAndNotifiesOnce) {
  // Unit 5 holds source 10 (DVI); on a 3 × 3 wall that is (1, 2), on a
  // 2 × 4 wall (1, 1). Colours are keyed by column and row.
  Session& s = start(
      "[SETTING]\nRow=3\nCol=3\n[Unit1]\nSource5=10\n[WallColor]\nH3V1=255\n"
      "[Matrix]\nMatrix_VGA_OutputStr7=4\n");
  s.setSelection(Selection{2, 2, 2, 2});
  std::vector<Changes> heard;
  s.listen([&](Changes c) { heard.push_back(c); });

  resizeWall(s, 2, 4);

  ASSERT_EQ(heard.size(), 1u);
  for (Change c : {Change::wallShape, Change::sources, Change::colours, Change::matrices, Change::selection}) {
    EXPECT_TRUE(heard[0].has(c));
  }
  EXPECT_EQ(s.rows(), 2);
  EXPECT_EQ(s.columns(), 4);
  EXPECT_EQ(s.units().source(1, 1), 10);
  EXPECT_EQ(s.units().source(1, 2), 12);
  EXPECT_EQ(s.units().colour(1, 3), 255);
  EXPECT_EQ(s.units().sources().size(), 8u);
  EXPECT_EQ(s.matrices().map(MatrixKind::VGA)[7], 4);
  // The old selection lies off the new wall: the top-left unit.
  EXPECT_EQ(s.selection(), Selection{});
  SettingsFile again = reread();
  EXPECT_EQ(again.readInt("SETTING", "Row", 0), 2);
  EXPECT_EQ(again.readInt("SETTING", "Col", 0), 4);
}

TEST_F(WallSetupOperations, SidesAreHeldToTheWallRange) {
  struct Case {
    int rows, columns, heldRows, heldColumns;
  } cases[] = {{0, 0, 1, 1}, {31, 40, 30, 30}, {30, 1, 30, 1}, {-5, 16, 1, 16}};
  Session& s = start();
  for (const auto& c : cases) {
    resizeWall(s, c.rows, c.columns);
    EXPECT_EQ(s.rows(), c.heldRows);
    EXPECT_EQ(s.columns(), c.heldColumns);
    EXPECT_EQ(s.units().sources().size(), static_cast<std::size_t>(c.heldRows * c.heldColumns));
  }
}

TEST_F(WallSetupOperations, ImpactNamesWhatANewColumnCountMoves) {
  struct Case {
    const char* file;
    int rows, columns;
    bool columnsChange;
    int sources, wired, plans;
    bool asks;
  } cases[] = {
      {"[SETTING]\nRow=3\nCol=3\n", 3, 4, true, 0, 0, 0, false},
      {"[SETTING]\nRow=3\nCol=3\n[Unit1]\nSource0=1\nSource8=2\n", 3, 4, true, 2, 0, 0, true},
      {"[SETTING]\nRow=3\nCol=3\n[Unit1]\nSource0=1\n", 5, 3, false, 1, 0, 0, false},  // rows only: nothing moves
      {"[SETTING]\nRow=3\nCol=3\n[Matrix]\nMatrix_AV_OutputStr0=1\nMatrix_AV_OutputStr20=3\n", 3, 2, true, 0, 1, 0,
       true},  // entry 20 lies beyond the 9 units in use
      {"[SETTING]\nRow=3\nCol=3\n[Wall]\nWall_Mode2_En=1\n", 3, 1, true, 0, 0, 1, true},
  };
  for (const auto& c : cases) {
    session_.reset();
    file_.reset();
    std::filesystem::remove(path_);
    Session& s = start(c.file);
    const ResizeImpact i = resizeImpact(s, c.rows, c.columns);
    EXPECT_EQ(i.columnsChange, c.columnsChange) << c.file;
    EXPECT_EQ(i.unitsWithSource, c.sources) << c.file;
    EXPECT_EQ(i.wiredEntries, c.wired) << c.file;
    EXPECT_EQ(i.savedPlans, c.plans) << c.file;
    EXPECT_EQ(i.shifts(), c.asks) << c.file;
  }
}

TEST_F(WallSetupOperations, TitleIsStoredAndNotified) {
  Session& s = start();
  int heard = 0;
  s.listen([&](Changes c) { heard += c.has(Change::caption) ? 1 : 0; });
  setWallTitle(s, "控制室 A");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(s.caption(), "控制室 A");
  EXPECT_EQ(reread().readString("SETTING", "Caption", ""), "控制室 A");
}

}  // namespace
}  // namespace wall
