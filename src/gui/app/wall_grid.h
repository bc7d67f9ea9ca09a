#pragma once
// The wall grid (StringGrid1): one cell per wall unit with its label
// "r:c  name", painted in the unit's own colour while custom colours are on,
// with range selection; the selection is what every wall command addresses.

#include <QAbstractTableModel>
#include <QStringList>
#include <map>
#include <set>
#include <QStyledItemDelegate>
#include <QTableView>

#include "core/app/session_changes.h"

namespace wall {

class Session;

class WallGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit WallGridModel(Session& session, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The wall's shape may have changed: the model starts again.
  void refresh();
  // Sources or colours changed: every cell repaints, the selection stays.
  void cellsChanged();

  // The name of the matrix input that feeds the unit, empty when none.
  static constexpr int kMatrixInputRole = Qt::UserRole + 1;
  // True for a unit that a raised alarm's layout covers: it is outlined.
  static constexpr int kAlarmRole = Qt::UserRole + 2;
  // The units (row-major) the alarm on the wall covers; empty when none.
  void setAlarmUnits(std::set<int> units);
  // The preview's mark of a unit the take would change (what it would
  // show); an empty string for a unit it leaves as it is.
  static constexpr int kPreviewRole = Qt::UserRole + 3;
  void setPreviewMarks(std::map<int, QString> marks);

 private:
  void rebuildFeeds();

  Session& session_;
  QStringList feeds_;  // by unit in reading order, read once per change
  std::set<int> alarmUnits_;
  std::map<int, QString> previewMarks_;
};

// Draws a custom-coloured cell with its label 2 pixels right of and 3 below
// the cell's corner; a unit fed by a matrix shows the input's name on the
// line below, or after the label when the cell has room for one line only.
class WallGridDelegate : public QStyledItemDelegate {
 public:
  WallGridDelegate(Session& session, QObject* parent) : QStyledItemDelegate(parent), session_(session) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  Session& session_;
};

// The grid follows the session's notices: what it shows selected is always
// the selection the next command addresses.
class WallGrid : public QTableView {
  Q_OBJECT
 public:
  WallGrid(Session& session, QWidget* parent = nullptr);
  ~WallGrid() override;
  WallGridModel* wallModel() const { return model_; }
  // FormCanResize: the cells from the grid's size.
  void setCellSize(int width, int height);

 private:
  void selectionMoved();
  void sessionChanged(Changes changes);
  // Shows the session's selection, without echoing it back.
  void showSelection();
  Session& session_;
  WallGridModel* model_;
  int listener_ = 0;
  bool showing_ = false;
};

}  // namespace wall
