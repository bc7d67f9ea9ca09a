/*
 * Checks the window geometry helpers. A unit selection becomes a block of two address bytes whose
 * nibbles are row and column plus one, and popCmd lays that block into each command format's
 * frame. presetRect and roamFrame work on a 409 × 223 canvas, one turning a preset size and
 * position into a rectangle, the other turning a rectangle into the percentages of a move or
 * resize frame. pressMode, cursorAt and dragTo decide what a press does and keep the dragged
 * rectangle on the canvas.
 */
#include "core/windows/pop_geometry.h"

#include <gtest/gtest.h>

namespace wall {
namespace {

TEST(PopBlock, SelectionToAddressesAndBack) {
  struct Case {
    Selection sel;
    std::optional<PopBlock> block;
  };
  for (const Case& c : {
           // {1, 2, 2, 4} starts at row 1, column 2, giving 0x23, and ends at row 2, column 4,
           // giving 0x35; a nibble holds only 1 to 15, so index 15 or a start past the end has no
           // block.
           Case{{0, 0, 0, 0}, PopBlock{0x11, 0x11}},
           Case{{0, 0, 1, 2}, PopBlock{0x11, 0x23}},
           Case{{1, 2, 2, 4}, PopBlock{0x23, 0x35}},
           Case{{0, 0, 14, 14}, PopBlock{0x11, 0xFF}},
           Case{{0, 0, 15, 0}, std::nullopt},  // row 16 would wrap onto row 1
           Case{{0, 0, 0, 15}, std::nullopt},
           Case{{2, 1, 1, 1}, std::nullopt},
       }) {
    EXPECT_EQ(popBlockOf(c.sel), c.block);
    if (c.block) {
      EXPECT_EQ(selectionOf(*c.block), c.sel);
    }
  }
}

TEST(PopCmd, LayoutsAndZeroNibbles) {
  struct Case {
    int cmdForm;
    PopBlock block;
    std::optional<Bytes> frame;
  };
  for (const Case& c : {
           // Format 2 gives each nibble its own byte, 0x23 0x35 becoming 02 03 03 05; a zero
           // nibble in either address yields no frame.
           Case{0, {0x23, 0x35}, Bytes{0xFB, 0xB1, 0x23, 0x35, 0x6D, 0x00, 0xAE}},
           Case{3, {0x23, 0x35}, Bytes{0xFB, 0xB1, 0x23, 0x35, 0x6D, 0x00, 0xAE}},
           Case{1, {0x23, 0x35}, Bytes{0xFB, 0xB1, 0x23, 0x35, 0x6D, 0x00, 0x00, 0xAE}},
           Case{2, {0x23, 0x35}, Bytes{0xFB, 0xB1, 0x02, 0x03, 0x03, 0x05, 0x6D, 0x00, 0xAE}},
           Case{0, {0x20, 0x35}, std::nullopt},
           Case{0, {0x11, 0x05}, std::nullopt},
       }) {
    EXPECT_EQ(popCmd(c.cmdForm, c.block, 0x6D, 0), c.frame) << c.cmdForm;
  }
}

TEST(PresetRect, SizesAndPositions) {
  struct Case {
    int size, position;
    PopRect rect;
  };
  for (const Case& c : {
           // Sizes are truncated, so 30 % of 409 × 223 is 122 × 66, placed bottom-right at 409 −
           // 122 = 287 and 223 − 66 = 157; size 4, 204 × 111, is centred at (409 − 204) / 2 = 102
           // and (223 − 111) / 2 = 56.
           Case{2, 3, {287, 157, 122, 66}},  // "30%" "右下"
           Case{9, 4, {0, 0, 409, 223}},     // "100%" "中间"
           Case{0, 0, {0, 0, 40, 22}},
           Case{0, 1, {369, 0, 40, 22}},
           Case{0, 2, {0, 201, 40, 22}},
           Case{4, 4, {102, 56, 204, 111}},
       }) {
    EXPECT_EQ(presetRect(c.size, c.position), c.rect) << c.size << " " << c.position;
  }
}

TEST(RoamFrame, PercentagesAndLayouts) {
  struct Case {
    PopBlock block;
    bool four;
    RoamPart part;
    PopRect rect;
    Bytes frame;
  };
  for (const Case& c : {
           // A move sends the position as a share of the room left: 150 of 409 − 100 = 309 is 48,
           // and 80 of 223 − 50 = 173 is 46. A resize sends the size as a share of the room past
           // the position: 200 of 309 is 64, and 50 of 223 is 22. With four set, each nibble of
           // the block takes its own byte.
           Case{{0x11, 0x22}, false, RoamPart::Move, {150, 80, 100, 50}, {0xF0, 0xB3, 0x11, 0x22, 0x70, 48, 46, 0xA0}},
           Case{{0x11, 0x22}, false, RoamPart::Resize, {100, 0, 200, 50}, {0xF0, 0xB3, 0x11, 0x22, 0x71, 64, 22, 0xA0}},
           Case{{0x11, 0x22}, true, RoamPart::Move, {150, 80, 100, 50},
                {0xF0, 0xB3, 0x01, 0x01, 0x02, 0x02, 0x70, 48, 46, 0xA0}},
           // As wide and high as the canvas: no room to move, no division by zero.
           Case{{0x11, 0x11}, false, RoamPart::Move, {0, 0, 409, 223}, {0xF0, 0xB3, 0x11, 0x11, 0x70, 0, 0, 0xA0}},
           // At the right and bottom edges: the resize has no room left.
           Case{{0x11, 0x11}, false, RoamPart::Resize, {409, 223, 0, 0}, {0xF0, 0xB3, 0x11, 0x11, 0x71, 100, 100, 0xA0}},
           // Wider than the canvas (a hand-edited record): kept within 0..100.
           Case{{0x11, 0x11}, false, RoamPart::Resize, {0, 0, 900, 500}, {0xF0, 0xB3, 0x11, 0x11, 0x71, 100, 100, 0xA0}},
       }) {
    EXPECT_EQ(roamFrame(c.block, c.four, c.part, c.rect), c.frame);
  }
}

TEST(Drag, PressModesByZone) {
  struct Case {
    int x, y;
    DragMode mode;
    DragCursor cursor;
  };
  // A 100 × 50 rectangle.
  for (const Case& c : {
           // On the 100 × 50 rectangle the right strip widens, the bottom strip heightens, the
           // bottom-right corner does both, and the other corners and the inside move.
           Case{97, 47, DragMode::Both, DragCursor::Diagonal},   // bottom-right 5 × 5
           Case{97, 2, DragMode::Move, DragCursor::Hand},        // top-right corner
           Case{97, 20, DragMode::Width, DragCursor::Horizontal},
           Case{50, 47, DragMode::Height, DragCursor::Vertical},
           Case{2, 47, DragMode::Move, DragCursor::Hand},        // bottom-left corner
           Case{50, 20, DragMode::Move, DragCursor::Hand},
       }) {
    EXPECT_EQ(pressMode(c.x, c.y, 100, 50), c.mode) << c.x << "," << c.y;
    EXPECT_EQ(cursorAt(c.x, c.y, 100, 50), c.cursor);
  }
}

TEST(Drag, StaysOnTheCanvasAndAtLeastTenPixels) {
  struct Case {
    PopRect before;
    DragMode mode;
    int x, y, pressX, pressY;
    PopRect after;
  };
  for (const Case& c : {
           // A move shifts by the pointer's travel from the press, 100 + 60 − 10 = 150 and 50 + 40
           // − 10 = 80, then clamps to 0..309 and 0..173. A width or height drag sets the size to
           // the pointer's coordinate, held between 10 and the room left, 409 − 100 = 309.
           Case{{100, 50, 100, 50}, DragMode::Move, 60, 40, 10, 10, {150, 80, 100, 50}},
           Case{{100, 50, 100, 50}, DragMode::Move, 0, 0, 500, 500, {0, 0, 100, 50}},
           Case{{100, 50, 100, 50}, DragMode::Move, 900, 900, 0, 0, {309, 173, 100, 50}},
           Case{{100, 50, 100, 50}, DragMode::Width, 2, 0, 0, 0, {100, 50, 10, 50}},
           Case{{100, 50, 100, 50}, DragMode::Width, 800, 0, 0, 0, {100, 50, 309, 50}},
           Case{{100, 50, 100, 50}, DragMode::Height, 0, -40, 0, 0, {100, 50, 100, 10}},
           Case{{100, 50, 100, 50}, DragMode::Both, 900, 900, 0, 0, {100, 50, 309, 173}},
           Case{{0, 0, 409, 223}, DragMode::Move, 30, 30, 0, 0, {0, 0, 409, 223}},
       }) {
    const PopRect r = dragTo(c.before, c.mode, c.x, c.y, c.pressX, c.pressY);
    EXPECT_EQ(r, c.after);
    EXPECT_TRUE(fitsCanvas(r));
  }
}

}  // namespace
}  // namespace wall
