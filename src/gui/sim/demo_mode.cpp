#include "gui/sim/demo_mode.h"

#include "gui/app/preview_controller.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <filesystem>

#include "core/app/session.h"
#include "core/link/wall_frames.h"
#include "gui/app/main_window.h"
#include "gui/sim/virtual_wall_window.h"
#include "gui/sim/wall_placement.h"
#include "core/settings/port_settings.h"
#include "core/settings/settings_file.h"
#include "gui/link/port_ui.h"
#include "gui/tools/access_control.h"
#include "io/port_bank.h"
#include "io/port_opening.h"
#include "io/app_context.h"
#include "io/demo_wall.h"
#include "io/script_runner.h"
#include "io/wall_service.h"

namespace wall {

namespace {

constexpr std::uint8_t kPower = 0x10;
constexpr std::uint8_t kInput = 0x30;

}  // namespace

bool autoDemoWanted(SettingsFile& file) {
  // Only a file that names no wall port at all starts the demo: a named
  // port that cannot be opened gets the normal message and port dialog.
  return !namesWallPort(file);
}

DemoMode* openPortsOfferingDemo(Session& session, MainWindow& window) {
  bool chosen = false;
  openConfiguredPorts(window.ports(), session, portOpeningUi(&window, [&chosen] { chosen = true; }));
  window.refreshStatus();
  if (!chosen) return nullptr;
  auto* demo = new DemoMode(session, window);
  window.openPorts();
  return demo;
}

DemoMode::DemoMode(Session& session, MainWindow& window)
    : QObject(&window), session_(session), window_(window) {
  bench_ = &window.app().wall().startDemo();
  wall_ = new VirtualWallWindow(session, *bench_, &window);
  // Narrower than it would like where a 1366-pixel screen leaves it less
  // room beside the main window.
  wall_->setMinimumWidth(std::min(wall_->minimumWidth(), 480));
  // The preview's marks over the simulated wall too, as on the grid.
  if (PreviewController* preview = window.preview()) {
    connect(preview, &PreviewController::marksChanged, wall_, &VirtualWallWindow::setPreviewMarks);
  }
  status_ = new QLabel(&window);
  status_->setObjectName("demoStatus");
  status_->setStyleSheet(QStringLiteral("QLabel { color: white; background: #b06a10; padding: 1px 8px; }"));
  window.statusBar()->addPermanentWidget(status_);
  // A newcomer can try every dialog: every page and menu is open, as after
  // the logins of levels 1 and 20.
  window.accessControl()->openEverything();
  access_ = new QLabel(&window);
  access_->setObjectName("demoAccess");
  access_->setStyleSheet(QStringLiteral("QLabel { color: white; background: #2e7d32; padding: 1px 8px; }"));
  window.statusBar()->addPermanentWidget(access_);
  window.installEventFilter(this);
  // Closed, the virtual wall comes back from the tools menu.
  if (QMenu* tools = window.menu("N20")) {
    wallEntry_ = new QAction(&window);
    wallEntry_->setObjectName("virtualWallEntry");
    tools->addAction(wallEntry_);
    connect(wallEntry_, &QAction::triggered, this, &DemoMode::showWall);
  }
  // A newcomer tries everything in demo mode: "保存模式" without the login.
  if (QAction* n28 = window.menuEntry("N28")) n28->setEnabled(true);
  retitle();
}

void DemoMode::retitle() {
  window_.setTitleSuffix(tr(" — 演示模式（模拟显示墙）"));
  // Short: the status bar's own panels keep their room.
  status_->setText(tr("演示模式：模拟显示墙"));
  status_->setToolTip(tr("演示模式：没有串口，命令发往模拟显示墙"));
  access_->setText(tr("全部功能已开放"));
  access_->setToolTip(tr("演示模式：所有页面和菜单不需登录即可使用"));
  if (wallEntry_) wallEntry_->setText(tr("虚拟显示墙"));
  if (dock_) dock_->setWindowTitle(tr("虚拟显示墙"));
}

bool DemoMode::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::LanguageChange) retitle();
  // The main window grew (its English status bar needs more room) or was
  // moved: the wall steps aside again rather than lie over it.
  if (watched == &window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    QTimer::singleShot(0, this, [this] {
      if (!dock_ && wall_->isVisible() && wall_->frameGeometry().intersects(window_.frameGeometry())) {
        placeBesideMainWindow();
        if (dock_) dock_->show();
        wall_->show();
      }
    });
  }
  return false;
}

