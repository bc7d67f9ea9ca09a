#pragma once
// Demo mode: the program runs against the simulated wall and matrices in
// its own process. The running wall's demo wall stands in for every port
// (and keeps its memory over a restart), the window title and the status
// bar say so, and the virtual wall shows what the simulation sees.

#include <QObject>
#include <QString>

#include "core/settings/port_settings.h"

class QAction;
class QDockWidget;
class QLabel;

namespace wall {

class MainWindow;
class Session;
class DemoWall;
class VirtualWallWindow;

class SettingsFile;

// --auto-demo: the demo starts by itself only when the settings file names
// no wall port at all (a new, empty file; a wall section with neither
// PortNo nor Device; PortNo 0 without a Device). A named port that does not
// open is a real wall to reach, not a demo: see openPortsOfferingDemo.
bool autoDemoWanted(SettingsFile& file);

// Opens the ports as the window does; when the wall port fails, its
// settings dialog also offers the demo. Returns the demo when the operator
// chose it (the ports then open on the simulated wall), else nothing.
class DemoMode* openPortsOfferingDemo(Session& session, MainWindow& window);

class DemoMode : public QObject {
  Q_OBJECT
 public:
  // Call before the window opens its ports.
  DemoMode(Session& session, MainWindow& window);

  DemoWall& bench() { return *bench_; }
  VirtualWallWindow* wallWindow() const { return wall_; }

  // Shows the virtual wall beside the main window.
  void show();
  // The tools menu's "虚拟显示墙": brings the virtual wall back.
  void showWall();
  // A short tour for screenshots: every unit on, a few sources and matrix
  // routes, a picture-in-picture window. Sent through the program's own
  // runner and ports, as the operator's commands are.
  void playTour();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void retitle();
  void placeBesideMainWindow();

  Session& session_;
  MainWindow& window_;
  DemoWall* bench_;
  VirtualWallWindow* wall_;
  QLabel* status_;
  QLabel* access_;
  QAction* wallEntry_ = nullptr;
  QDockWidget* dock_ = nullptr;  // the wall's place when the screen has no room beside
};

}  // namespace wall
