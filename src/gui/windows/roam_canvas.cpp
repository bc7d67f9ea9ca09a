/*
 * Draws the roaming editor's canvas: a fixed-size framed panel holding a unit grid, with a green
 * rectangle as a child of the grid. Presses, moves and releases on the rectangle go to RoamEditor.
 * The canvas moves the rectangle to editor_.rect() when move reports a change, and emits released
 * with what release returns. sync must be called after outside changes to the editor, because
 * nothing here watches it.
 */
#include "gui/windows/roam_canvas.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

namespace wall {

namespace {

// suiStringGrid1: the block's units as cells with one-pixel grid lines,
// drawn from the editor's grid.
class UnitGrid : public QWidget {
 public:
  UnitGrid(const RoamEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName("suiStringGrid1");
    setFixedSize(kCanvasWidth, kCanvasHeight);
    // paintEvent fills the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x20, 0x20, 0x20));
    const PopGrid& g = editor_.grid();
    p.setPen(QColor(0x70, 0x70, 0x70));
    // Each cell plus its line takes columnWidth + 1 pixels, so a width of 50 puts lines at 0, 51
    // and 102. The loop runs to columns inclusive, so both outer edges are drawn.
    for (int c = 0; c <= g.columns; ++c) {
      const int x = c * (g.columnWidth + 1);
      p.drawLine(x, 0, x, height() - 1);
    }
    for (int r = 0; r <= g.rows; ++r) {
      const int y = r * (g.rowHeight + 1);
      p.drawLine(0, y, width() - 1, y);
    }
  }

 private:
  const RoamEditor& editor_;
};

// Hand, and any value not listed, gets the pointing hand.
Qt::CursorShape shapeOf(DragCursor c) {
  switch (c) {
    case DragCursor::Horizontal: return Qt::SizeHorCursor;
    case DragCursor::Vertical: return Qt::SizeVerCursor;
    case DragCursor::Diagonal: return Qt::SizeFDiagCursor;
    case DragCursor::Hand: break;
  }
  return Qt::PointingHandCursor;
}

}  // namespace

RoamCanvas::RoamCanvas(RoamEditor& editor, QWidget* parent) : QFrame(parent), editor_(editor) {
  setObjectName("Panel2");
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  setContentsMargins(0, 0, 0, 0);
  grid_ = new UnitGrid(editor_, this);
  // The grid sits inside the border, and the panel is the canvas size plus the border on each
  // side, so a one-pixel frame adds 2.
  grid_->move(frameWidth(), frameWidth());
  setFixedSize(kCanvasWidth + 2 * frameWidth(), kCanvasHeight + 2 * frameWidth());
  // Because the rectangle is a child of the grid, the editor's coordinates are grid-relative and
  // are used as they are.
  rect_ = new QFrame(grid_);
  rect_->setObjectName("Panel3");
  rect_->setAutoFillBackground(true);
  QPalette pal = rect_->palette();
  pal.setColor(QPalette::Window, QColor(0x00, 0xC0, 0x00));
  rect_->setPalette(pal);
  static_cast<QFrame*>(rect_)->setFrameShape(QFrame::Box);
  // Tracking sends moves with no button down, so the cursor shape can follow the part under the
  // mouse.
  rect_->setMouseTracking(true);
  rect_->setCursor(Qt::PointingHandCursor);
  rect_->installEventFilter(this);
  // Both widgets are filtered. The grid is handled only for context menus; the rectangle gets all
  // mouse handling.
  grid_->installEventFilter(this);
  rect_->hide();
}

void RoamCanvas::sync() {
  placeRect();
  grid_->update();
}

void RoamCanvas::showRect(bool on) { rect_->setVisible(on); }

void RoamCanvas::placeRect() {
  const PopRect& r = editor_.rect();
  rect_->setGeometry(r.left, r.top, r.width, r.height);
}

bool RoamCanvas::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ContextMenu) {
    // On the rectangle a right button drags like the left one; its menu
    // comes with the release (below). Elsewhere, and from the keyboard, the
    // menu comes at once.
    auto* e = static_cast<QContextMenuEvent*>(event);
    if (watched == rect_ && e->reason() == QContextMenuEvent::Mouse) return true;
    emit menuRequested(e->globalPos());
    return true;
  }
  if (watched != rect_) return QFrame::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* e = static_cast<QMouseEvent*>(event);
      // A press while disabled or flashing is consumed, so no drag can start during the
      // confirmation flash.
      if (!rect_->isEnabled() || editor_.flashing()) return true;
      editor_.press(e->position().toPoint().x(), e->position().toPoint().y());
      return true;
    }
    case QEvent::MouseMove: {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      if (!editor_.flashing()) rect_->setCursor(shapeOf(editor_.cursor(at.x(), at.y())));
      // Every move goes to the editor; only a true return moves the rectangle.
      if (editor_.move(at.x(), at.y())) placeRect();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* e = static_cast<QMouseEvent*>(event);
      // A right-button release also ends the drag in the editor, and only then shows the menu.
      if (const auto r = editor_.release(e->button() == Qt::LeftButton)) emit released(*r);
      if (e->button() == Qt::RightButton) emit menuRequested(e->globalPosition().toPoint());
      return true;
    }
    default: break;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace wall
