#pragma once
// "预览": while the switch is on, the operator's switches, windows, plan
// recalls and power go to a preview copy of the wall instead of the wall.
// Nothing is sent. The grid marks the units that would change, with what
// they would show, and a line says how many operations are prepared, how many
// frames the take will send and how long it will take. "执行" sends the
// whole preview as one take, in the order it was made, with progress and
// cancel; the wall's state then follows what went out, and a cancelled or
// failed take says how far it got. "放弃" drops the preview.

#include <QMap>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

#include "core/app/operation_args.h"
#include "core/link/selection.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QProgressDialog;
class QPushButton;
class QWidget;

namespace wall {

class AppContext;
class MainWindow;
class PreviewWall;
class TakeRunner;
class WallGrid;
struct TakeReport;

class PreviewController : public QObject {
  Q_OBJECT
 public:
  // The menu "预览" goes on the window's menu bar; while the preview is on,
  // a bar across the top of the grid says what the take will send.
  PreviewController(AppContext& app, MainWindow& window);
  ~PreviewController() override;

  // Whether the operator's requests are prepared instead of sent.
  bool active() const { return preview_ != nullptr; }
  void setActive(bool on);

  // A request of the desktop while the preview is on: staged on the copy.
  // A refusal is shown and staged nothing; false then.
  bool stage(const char* operation, const RawArgs& raw);

  // "执行" and "放弃".
  void take();
  void discard();

  // The prepared requests, for the line and tests.
  int stagedCount() const;
  const PreviewWall* preview() const { return preview_.get(); }

 signals:
  // A take ended (went out in full, or not: the report says how far).
  void taken(bool complete);
  // What the take would change, by unit (row-major); empty with no preview.
  void marksChanged(const QMap<int, QString>& marks);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showPreview();
  void placeBar();
  void retranslate();
  void takeEnded(const TakeReport& report);
  QString unitMark(int unit) const;

  AppContext& app_;
  MainWindow& window_;
  std::unique_ptr<PreviewWall> preview_;
  TakeRunner* take_;
  int listener_ = 0;
  QMenu* menu_ = nullptr;
  QAction* switch_ = nullptr;
  QAction* takeEntry_ = nullptr;
  QAction* discardEntry_ = nullptr;
  WallGrid* grid_ = nullptr;
  QFrame* bar_ = nullptr;
  QLabel* line_ = nullptr;
  QPushButton* takeButton_ = nullptr;
  QPushButton* discardButton_ = nullptr;
  QProgressDialog* progress_ = nullptr;
};

}  // namespace wall
