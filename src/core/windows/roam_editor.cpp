/*
 * Works out the unit grid and label of a block for the roaming canvas, and runs the editor's mouse
 * sequence. press records the drag mode and its starting point. Each move reshapes the rectangle
 * through dragTo while the button is held. release ends the drag and names the roaming part to
 * send. choose and clear reset the drag state, so a drag never carries over to another window.
 */
#include "core/windows/roam_editor.h"

#include <algorithm>

namespace wall {

PopGrid popGrid(PopBlock b, int w, int h) {
  PopGrid g;
  // Rows are in the high nibble of a unit address and columns in the low one: start 0x12 and end
  // 0x34 give 3 rows and 3 columns. A reversed block still gives 1.
  g.rows = std::max(1, (b.end >> 4) - (b.start >> 4) + 1);
  g.columns = std::max(1, (b.end & 0x0F) - (b.start & 0x0F) + 1);
  // One pixel of grid line per row plus one: h = 100 with 3 rows gives (100 − 4) / 3 = 32.
  g.rowHeight = std::max(0, (h - g.rows - 1) / g.rows);
  g.columnWidth = std::max(0, (w - g.columns - 1) / g.columns);
  return g;
}

PopGrid emptyPopGrid(int w, int h) { return {1, 1, h - 2, w - 2}; }

std::string blockLabel(PopBlock b) {
  auto part = [](std::uint8_t a) { return std::to_string(a >> 4) + "r" + std::to_string(a & 0x0F) + "c"; };
  return part(b.start) + "-" + part(b.end);
}

void RoamEditor::choose(PopBlock block, const PopRect& rect) {
  block_ = block;
  rect_ = rect;
  grid_ = popGrid(block);
  down_ = false;
  mode_ = DragMode::None;
}

void RoamEditor::clear() {
  block_.reset();
  grid_ = emptyPopGrid();
  down_ = false;
  mode_ = DragMode::None;
}

DragMode RoamEditor::press(int x, int y) {
  if (!block_) return DragMode::None;
  down_ = true;
  mode_ = pressMode(x, y, rect_.width, rect_.height);
  pressX_ = x;
  pressY_ = y;
  return mode_;
}

bool RoamEditor::move(int x, int y) {
  if (!down_ || flashing_ || mode_ == DragMode::None) return false;
  const PopRect next = dragTo(rect_, mode_, x, y, pressX_, pressY_);
  if (next == rect_) return false;
  rect_ = next;
  return true;
}

std::optional<RoamEditor::Release> RoamEditor::release(bool leftButton) {
  if (!down_) return std::nullopt;
  down_ = false;
  Release r{rect_, std::nullopt};
  if (leftButton) r.part = mode_ == DragMode::Move ? RoamPart::Move : RoamPart::Resize;
  mode_ = DragMode::None;
  return r;
}

}  // namespace wall
