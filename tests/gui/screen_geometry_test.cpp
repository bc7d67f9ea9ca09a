// The demo's virtual wall on real screen sizes: the placement rule over a
// table of screens and main-window positions, and the running windows on
// the screen this run has (ctest runs this class on the offscreen default
// screen and on configured 1366 × 768 and 1920 × 1080 screens).

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "core/link/read_back.h"
#include "gui/sim/demo_mode.h"
#include "gui/sim/virtual_wall_window.h"
#include "gui/sim/wall_placement.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

namespace {

QString text(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

void ScreenGeometryTest::placementKeepsBothWindowsWholeAndApart() {
  const QSize mainSize(856 + 2, 611 + 30);
  const QSize mainMinimum(700, 500);
  const QSize wall(780 + 2, 600 + 30);
  const QSize wallMinimum(560 + 2, 360 + 30);
  struct Case {
    QRect screen;
    QPoint main;  // where the main window stands
    bool docked;
  } cases[] = {
      {{0, 0, 1920, 1040}, {532, 200}, false},   // centred by the window manager
      {{0, 0, 1920, 1040}, {0, 0}, false},
      {{0, 0, 1920, 1040}, {1062, 0}, false},    // at the right edge: the wall on its left
      {{0, 0, 1366, 740}, {255, 60}, false},     // centred: moved and narrowed
      {{0, 0, 1366, 740}, {0, 0}, false},
      {{0, 24, 1366, 744}, {500, 30}, false},    // a panel at the top
      {{1920, 0, 1366, 740}, {2100, 0}, false},  // the second of two screens
      {{0, 0, 1024, 740}, {80, 0}, true},        // too small for both side by side
      {{0, 0, 800, 600}, {0, 0}, true},
  };
  for (const Case& c : cases) {
    const QRect main(c.main, mainSize);
    const WallPlacement p = placeVirtualWall({c.screen, main, mainMinimum, wall, wallMinimum});
    const QString what = text(c.screen) + " main at " + text(main);
    QVERIFY2(p.docked == c.docked, qPrintable(what + (p.docked ? ": docked" : ": not docked")));
    if (p.docked) continue;
    QVERIFY2(c.screen.contains(p.wall), qPrintable(what + ": the wall " + text(p.wall) + " leaves the screen"));
    QVERIFY2(!p.wall.intersects(p.main), qPrintable(what + ": the wall " + text(p.wall) + " covers the main window"));
    QVERIFY2(p.wall.width() >= wallMinimum.width() && p.wall.height() >= wallMinimum.height(), qPrintable(what));
    QVERIFY2(p.main.width() >= mainMinimum.width() && p.main.height() == main.height(), qPrintable(what));
    // The main window moves only when it must, and stays on its screen.
    if (c.screen.contains(main) && p.main != main) {
      QVERIFY2(c.screen.contains(p.main), qPrintable(what + ": the main window " + text(p.main)));
    }
    // Where both fit at their sizes, the main window keeps its size.
    if (c.screen.width() >= mainSize.width() + 12 + wall.width()) QCOMPARE(p.main.size(), main.size());
  }
}

void ScreenGeometryTest::virtualWallBesideOnThisScreen() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nRow=3\nCol=4\n");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  auto* demo = new DemoMode(*p.session, w);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  demo->show();
  QWidget* wall = demo->wallWindow();
  QVERIFY(waitFor([&] { return wall->isVisible(); }));
  const QRect screen = w.screen()->availableGeometry();
  const QString what = QStringLiteral("screen ") + text(screen) + " main " + text(w.frameGeometry());
  if (auto* dock = w.findChild<QDockWidget*>("virtualWallDock")) {
    // No room beside: docked in the main window, inside it.
    QVERIFY2(screen.width() < 1366, qPrintable(what + ": docked although the screen has room"));
    QCOMPARE(wall->parentWidget(), dock);
    QVERIFY(w.rect().contains(QRect(dock->mapTo(&w, QPoint(0, 0)), dock->size())));
  } else {
    QVERIFY(wall->isWindow());
    QVERIFY2(!wall->frameGeometry().intersects(w.frameGeometry()),
             qPrintable(what + ": the wall " + text(wall->frameGeometry()) + " covers the main window"));
    QVERIFY2(screen.contains(wall->frameGeometry()),
             qPrintable(what + ": the wall " + text(wall->frameGeometry()) + " leaves the screen"));
    QVERIFY2(screen.contains(w.frameGeometry()), qPrintable(what));
  }
  // Its "发送" is on the screen (docked: in the main window) and usable.
  auto* send = child<QWidget>(wall, "sendRecallNotice");
  QVERIFY(send->isVisible());
  const QRect sendOnScreen(send->mapToGlobal(QPoint(0, 0)), send->size());
  const QRect room = wall->isWindow() ? screen : QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
  QVERIFY2(room.contains(sendOnScreen), qPrintable(what + ": 发送 at " + text(sendOnScreen)));
  // For a look: the whole screen in both languages, when asked for.
  if (const QString shots = qEnvironmentVariable("WALL_SCREEN_SHOTS"); !shots.isEmpty()) {
    for (int language : {0, 1}) {
      w.setLanguage(language);
      QCoreApplication::processEvents();
      const QString name = QStringLiteral("%1/screen-%2x%3-%4.png")
                               .arg(shots)
                               .arg(screen.width())
                               .arg(screen.height())
                               .arg(language == 0 ? "zh" : "en");
      QVERIFY(w.screen()->grabWindow(0).save(name));
    }
    w.setLanguage(0);
  }
  // In English the main window is wider (its status bar): the wall steps
  // aside again.
  w.setLanguage(1);
  QVERIFY(waitFor([&] { return !wall->isWindow() || !wall->frameGeometry().intersects(w.frameGeometry()); }));
  QVERIFY2(!wall->isWindow() || screen.contains(wall->frameGeometry()),
           qPrintable(what + ": in English the wall " + text(wall->frameGeometry()) + " leaves the screen"));
  w.setLanguage(0);
  // Closed and brought back from the tools menu: visible again, as placed.
  wall->close();
  child<QAction>(&w, "virtualWallEntry")->trigger();
  QVERIFY(waitFor([&] { return wall->isVisible(); }));
  if (wall->isWindow()) QVERIFY(!wall->frameGeometry().intersects(w.frameGeometry()));
}

// At the window's default width, in both languages and in demo mode, every
// status-bar panel shows its whole text, side by side, inside the bar.
void ScreenGeometryTest::statusBarPanelsShowTheirWholeTexts() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nbReadEn=1\n");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  new DemoMode(*p.session, w);
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  for (int language : {1, 0}) {
    w.setLanguage(language);
    // What a failed read-back shows there.
    const std::string failed = readStatusText(ReadState::Failure, language);
    w.readStatusLabel()->setText(QString::fromStdString(failed));
    w.tick();
    QStatusBar* bar = w.statusBar();
    // The bar lays itself out after the texts changed: the clock, the last
    // panel, has its room once it is done (or the checks below say why not).
    waitFor([&] {
      for (int i : {2, 3, 5}) {
        auto* panel = child<QLabel>(&w, qPrintable(QStringLiteral("StatusPanel%1").arg(i)));
        if (panel->width() < panel->QLabel::sizeHint().width()) return false;
      }
      return true;
    });
    QRect previous;
    // The port state, the read state and the clock (panel 0, the port's
    // name, is elided to its panel by design; 4 stretches, empty).
    for (int i : {2, 3, 5}) {
      auto* panel = child<QLabel>(&w, qPrintable(QStringLiteral("StatusPanel%1").arg(i)));
      const QString what = QStringLiteral("language %1 panel %2 \"%3\"").arg(language).arg(i).arg(panel->text());
      QVERIFY2(!panel->text().isEmpty(), qPrintable(what));
      // The text's room as Qt's label measures it (its size hint).
      const int needed = static_cast<QLabel*>(panel)->QLabel::sizeHint().width();
      QVERIFY2(panel->width() >= needed,
               qPrintable(what + QStringLiteral(" is %1 px wide, needs %2 (window %3, its least %4, bar %5)")
                                     .arg(panel->width())
                                     .arg(needed)
                                     .arg(w.width())
                                     .arg(w.minimumWidth())
                                     .arg(bar->width())));
      const QRect onBar(panel->mapTo(bar, QPoint(0, 0)), panel->size());
      QVERIFY2(bar->rect().contains(onBar), qPrintable(what + " leaves the bar at " + text(onBar)));
      QVERIFY2(!onBar.intersects(previous), qPrintable(what + " overlaps the panel before it"));
      previous = onBar;
    }
    for (const char* name : {"demoStatus", "demoAccess"}) {
      auto* label = child<QLabel>(&w, name);
      const QRect onBar(label->mapTo(bar, QPoint(0, 0)), label->size());
      QVERIFY2(bar->rect().contains(onBar), name);
      QVERIFY2(!onBar.intersects(previous), name);
      QVERIFY2(label->width() >= label->sizeHint().width(), name);
    }
  }
}

}  // namespace wall::test
