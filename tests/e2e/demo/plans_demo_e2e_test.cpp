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
#include "gui/sim/sim_bench.h"
#include "io/port_bank.h"

namespace wall::test {
namespace {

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
  auto* demo = new DemoMode(session, window);
  window.openPorts();
  window.show();
  demo->show();

  const auto inputCode = [&] {
    return demo->bench().inspect([](const sim::SimSystem& s) { return s.wall().unit(1, 1).inputCode; });
  };
  SerialPort& port = window.ports().port(kWallDevice);
  const WallFrames all(0, Selection{0, 0, 1, 1});
  const Bytes toVga = all.buttonIncDec(0x30, 0x0C);
  ASSERT_EQ(port.writePackage(toVga), toVga.size());
  ASSERT_TRUE(QTest::qWaitFor([&] { return inputCode() == 0x0C; }, 5000));

  auto* list = window.findChild<QListWidget*>("ListBox1");
  list->setCurrentRow(4);
  auto* save = window.findChild<QAction*>("N28");
  ASSERT_TRUE(save->isEnabled());
  save->trigger();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return demo->bench().inspect([](const sim::SimSystem& s) { return s.wall().savedModes().count(5) == 1; }); },
      5000));

  const Bytes toAv = all.buttonIncDec(0x30, 0x00);
  ASSERT_EQ(port.writePackage(toAv), toAv.size());
  ASSERT_TRUE(QTest::qWaitFor([&] { return inputCode() == 0x00; }, 5000));

  const QRect rect = list->visualItemRect(list->item(4));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return inputCode() == 0x0C; }, 5000));
  EXPECT_EQ(demo->bench().inspect([](const sim::SimSystem& s) { return s.wall().lastRecalledMode(); }), 5);
}

}  // namespace
}  // namespace wall::test
