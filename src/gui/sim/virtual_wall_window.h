#pragma once
// The "virtual wall": the wall as the simulation sees it. Each unit with its
// source name, its power state and the matrix input routed to it; the open
// picture-in-picture windows over their blocks; the last frames decoded.
// Redraws as commands arrive. The simulated wall follows the program's
// settings: its size, its command format and its cabling (the output
// connection diagrams). The processor's plan-recall notice can be sent from
// here, as the wall side sends it.

#include <QMap>
#include <QStringList>
#include <QWidget>

class QFont;
class QLabel;
class QPainter;
class QRectF;
class QPushButton;
class QSpinBox;

namespace wall {

class Session;
class DemoWall;
namespace sim {
struct UnitState;
}

class VirtualWallWindow : public QWidget {
  Q_OBJECT
 public:
  VirtualWallWindow(Session& session, DemoWall& bench, QWidget* parent = nullptr);

  const QStringList& recentFrames() const { return recent_; }
  // The preview's marks over the live wall: unit (row-major) to what the
  // take would make of it; none while no preview is on.
  void setPreviewMarks(const QMap<int, QString>& marks);
  const QMap<int, QString>& previewMarks() const { return preview_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void framesDecoded(const QStringList& lines);
  void retranslate();
  void placeControls();
  void drawUnitSetup(QPainter& p, const sim::UnitState& u, const QRectF& inner, const QFont& big, const QFont& small);

  Session& session_;
  DemoWall& bench_;
  QStringList recent_;
  QMap<int, QString> preview_;
  QLabel* recallLabel_;
  QSpinBox* recallPlan_;
  QPushButton* recallButton_;
  int controlsLeft_ = 0;  // where the header's controls begin
};

}  // namespace wall
