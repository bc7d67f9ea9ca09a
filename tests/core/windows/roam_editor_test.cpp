/*
 * RoamEditor holds one chosen block and its rectangle. A press picks a drag mode from where it
 * lands, each move reshapes the rectangle while keeping it on the canvas and at least 10 pixels
 * each way, and release returns the final rectangle with the part to send for a left button. A
 * move changes nothing unless a rectangle is chosen, the button is down and flashing is off.
 * popGrid and blockLabel describe the block's cells and name for drawing.
 */
#include "core/windows/roam_editor.h"

#include <gtest/gtest.h>

namespace wall {
namespace {

TEST(RoamEditorGrid, CellsOfTheBlockAndItsLabel) {
  struct Case {
    PopBlock block;
    PopGrid grid;
    const char* label;
  };
  for (const Case& c : {
           // The label reads start row and column, then end row and column, from the nibbles, so
           // 0x23 gives "2r3c" and a 2 by 3 block draws 2 rows and 3 columns.
           Case{{0x11, 0x11}, {1, 1, 221, 407}, "1r1c-1r1c"},
           Case{{0x11, 0x23}, {2, 3, 110, 135}, "1r1c-2r3c"},
           Case{{0x11, 0xFF}, {15, 15, 13, 26}, "1r1c-15r15c"},
           // A block given the wrong way round still draws one cell.
           Case{{0x22, 0x11}, {1, 1, 221, 407}, "2r2c-1r1c"},
       }) {
    EXPECT_EQ(popGrid(c.block), c.grid) << c.label;
    EXPECT_EQ(blockLabel(c.block), c.label);
  }
  EXPECT_EQ(emptyPopGrid(), (PopGrid{1, 1, 221, 407}));
}

// One drag: press at (px, py) in the rectangle, moves to each point (in the
// rectangle's coordinates at that moment), then the release.
struct DragCase {
  const char* what;
  PopRect start;
  int px, py;
  std::vector<std::pair<int, int>> moves;
  PopRect end;
  std::optional<RoamPart> part;  // with the left button
};

TEST(RoamEditorDrag, PressModeDragRulesAndRelease) {
  for (const DragCase& c : {
           // Each move point is in the rectangle's coordinates at that moment: pressed at (10,
           // 10), (20, 10) shifts it 10 right, the same point again shifts it 10 more, and (10,
           // 30) shifts it 20 down, ending at (20, 20). In the corner case, (3, 500) gives the
           // width floor 10 and a height of 223 − 10 = 213.
           DragCase{"move", {100, 50, 100, 50}, 50, 20, {{100, 50}}, {150, 80, 100, 50}, RoamPart::Move},
           DragCase{"move in steps follows the rectangle", {0, 0, 100, 50}, 10, 10, {{20, 10}, {20, 10}, {10, 30}},
                    {20, 20, 100, 50}, RoamPart::Move},
           DragCase{"move held on the canvas", {100, 50, 100, 50}, 50, 20, {{-500, -500}}, {0, 0, 100, 50}, RoamPart::Move},
           DragCase{"move held at the far edges", {100, 50, 100, 50}, 50, 20, {{900, 900}}, {309, 173, 100, 50},
                    RoamPart::Move},
           DragCase{"right edge widens", {100, 0, 100, 50}, 97, 20, {{200, 20}}, {100, 0, 200, 50}, RoamPart::Resize},
           DragCase{"width held to the canvas", {100, 0, 100, 50}, 97, 20, {{1000, 20}}, {100, 0, 309, 50},
                    RoamPart::Resize},
           DragCase{"width never below 10", {100, 0, 100, 50}, 97, 20, {{-40, 20}}, {100, 0, 10, 50}, RoamPart::Resize},
           DragCase{"bottom edge heightens", {0, 100, 100, 50}, 50, 47, {{50, 80}}, {0, 100, 100, 80}, RoamPart::Resize},
           DragCase{"height held to the canvas", {0, 100, 100, 50}, 50, 47, {{50, 500}}, {0, 100, 100, 123},
                    RoamPart::Resize},
           DragCase{"corner resizes both", {10, 10, 100, 50}, 97, 47, {{3, 500}}, {10, 10, 10, 213}, RoamPart::Resize},
           DragCase{"top-right corner moves", {10, 10, 100, 50}, 97, 2, {{107, 12}}, {20, 20, 100, 50}, RoamPart::Move},
       }) {
    RoamEditor e;
    e.choose({0x11, 0x22}, c.start);
    e.press(c.px, c.py);
    for (auto [x, y] : c.moves) e.move(x, y);
    EXPECT_EQ(e.rect(), c.end) << c.what;
    EXPECT_TRUE(fitsCanvas(e.rect())) << c.what;
    const auto r = e.release(true);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->rect, c.end) << c.what;
    EXPECT_EQ(r->part, c.part) << c.what;
    EXPECT_FALSE(e.buttonDown());
    EXPECT_FALSE(e.move(0, 0)) << "no button: a move changes nothing";
  }
}

TEST(RoamEditorDrag, RightReleaseFlashAndNothingChosen) {
  RoamEditor e;
  // With nothing chosen a press finds no mode, and the release returns nothing.
  EXPECT_EQ(e.press(5, 5), DragMode::None);  // no window chosen: the rectangle is hidden
  EXPECT_FALSE(e.release(true));
  e.choose({0x11, 0x11}, {0, 0, 100, 50});
  e.press(50, 20);
  EXPECT_TRUE(e.move(60, 30));
  // A right-button release still reports the moved rectangle, (0, 0) shifted 10 each way, but no
  // part.
  const auto right = e.release(false);
  ASSERT_TRUE(right);
  EXPECT_EQ(right->rect, (PopRect{10, 10, 100, 50}));
  EXPECT_FALSE(right->part) << "a right-button release sends no frame";
  e.press(50, 20);
  e.setFlashing(true);
  // While flashing, the move is refused and the rectangle keeps its place; after flashing ends the
  // same move is applied.
  EXPECT_FALSE(e.move(90, 40)) << "the flash holds the rectangle";
  EXPECT_EQ(e.rect(), (PopRect{10, 10, 100, 50}));
  e.setFlashing(false);
  EXPECT_TRUE(e.move(90, 40));
  e.clear();
  EXPECT_FALSE(e.chosen());
  EXPECT_FALSE(e.buttonDown());
}

}  // namespace
}  // namespace wall
