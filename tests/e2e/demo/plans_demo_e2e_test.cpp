// Plans in demo mode: the operator saves a plan from the plan list's menu,
// the units' sources change, a double click on the plan brings the saved
// layout back on the simulated wall.

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/app/session.h"
#include "core/link/wall_frames.h"
#include "core/settings/settings_file.h"
#include "gui/app/main_window.h"
#include "io/app_context.h"
#include "gui/sim/demo_mode.h"
#include "io/demo_wall.h"
#include "io/port_bank.h"
#include "sim/sim_system.h"

namespace wall::test {
namespace {

// Builds the desktop program in demo mode over a fresh 2 × 2 settings file and checks a plan round
// trip: the simulated wall is set to one source, the plan is saved, the source is changed, and a
// double click on the plan brings the first source back.
TEST(DemoPlans, ASavedPlanComesBackOnTheSimulatedWall) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString ini = dir.filePath("Setting.ini");
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[SETTING]\r\nRow=2\r\nCol=2\r\nMatrixToScreenTime=5\r\n[Matrix]\r\nMatrix_Use=0\r\n");
  f.close();
  SettingsFile file(ini.toStdString());
  Session session(file, dir.path().toStdString());
  session.load();
  AppContext app(file, session);
  MainWindow window(app, QStringLiteral("wallcontrol"));
  // The demo mode is made before openPorts, in the same order the other demo tests use, where the
  // wall port then opens on the simulation.
  auto* demo = new DemoMode(session, window);
  window.openPorts();
  window.show();
  demo->show();

  // Each call asks the simulation again through inspect, so qWaitFor polls the current source of
  // unit 1:1, the bottom right of this 2 × 2 wall.
  const auto inputCode = [&] {
    return demo->bench().inspect([](const sim::SimSystem& s) { return s.wall().unit(1, 1).inputCode; });
  };
  SerialPort& port = window.ports().port(kWallDevice);
  // Rows and columns 0 to 1 cover all four units of the 2 × 2 wall.
  const WallFrames all(0, Selection{0, 0, 1, 1});
  const Bytes toVga = all.buttonIncDec(0x30, 0x0C);
  ASSERT_EQ(port.writePackage(toVga), toVga.size());
  // The save waits for the simulated unit to hold 0x0C, so the plan stores that source and not the
  // one before it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return inputCode() == 0x0C; }, 5000));

  auto* list = window.findChild<QListWidget*>("ListBox1");
  // List rows count from zero: row 4 is plan 5 on the simulated wall (savedModes().count(5)), but
  // the session marks it as saved(4).
  list->setCurrentRow(4);
  auto* save = window.findChild<QAction*>("N28");
  ASSERT_TRUE(save->isEnabled());
  save->trigger();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return demo->bench().inspect([](const sim::SimSystem& s) { return s.wall().savedModes().count(5) == 1; }); },
      5000));
  // The program marks the plan saved once its save went out in full.
  ASSERT_TRUE(QTest::qWaitFor([&] { return session.plans().saved(4); }, 5000));

  // A different source goes out before the recall, so the check at the end can only pass if the
  // recall really restored 0x0C.
  const Bytes toAv = all.buttonIncDec(0x30, 0x00);
  ASSERT_EQ(port.writePackage(toAv), toAv.size());
  ASSERT_TRUE(QTest::qWaitFor([&] { return inputCode() == 0x00; }, 5000));

  const QRect rect = list->visualItemRect(list->item(4));
  // The single click makes row 4 current, and the double click that follows recalls it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return inputCode() == 0x0C; }, 5000));
  // The wall's last recalled mode is 5, the plan behind row 4.
  EXPECT_EQ(demo->bench().inspect([](const sim::SimSystem& s) { return s.wall().lastRecalledMode(); }), 5);
}

// A real processor keeps its sources, windows and saved modes while the
// program restarts: so does the simulated one, in both programs, so that the
// grid, the virtual wall and plan recall agree after a restart.
TEST(DemoPlans, TheSimulatedProcessorKeepsItsStateOverARestart) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString ini = dir.filePath("Setting.ini");
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[SETTING]\r\nRow=2\r\nCol=2\r\nMatrixToScreenTime=5\r\n[Matrix]\r\nMatrix_Use=0\r\n");
  f.close();
  const WallFrames all(0, Selection{0, 0, 1, 1});
  // Filled inside the scope below while the first program is alive, then compared with what the
  // second program starts from.
  sim::SimSystem::Memory before;
  {
    // Everything in this scope is destroyed at its closing brace, which stands for the program
    // quitting; the same settings file and directory are read again afterwards.
    SettingsFile file(ini.toStdString());
    Session session(file, dir.path().toStdString());
    session.load();
    AppContext app(file, session);
    MainWindow window(app, QStringLiteral("wallcontrol"));
    auto* demo = new DemoMode(session, window);
    window.openPorts();
    window.show();
    EXPECT_FALSE(demo->bench().restored()) << "a first demo starts fresh";
    SerialPort& port = window.ports().port(kWallDevice);
    // The three frames are written back to back with no wait between them; the wait below checks
    // their effects together: power on unit 1:1, one open window, and saved mode 5.
    for (const Bytes& b : {all.buttonIncDecAll(0x10, 1), all.buttonIncDec(0x30, 0x0C), all.buttonWrite(0x63, 0x35)}) {
      ASSERT_EQ(port.writePackage(b), b.size());
    }
    auto* list = window.findChild<QListWidget*>("ListBox1");
    list->setCurrentRow(4);
    window.findChild<QAction*>("N28")->trigger();  // 保存模式: plan 5
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return demo->bench().inspect([](const sim::SimSystem& s) {
            return s.wall().savedModes().count(5) == 1 && s.wall().windows().size() == 1 && s.wall().unit(1, 1).power;
          });
        },
        10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.plans().saved(4); }, 5000));
    // The snapshot is taken only after the session has marked the plan saved, so it includes the
    // saved mode.
    before = demo->bench().inspect([](const sim::SimSystem& s) { return s.memory(); });
    window.close();
  }

  SettingsFile file(ini.toStdString());
  Session session(file, dir.path().toStdString());
  session.load();
  AppContext app(file, session);
  MainWindow window(app, QStringLiteral("wallcontrol"));
  auto* demo = new DemoMode(session, window);
  window.openPorts();
  window.show();
  // A second program on the same directory finds the state of the first, and its simulator memory
  // equals the snapshot.
  EXPECT_TRUE(demo->bench().restored());
  EXPECT_EQ(demo->bench().inspect([](const sim::SimSystem& s) { return s.memory(); }), before);

  // Plan 5 is recalled, not refused as never saved.
  SerialPort& port = window.ports().port(kWallDevice);
  // The source is changed before the recall, so seeing 0x0C again at the end depends on saved mode
  // 5 having survived the restart.
  const Bytes toAv = all.buttonIncDec(0x30, 0x00);
  ASSERT_EQ(port.writePackage(toAv), toAv.size());
  auto* list = window.findChild<QListWidget*>("ListBox1");
  const QRect rect = list->visualItemRect(list->item(4));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return demo->bench().inspect([](const sim::SimSystem& s) { return s.wall().lastRecalledMode(); }) == 5; },
      10000));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return demo->bench().inspect([](const sim::SimSystem& s) { return s.wall().unit(1, 1).inputCode; }) == 0x0C; },
      10000));
}

}  // namespace
}  // namespace wall::test
