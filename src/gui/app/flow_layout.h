#pragma once
// A layout for the control-panel pages: its widgets flow in rows of equal
// cells, as many cells to a row as the width holds. A widget wider than
// one cell takes as many cells as it needs. A narrow window gets more rows,
// a wide one fewer; each row is as tall as its tallest widget, so nothing
// overlaps and the page asks its scroll area for exactly the height it
// needs.

#include <QLayout>
#include <QList>

namespace wall {

class FlowLayout : public QLayout {
 public:
  // `cellWidth`: the narrowest a cell may be; cells grow to fill the row.
  FlowLayout(QWidget* parent, int cellWidth, int spacing);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in `rect` (or only measures); returns the height used.
  int place(const QRect& rect, bool measureOnly) const;

  QList<QLayoutItem*> items_;
  int cellWidth_;
};

}  // namespace wall
