#pragma once
// "颜色工具栏" (Form30): paints the selected cells of the wall grid in a
// chosen colour, for the operator's orientation only (nothing goes to the
// wall); opened from "幕墙颜色" (N24). The check box "幕墙颜色自定义"
// switches the grid's unit colours on and off.

#include <QDialog>
#include <QWidget>
#include <array>

class QCheckBox;

namespace wall {

class Session;

// The colour grid (CColorGrid1): the sixteen colours of the standard
// palette in four rows; a press picks the foreground colour.
class ColourGrid : public QWidget {
  Q_OBJECT
 public:
  explicit ColourGrid(QWidget* parent = nullptr);
  QColor foreground() const { return foreground_; }
  static const std::array<QColor, 16>& palette();
  // The cell under a point, or -1.
  int cellAt(const QPoint& p) const;
  QRect cellRect(int cell) const;
  QSize sizeHint() const override { return {160, 160}; }

 signals:
  void picked(const QColor& colour);  // CColorGrid1MouseDown / Change

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor foreground_ = Qt::black;
};

class ColourToolbar : public QDialog {
  Q_OBJECT
 public:
  explicit ColourToolbar(Session& session, QWidget* parent = nullptr);
  ~ColourToolbar() override;
  void openDialog();
  ColourGrid* grid() const { return grid_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void apply(const QColor& colour);
  void follow();

  Session& session_;
  int listener_ = 0;
  QCheckBox* custom_ = nullptr;
  ColourGrid* grid_ = nullptr;
};

// A stored colour is a Windows colour value, 0x00BBGGRR.
int windowsColourValue(const QColor& c);

}  // namespace wall
