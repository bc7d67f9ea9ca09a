/*
 * Draws the palette grid and maps mouse positions to cells. A press greys a cell and passes it to
 * the send callback, a release clears the grey, and moving over a cell emits its gain triple as
 * text.
 */
#include "gui/tools/palette_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace wall {

namespace {
// Red is the low byte, green the next, blue the third: 0x0000FF is pure red.
QColor packed(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
constexpr QRgb kPressedGrey = 0x808080;
}  // namespace

PaletteView::PaletteView(Send send, QWidget* parent) : QWidget(parent), send_(std::move(send)) {
  setObjectName("Panel7");
  setMouseTracking(true);
  setMinimumSize(kPaletteColumns * 14, kPaletteRows * 18);
}

// Cell (i, j): width w = width ÷ 32, height h = height ÷ 7, at left
// w×j + w÷4 and top h×i + h÷8; a cell is w÷2 wide and 3h÷4 high so that
// the gaps between the cells stay visible.
QRect PaletteView::cellRect(int row, int column) const {
  const int w = width() / kPaletteColumns;
  const int h = height() / kPaletteRows;
  // With width 448 and height 126: w = 14 and h = 18, so cell (1, 2) is at 31, 20, with size 7 ×
  // 13. std::max keeps each cell at least one pixel wide.
  return QRect(w * column + w / 4, h * row + h / 8, std::max(1, w / 2), std::max(1, 3 * h / 4));
}

// A point in a gap between cells matches no cell, so clicks and hovers there do nothing.
std::optional<std::pair<int, int>> PaletteView::cellAt(QPoint p) const {
  for (int r = 0; r < kPaletteRows; ++r) {
    for (int c = 0; c < kPaletteColumns; ++c) {
      if (cellRect(r, c).contains(p)) return std::pair{r, c};
    }
  }
  return std::nullopt;
}

void PaletteView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (int r = 0; r < kPaletteRows; ++r) {
    for (int c = 0; c < kPaletteColumns; ++c) {
      const bool down = pressed_ && *pressed_ == std::pair{r, c};
      p.fillRect(cellRect(r, c), down ? QColor(kPressedGrey) : packed(paletteCell(r, c).painted));
    }
  }
}

void PaletteView::mousePressEvent(QMouseEvent* event) {
  const auto cell = cellAt(event->position().toPoint());
  if (!cell) return;
  pressed_ = cell;
  // Repaints before sending, so the grey shows even if the send takes time.
  update();
  send_(paletteCell(cell->first, cell->second));
}

void PaletteView::mouseReleaseEvent(QMouseEvent*) {
  if (!pressed_) return;
  pressed_.reset();
  update();
}

// Mouse tracking is on, so this also runs with no button pressed.
void PaletteView::mouseMoveEvent(QMouseEvent* event) {
  const auto cell = cellAt(event->position().toPoint());
  if (!cell) return;
  const auto g = paletteCell(cell->first, cell->second).gains;
  emit hovered(QStringLiteral("RGB(%1 , %2 , %3)").arg(g[0]).arg(g[1]).arg(g[2]));
}

}  // namespace wall
