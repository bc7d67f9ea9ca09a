// Alarms on the desktop, offscreen against the simulated wall: a raised
// alarm outlines the units it covers and puts up a banner with its name and
// "清除报警"; the banner's button clears it and the wall gets its picture
// back; the "报警" menu raises and clears each defined alarm, in demo mode too.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "core/app/session.h"
#include "gui/app/wall_grid.h"
#include "gui/schedule/alarm_controller.h"
#include "gui_fixture.h"
#include "gui_tests.h"
#include "io/wall_service.h"

namespace wall::test {

namespace {

// A 2 × 3 wall of the Bramble board showing VGA above and AV below; alarm
// Fire puts HDMI on the left block.
const char* const kAlarmWall =
    "[SETTING]\nRow=2\nCol=3\n[System]\nBoardSel=1\n"
    "[Unit1]\nSource0=0\nSource1=0\nSource2=0\nSource3=2\nSource4=2\nSource5=2\n"
    "[Alarm1]\nName=Fire\nPriority=1\nSource=HDMI\nUnits=1,1,2,2\nHold=0\n"
    "[Alarm2]\nName=Door\nPriority=5\nSource=AV\nUnits=1,3\nHold=0\n";

bool outlined(MainWindow& w, int row, int column) {
  WallGridModel* m = w.grid()->wallModel();
  return m->data(m->index(row, column), WallGridModel::kAlarmRole).toBool();
}

}  // namespace

void AlarmsTest::raisedAlarmOutlinesItsUnitsAndTheBannerClearsIt() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), kAlarmWall);
  Program p(dir.file("Setting.ini"));  // no wall port named: the demo wall
  MainWindow& w = *p.window;
  auto* banner = child<QFrame>(&w, "alarmBanner");
  QVERIFY(!banner->isVisible());
  const std::vector<int> before = p.session->units().sources();

  w.alarms()->raise(1);
  QVERIFY(waitFor([&] { return banner->isVisible(); }, 10000));
  QVERIFY(child<QLabel>(banner, "alarmName")->text().contains("Fire"));
  auto* clear = child<QPushButton>(banner, "alarmClear");
  QCOMPARE(clear->text(), QString::fromUtf8("清除报警"));
  QVERIFY(outlined(w, 0, 0));
  QVERIFY(outlined(w, 1, 1));
  QVERIFY(!outlined(w, 0, 2));
  QCOMPARE(p.session->units().source(0, 0), 11);  // HDMI went out
  // Across the grid's foot, over the grid where the operator looks.
  QCOMPARE(banner->geometry().bottom(), w.grid()->geometry().bottom());
  QCOMPARE(banner->width(), w.grid()->width());

  // In English the same banner says "Clear alarm".
  w.setLanguage(1);
  QCOMPARE(clear->text(), QStringLiteral("Clear alarm"));
  QVERIFY(child<QLabel>(banner, "alarmName")->text().startsWith("Alarm"));
  if (const QByteArray shot = qgetenv("WALL_ALARM_SCREENSHOT"); !shot.isEmpty()) {
    QVERIFY(w.grab().save(QString::fromLocal8Bit(shot)));
  }
  w.setLanguage(0);

  QTest::mouseClick(clear, Qt::LeftButton);
  QVERIFY(waitFor([&] { return !banner->isVisible(); }, 10000));
  QVERIFY(!outlined(w, 0, 0));
  QVERIFY(waitFor([&] { return p.session->units().sources() == before; }, 10000));
  QVERIFY(p.app->wall().alarms().empty());
}

void AlarmsTest::theMenuRaisesAndClearsEachDefinedAlarm() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), kAlarmWall);
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  auto* menu = child<QMenu>(&w, "alarmMenu");
  QVERIFY(menu->menuAction()->isEnabled());
  auto* fire = child<QAction>(menu, "alarm1");
  auto* door = child<QAction>(menu, "alarm2");
  QVERIFY(fire->isEnabled() && door->isEnabled());
  QCOMPARE(fire->text(), QStringLiteral("Fire"));

  door->trigger();
  QVERIFY(waitFor([&] { return p.app->wall().alarms().top() && p.app->wall().alarms().top()->shown; }, 10000));
  QVERIFY(outlined(w, 0, 2));
  // The more urgent one goes up over it; the banner names it and counts the other.
  fire->trigger();
  QVERIFY(waitFor([&] { return child<QLabel>(&w, "alarmName")->text().contains("Fire"); }, 10000));
  QVERIFY(outlined(w, 0, 0));
  QVERIFY(!outlined(w, 0, 2));
  QVERIFY(fire->isChecked() && door->isChecked());
  // Unchecking clears.
  fire->trigger();
  QVERIFY(waitFor([&] { return child<QLabel>(&w, "alarmName")->text().contains("Door"); }, 10000));
  door->trigger();
  QVERIFY(waitFor([&] { return p.app->wall().alarms().empty(); }, 10000));
  QVERIFY(waitFor([&] { return !child<QFrame>(&w, "alarmBanner")->isVisible(); }));
}

}  // namespace wall::test
