#pragma once
// The roaming editor's canvas: the unit grid suiStringGrid1 in Panel2
// (409 × 223 pixels, one cell per unit of the chosen window's block) and
// the green window rectangle Panel3 on it. The mouse on the rectangle goes
// to the RoamEditor rules; the canvas only shows what they decide.

#include <QFrame>
#include <QWidget>

#include "core/windows/roam_editor.h"

namespace wall {

class RoamCanvas : public QFrame {
  Q_OBJECT
 public:
  explicit RoamCanvas(RoamEditor& editor, QWidget* parent = nullptr);

  // The grid and the rectangle follow the editor (after a choice, a reset
  // or a change from outside).
  void sync();
  // The rectangle shown or hidden (hidden until a window is chosen, and
  // during the confirmation flash).
  void showRect(bool on);
  QWidget* grid() const { return grid_; }
  QWidget* rectWidget() const { return rect_; }

 signals:
  // Panel3MouseUp: what the release stores and sends.
  void released(const wall::RoamEditor::Release& release);
  // A right click on the canvas or the rectangle: PopupMenu1.
  void menuRequested(const QPoint& globalPos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeRect();

  RoamEditor& editor_;
  QWidget* grid_;
  QWidget* rect_;
};

}  // namespace wall
