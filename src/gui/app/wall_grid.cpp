/*
 * Shows the wall's units as a table. WallGridModel reads labels, colours and matrix input names
 * from the session, and holds the alarm and preview sets given to it by index r * columns + c.
 * WallGridDelegate draws each cell and then overlays the preview frame and mark and, last, the
 * alarm frame. WallGrid listens to the session and picks a full model reset or a data refresh from
 * the kind of change. It also keeps the view's selection and the session's selection in step in
 * both directions; the showing_ flag stops the view's own updates being written back.
 */
#include "gui/app/wall_grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>

#include "core/app/session.h"
#include "core/app/source_names.h"
#include "gui/app/qt_text.h"

namespace wall {

namespace {
// A stored colour is a Windows colour value, 0x00BBGGRR.
QColor windowsColour(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
}  // namespace

WallGridModel::WallGridModel(Session& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {}

int WallGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : session_.rows(); }
int WallGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : session_.columns();
}

QVariant WallGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row();
  const int c = index.column();
  switch (role) {
    case Qt::DisplayRole: return qs(session_.unitLabel(r, c));
    case Qt::ToolTipRole: return qs(unitHint(r, c));
    case Qt::BackgroundRole:
      if (session_.units().customColours()) return windowsColour(session_.units().colour(r, c));
      return {};
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignLeft | Qt::AlignTop);
    // Alarm and preview entries are keyed by row-major unit index, the same numbering the preview
    // controller uses.
    case kAlarmRole: return alarmUnits_.count(r * session_.columns() + c) > 0;
    case kPreviewRole: {
      const auto it = previewMarks_.find(r * session_.columns() + c);
      return it == previewMarks_.end() ? QVariant() : QVariant(it->second);
    }
    case kMatrixInputRole: {
      const qsizetype i = static_cast<qsizetype>(r) * columnCount() + c;
      // The names are cached in feeds_ in row-major order. An index past the cache gives an empty
      // string, so no name is drawn.
      return i < feeds_.size() ? feeds_[i] : QString();
    }
    default: return {};
  }
}

// A change of shape resets the whole model, and the cache is rebuilt inside the reset so views
// never read a cache of the old shape.
void WallGridModel::refresh() {
  beginResetModel();
  rebuildFeeds();
  endResetModel();
}

void WallGridModel::rebuildFeeds() {
  feeds_.clear();
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) feeds_ << qs(session_.unitMatrixInputName(r, c));
  }
}

// Refreshes every cell and every role. An empty wall has no valid corner indexes, so nothing is
// emitted.
void WallGridModel::cellsChanged() {
  rebuildFeeds();
  if (rowCount() == 0 || columnCount() == 0) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void WallGridModel::setAlarmUnits(std::set<int> units) {
  // An unchanged set emits nothing, so repeated alarm updates do not repaint the grid.
  if (units == alarmUnits_) return;
  alarmUnits_ = std::move(units);
  cellsChanged();
}

void WallGridModel::setPreviewMarks(std::map<int, QString> marks) {
  if (marks == previewMarks_) return;
  previewMarks_ = std::move(marks);
  if (rowCount() == 0 || columnCount() == 0) return;
  // Only the preview role is reported, unlike cellsChanged, which also rebuilds the feed names.
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {kPreviewRole});
}

void WallGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // The layers are drawn in order: cell, then preview, then alarm. The alarm's red frame therefore
  // lies over the preview's amber one.
  paintCell(painter, option, index);
  const QVariant preview = index.data(WallGridModel::kPreviewRole);
  if (preview.isValid()) {
    // A unit the take would change: a dashed amber frame, and what it would
    // show on the cell's last line, over the live label.
    painter->save();
    const QColor amber(0xE6, 0x7E, 0x00);
    painter->setPen(QPen(amber, 2, Qt::DashLine));
    painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    const QString mark = preview.toString();
    if (!mark.isEmpty()) {
      const QFontMetrics fm(option.font);
      const QRect line(option.rect.left() + 3, option.rect.bottom() - fm.height() - 2, option.rect.width() - 6, fm.height());
      // The mark is drawn only when its line starts below the cell's top: with a 16-pixel font
      // line, a 20-pixel cell fits it at one pixel down, but an 18-pixel cell does not.
      if (line.width() > 0 && line.top() > option.rect.top()) {
        const QString shown = fm.elidedText(mark, Qt::ElideRight, line.width());
        // The light fill sits behind the cut text only, covering the live label beneath it.
        painter->fillRect(QRect(line.topLeft(), QSize(fm.horizontalAdvance(shown) + 2, line.height())), QColor(0xFF, 0xF3, 0xE0));
        painter->setPen(amber.darker(140));
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, shown);
      }
    }
    painter->restore();
  }
  if (!index.data(WallGridModel::kAlarmRole).toBool()) return;
  // Under a raised alarm: a thick red frame, seen from across the room.
  painter->save();
  painter->setPen(QPen(QColor(0xD3, 0x2F, 0x2F), 3));
  painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
  painter->restore();
}

void WallGridDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // Without custom colours the style draws the cell. With them the cell is filled with its stored
  // colour, or the highlight colour when selected, and drawn by hand.
  const bool custom = session_.units().customColours();
  QColor pen = (option.state & QStyle::State_Selected) ? option.palette.highlightedText().color()
                                                        : option.palette.text().color();
  const QRect text = option.rect.adjusted(2, 3, -2, 0);
  if (!custom) {
    QStyledItemDelegate::paint(painter, option, index);
  } else {
    painter->save();
    QColor fill = windowsColour(session_.units().colour(index.row(), index.column()));
    if (option.state & QStyle::State_Selected) fill = option.palette.highlight().color();
    painter->fillRect(option.rect, fill);
    // Black on light colours, white on dark ones, so every label stays legible.
    const bool dark = fill.lightness() < 110;
    if (!(option.state & QStyle::State_Selected)) pen = dark ? QColor(Qt::white) : QColor(Qt::black);
    painter->setPen(pen);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, index.data().toString());
    painter->restore();
  }
  const QString feed = index.data(WallGridModel::kMatrixInputRole).toString();
  if (feed.isEmpty()) return;
  // The matrix input on its own line when the cell is two lines high, else
  // after the label; cut with "…" where the cell is narrower than the name.
  const QFontMetrics fm(option.font);
  QRect room = text;
  // A cell at least two font lines high puts the name on the second line. Otherwise it goes after
  // the label and two spaces. If the label already fills the width, nothing is drawn.
  if (text.height() >= 2 * fm.height()) {
    room.setTop(text.top() + fm.height());
  } else {
    room.setLeft(text.left() + fm.horizontalAdvance(index.data().toString() + QStringLiteral("  ")));
  }
  if (room.width() <= 0) return;
  painter->save();
  painter->setPen(pen);
  painter->setFont(option.font);
  painter->drawText(room, Qt::AlignLeft | Qt::AlignTop, fm.elidedText(feed, Qt::ElideRight, room.width()));
  painter->restore();
}

WallGrid::WallGrid(Session& session, QWidget* parent) : QTableView(parent), session_(session) {
  // The object name is how other code finds this grid by name.
  setObjectName("StringGrid1");
  model_ = new WallGridModel(session, this);
  setModel(model_);
  setItemDelegate(new WallGridDelegate(session, this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &WallGrid::selectionMoved);
  // The handler is connected again after each model reset. Qt::UniqueConnection keeps it to a
  // single connection.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &WallGrid::selectionMoved,
            Qt::UniqueConnection);
  });
  // The listener captures this and is removed in the destructor.
  listener_ = session_.listen([this](Changes c) { sessionChanged(c); });
  showSelection();
}

WallGrid::~WallGrid() { session_.unlisten(listener_); }

void WallGrid::sessionChanged(Changes c) {
  // A change of shape or product rebuilds everything, selection included, so the other kinds of
  // change need no separate handling.
  if (c.any(Change::wallShape | Change::product)) {
    model_->refresh();
    showSelection();
    return;
  }
  // The matrix inputs' default names follow the language.
  if (c.any(Change::sources | Change::colours | Change::matrices | Change::language)) model_->cellsChanged();
  if (c.has(Change::selection)) showSelection();
}

void WallGrid::showSelection() {
  const Selection s = session_.selection();
  // A selection that does not fit the current shape is not shown; the view keeps its own selection
  // until one fits.
  if (!s.fitsWall(model_->rowCount(), model_->columnCount())) return;
  // showing_ makes selectionMoved ignore the signals this call causes, so they are not written
  // back to the session.
  showing_ = true;
  const QItemSelection block(model_->index(s.top, s.left), model_->index(s.bottom, s.right));
  selectionModel()->setCurrentIndex(model_->index(s.top, s.left), QItemSelectionModel::NoUpdate);
  selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
  showing_ = false;
}

void WallGrid::setCellSize(int width, int height) {
  // The computed size is a cell's inside; the grid line beside it is one
  // pixel more, which a section here includes. Where the frame leaves no
  // room for the lines, the cells keep the computed size.
  const QRect inside = contentsRect();
  const auto section = [](int cell, int count, int room) {
    // Example: width 40 with 10 columns adds the line when 10 × 41 ≤ the room's width, giving a
    // 41-pixel section at 410; with 400 pixels the section stays 40.
    return count > 0 && count * (cell + 1) <= room ? cell + 1 : cell;
  };
  horizontalHeader()->setDefaultSectionSize(section(width, model()->columnCount(), inside.width()));
  verticalHeader()->setDefaultSectionSize(section(height, model()->rowCount(), inside.height()));
}

void WallGrid::selectionMoved() {
  // This cannot be the operator's own change while showSelection is running.
  if (showing_) return;
  const QModelIndexList picked = selectionModel()->selectedIndexes();
  if (picked.isEmpty()) {
    // Commands keep addressing the last block: it stays visible.
    showSelection();
    return;
  }
  // The session keeps one rectangle: the bounding box of all picked cells, starting from the first
  // one.
  Selection s{picked.front().row(), picked.front().column(), picked.front().row(), picked.front().column()};
  for (const QModelIndex& i : picked) {
    s.top = std::min(s.top, i.row());
    s.left = std::min(s.left, i.column());
    s.bottom = std::max(s.bottom, i.row());
    s.right = std::max(s.right, i.column());
  }
  session_.setSelection(s);
}

}  // namespace wall
