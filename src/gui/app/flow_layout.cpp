/*
 * Lays widgets out in rows of equal cells that stretch to fill the width. place does both jobs:
 * heightForWidth and sizeHint call it with measureOnly set to learn the height a width needs, and
 * setGeometry calls it to move the items. The layout owns its items; the destructor deletes each
 * one still held.
 */
#include "gui/app/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace wall {

FlowLayout::FlowLayout(QWidget* parent, int cellWidth, int spacing) : QLayout(parent), cellWidth_(cellWidth) {
  setSpacing(spacing);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }
int FlowLayout::count() const { return static_cast<int>(items_.size()); }
QLayoutItem* FlowLayout::itemAt(int index) const { return index >= 0 && index < items_.size() ? items_.at(index) : nullptr; }
QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}
Qt::Orientations FlowLayout::expandingDirections() const { return {}; }
bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return place(QRect(0, 0, width, 0), true); }

QSize FlowLayout::minimumSize() const {
  // The widest widget must fit; the height follows the width.
  QSize size(cellWidth_, 0);
  for (QLayoutItem* item : items_) {
    if (!item->isEmpty()) size = size.expandedTo(QSize(item->minimumSize().width(), 0));
  }
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  const int width = minimumSize().width();
  return {width, heightForWidth(width)};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  place(rect, false);
}

int FlowLayout::place(const QRect& rect, bool measureOnly) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.marginsRemoved(m);
  const int gap = spacing();
  // Counts the cell-plus-gap steps that fit once the last cell's missing gap is added back: width
  // 500, cell 160 and gap 8 give 508 / 168 = 3. There is at least 1 column, even when the width is
  // narrower than a cell.
  const int columns = std::max(1, (area.width() + gap) / (cellWidth_ + gap));
  // Shares the spare width among the cells: (500 − 2 × 8) / 3 = 161.
  const int cell = std::max(cellWidth_, (area.width() - (columns - 1) * gap) / columns);

  struct Placed {
    QLayoutItem* item;
    int column, span;
  };
  QList<QList<Placed>> rows(1);
  int column = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;  // a hidden widget takes no cell
    // Cells grow to fill the row, so a widget needs only its minimum.
    const int wanted = item->minimumSize().width();
    // Rounds (wanted + gap) / (cell + gap) up: a 300 px widget with cell 161 and gap 8 needs 476 /
    // 169 = 2 cells. A widget wider than the row is held to one row's worth.
    const int span = std::clamp((wanted + gap + cell + gap - 1) / (cell + gap), 1, columns);
    // A widget that overruns the row starts the next one, unless the row is still empty. So only
    // the first row can stay empty, and only when no item is visible.
    if (column + span > columns && column > 0) {
      rows.append(QList<Placed>());
      column = 0;
    }
    rows.last().append({item, column, span});
    column += span;
  }

  int y = area.top();
  bool first = true;
  for (const QList<Placed>& row : rows) {
    if (row.isEmpty()) continue;
    if (!first) y += gap;
    first = false;
    int height = 0;
    for (const Placed& p : row) height = std::max(height, p.item->sizeHint().height());
    if (!measureOnly) {
      for (const Placed& p : row) {
        const int x = area.left() + p.column * (cell + gap);
        // Every cell of a row is as tall as the row: the groups line up.
        const QSize size = QSize(p.span * cell + (p.span - 1) * gap, height).boundedTo(p.item->maximumSize());
        p.item->setGeometry(QRect(QPoint(x, y), size));
      }
    }
    y += height;
  }
  // Returns the height used plus the top and bottom margins; with no visible item this is the
  // margins alone.
  return y - area.top() + m.top() + m.bottom();
}

}  // namespace wall
