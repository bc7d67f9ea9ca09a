#pragma once
// The colour-difference dialog's palette (Panel7): 7 × 32 cells, each
// painted with its colour; pressing a cell greys it until the release and
// sends its gain triple; hovering shows the triple.

#include <QWidget>
#include <functional>
#include <optional>

#include "core/tools/picture_channels.h"

namespace wall {

class PaletteView : public QWidget {
  Q_OBJECT
 public:
  using Send = std::function<void(const PaletteCell&)>;
  explicit PaletteView(Send send, QWidget* parent = nullptr);

  // The cell under a point, by the palette's geometry.
  std::optional<std::pair<int, int>> cellAt(QPoint p) const;
  QRect cellRect(int row, int column) const;
  // The cell held down, if any (painted grey).
  std::optional<std::pair<int, int>> pressed() const { return pressed_; }

 signals:
  void hovered(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Send send_;
  std::optional<std::pair<int, int>> pressed_;
};

}  // namespace wall
