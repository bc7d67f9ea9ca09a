#pragma once
// The roaming editor's rules without its widgets: which window it shows,
// the unit grid the canvas stands for, the green rectangle and the mouse:
// the press picks the drag mode by where it lands, a move drags within the
// canvas, the release says what goes to the wall. The widget mirrors it and
// repaints; tests and benchmarks drive it directly.

#include <optional>
#include <string>

#include "core/windows/pop_geometry.h"

namespace wall {

// DrawPopGrid: the canvas as the block's units, one cell per unit; the
// default cell sizes leave a pixel of grid line between the cells.
struct PopGrid {
  int rows = 1;
  int columns = 1;
  int rowHeight = 0;
  int columnWidth = 0;
  bool operator==(const PopGrid&) const = default;
};
PopGrid popGrid(PopBlock block, int w = kCanvasWidth, int h = kCanvasHeight);
// Before a window is chosen: one cell of (w − 2) × (h − 2).
PopGrid emptyPopGrid(int w = kCanvasWidth, int h = kCanvasHeight);

// Label2: "1r1c-2r3c" (rows and columns counted from 1).
std::string blockLabel(PopBlock block);

class RoamEditor {
 public:
  // ComboBox1Change: the chosen window and its stored rectangle, shown.
  void choose(PopBlock block, const PopRect& rect);
  // The editor opened afresh: nothing chosen, the rectangle hidden.
  void clear();
  std::optional<PopBlock> chosen() const { return block_; }
  const PopRect& rect() const { return rect_; }
  void setRect(const PopRect& r) { rect_ = r; }
  const PopGrid& grid() const { return grid_; }

  // Panel3MouseDown at (x, y) within the rectangle.
  DragMode press(int x, int y);
  // Panel3MouseMove: true when the rectangle changed (it then repaints).
  bool move(int x, int y);
  DragCursor cursor(int x, int y) const { return cursorAt(x, y, rect_.width, rect_.height); }

  // Panel3MouseUp: the rectangle to store, and with the left button the
  // part of the roaming frame to send (the move after a move, the resize
  // after a resize). Nothing when no press began a drag.
  struct Release {
    PopRect rect;
    std::optional<RoamPart> part;
  };
  std::optional<Release> release(bool leftButton);

  bool buttonDown() const { return down_; }
  DragMode mode() const { return mode_; }
  // While the confirmation flash runs the mouse changes nothing.
  void setFlashing(bool on) { flashing_ = on; }
  bool flashing() const { return flashing_; }

 private:
  std::optional<PopBlock> block_;
  PopRect rect_;
  PopGrid grid_ = emptyPopGrid();
  bool down_ = false;
  DragMode mode_ = DragMode::None;
  int pressX_ = 0;
  int pressY_ = 0;
  bool flashing_ = false;
};

}  // namespace wall