void DemoMode::show() {
  placeBesideMainWindow();
  // Docked on a screen too small for both windows: the dock shows it.
  if (dock_) dock_->show();
  wall_->show();
}

void DemoMode::placeBesideMainWindow() {
  if (dock_) return;  // docked once for want of room, it stays so
  const QScreen* screen = window_.screen();
  if (!screen) return;
  // The frames: the window manager's borders around both windows alike.
  const QRect mainFrame = window_.frameGeometry();
  const QSize border = mainFrame.size() - window_.size();
  // The main window's smallest: its status bar keeps every panel's text whole.
  QSize mainMinimum = window_.minimumSizeHint().expandedTo(window_.minimumSize());
  mainMinimum.setWidth(std::max(mainMinimum.width(), window_.statusBar()->minimumSizeHint().width()));
  const WallPlacement p = placeVirtualWall({screen->availableGeometry(), mainFrame, mainMinimum + border,
                                            wall_->size() + border, wall_->minimumSize() + border});
  if (p.docked) {
    dock_ = new QDockWidget(&window_);
    dock_->setObjectName("virtualWallDock");
    dock_->setWindowTitle(tr("虚拟显示墙"));
    wall_->setWindowFlag(Qt::Window, false);
    dock_->setWidget(wall_);
    window_.addDockWidget(Qt::RightDockWidgetArea, dock_);
    return;
  }
  if (p.main != mainFrame) {
    window_.move(p.main.topLeft());
    window_.resize(p.main.size() - border);
  }
  wall_->move(p.wall.topLeft());
  wall_->resize(p.wall.size() - border);
}

void DemoMode::showWall() {
  if (!wall_->isVisible()) placeBesideMainWindow();
  if (dock_) dock_->show();
  wall_->show();
  wall_->raise();
}

void DemoMode::playTour() {
  const SessionValues& v = session_.values();
  const int rows = session_.rows();
  const int columns = session_.columns();
  auto frames = [&](Selection s) { return WallFrames(v.cmdForm, s); };
  Script tour;
  tour.send(kWallDevice, frames(Selection::unit(0, 0)).buttonIncDecAll(kPower, 1));
  // Row by row: VGA, HDMI, AV, DVI ... with their wall input codes.
  const std::pair<int, std::uint8_t> sources[] = {{0, 0x0C}, {11, 0x0F}, {2, 0x00}, {10, 0x0E}};
  for (int r = 0; r < rows; ++r) {
    const auto& [source, code] = sources[static_cast<std::size_t>(r % 4)];
    tour.send(kWallDevice, frames(Selection{r, 0, r, columns - 1}).buttonIncDec(kInput, code));
    for (int c = 0; c < columns; ++c) session_.setUnitSource(r, c, source);
  }
  // The VGA matrix feeds the first row from inputs 1, 2, 3 ...: FF frames on
  // the wall port, as a matrix without a port of its own gets them.
  for (int c = 0; c < columns; ++c) {
    const int out = c + 1;
    tour.send(kWallDevice, Bytes{0xFF, 0x01, 0x03, static_cast<std::uint8_t>(c % 4 + 1), static_cast<std::uint8_t>(out), 0xAA});
  }
  // A picture-in-picture window at the bottom right of the lower block.
  if (rows >= 2 && columns >= 2) {
    const Selection block{rows - 2, columns - 2, rows - 1, columns - 1};
    tour.send(kWallDevice, frames(block).buttonWrite(0x63, 3 * 16 + 5));
    tour.send(kWallDevice, frames(block).buttonWrite(0x61, 0x0C));
  }
  window_.runner().submit(std::move(tour), ScriptKind::Sequence);
}

}  // namespace wall
