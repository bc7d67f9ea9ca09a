// "操作记录": reached from the system menu in demo mode (not greyed out), it
// lists the desktop's own operations with who made them, filters them by
// time, front end and result, and "撤销" puts the simulated wall back as a
// new operation that the list then shows. The window follows the language;
// with WALL_GRAB_DIR set it is grabbed to PNG in both languages.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "gui/app/history_dialog.h"
#include "gui/app/main_window.h"
#include "gui/matrix/input_control_dialog.h"
#include "gui/matrix/matrix_dialogs.h"
#include "gui/sim/demo_mode.h"
#include "gui_fixture.h"
#include "gui_tests.h"
#include "io/app_context.h"
#include "io/demo_wall.h"
#include "io/operation_history.h"

namespace wall::test {

namespace {

// The source a unit of the simulated wall shows.
int simSource(DemoMode& demo, int row, int column) {
  return demo.bench().inspect([&](const sim::SimSystem& s) { return s.view(row, column).sourceCode; });
}

}  // namespace

void HistoryTest::desktopRowsFiltersAndUndo() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nRow=2\nCol=3\n");
  Program p(dir.file("Setting.ini"), false);
  Session& session = *p.session;
  AppContext& app = *p.app;
  MainWindow& window = *p.window;
  auto* demo = new DemoMode(session, window);
  window.openPorts();
  installHistory(window, app);

  // The entry is in the system menu and usable in demo mode.
  auto* entry = child<QAction>(&window, "historyEntry");
  QVERIFY(entry->isVisible());
  QVERIFY(entry->isEnabled());
  QVERIFY(window.menu("N1")->actions().contains(entry));
  QCOMPARE(entry->text(), QStringLiteral("操作记录"));

  // Two switches at the desktop: the whole wall, then two units.
  auto switchTo = [&](const Selection& units, int sourceIndex) {
    session.setSelection(units);
    child<QAction>(&window, "N16")->trigger();
    auto* form14 = window.matrixDialogs()->inputControl();
    QVERIFY(form14->isVisible());
    pick(child<QComboBox>(form14, "ComboBox18"), sourceIndex);
    QSignalSpy done(window.matrixDialogs(), &MatrixDialogs::switchFinished);
    child<QPushButton>(form14, "Button1")->click();
    QVERIFY(waitFor([&] { return done.count() == 1; }, 10000));
  };
  switchTo(Selection{0, 0, 1, 2}, 1);
  const int first = session.units().source(0, 0);
  QCOMPARE(simSource(*demo, 1, 2), first);
  switchTo(Selection{0, 0, 0, 1}, 2);
  const int second = session.units().source(0, 0);
  QVERIFY(second != first);
  QCOMPARE(simSource(*demo, 0, 1), second);

  entry->trigger();
  auto* dialog = child<HistoryDialog>(&window, "historyDialog");
  QVERIFY(dialog->isVisible());
  QCOMPARE(dialog->windowTitle(), QStringLiteral("操作记录"));
  auto* table = child<QTableWidget>(dialog, "historyTable");
  QVERIFY(waitFor([&] {
    dialog->refresh();
    return table->rowCount() == 2;
  }, 10000));
  QCOMPARE(table->item(1, 3)->text(), QStringLiteral("switch"));
  QCOMPARE(table->item(1, 1)->text(), QStringLiteral("桌面"));
  QCOMPARE(table->item(1, 2)->text(), QStringLiteral("level %1").arg(session.access().level()));
  QCOMPARE(table->item(1, 5)->text(), QStringLiteral("已发送"));
  QVERIFY(table->item(1, 6)->text().toInt() > 0);

  // Filters: no API rows; both rows sent; the last hour holds them.
  auto* frontEnd = child<QComboBox>(dialog, "historyFrontEnd");
  auto* result = child<QComboBox>(dialog, "historyResult");
  auto* period = child<QComboBox>(dialog, "historyPeriod");
  pick(frontEnd, frontEnd->findData(QStringLiteral("api")));
  QCOMPARE(table->rowCount(), 0);
  pick(frontEnd, frontEnd->findData(QStringLiteral("desktop")));
  QCOMPARE(table->rowCount(), 2);
  pick(result, result->findData(QStringLiteral("refused")));
  QCOMPARE(table->rowCount(), 0);
  pick(result, result->findData(QStringLiteral("sent")));
  QCOMPARE(table->rowCount(), 2);
  pick(period, 1);
  QCOMPARE(table->rowCount(), 2);
  grabIfAsked(dialog, QStringLiteral("history-zh.png"));

  // Undo the second switch: the wall shows the first one's source again.
  auto* undo = child<QPushButton>(dialog, "historyUndo");
  QVERIFY(!undo->isEnabled());
  table->selectRow(1);
  QVERIFY(undo->isEnabled());
  QCOMPARE(undo->text(), QStringLiteral("撤销"));
  undo->click();
  QVERIFY(waitFor([&] { return session.units().source(0, 1) == first; }, 10000));
  QVERIFY(waitFor([&] { return simSource(*demo, 0, 1) == first; }, 10000));
  QCOMPARE(simSource(*demo, 0, 0), first);
  QVERIFY(waitFor([&] { return table->rowCount() == 3; }, 10000));
  QCOMPARE(table->item(2, 3)->text(), QStringLiteral("history-undo"));
  QVERIFY(table->item(2, 4)->text().contains(QStringLiteral("撤销 #")));
  QVERIFY(child<QLabel>(dialog, "historyState")->text().contains(QStringLiteral("已撤销")));

  // English: the window, its filters and its button.
  window.setLanguage(1);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("History"));
  QCOMPARE(undo->text(), QStringLiteral("Undo"));
  QCOMPARE(entry->text(), QStringLiteral("History"));
  QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Desktop"));
  QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("Operation"));
  table->selectRow(1);
  grabIfAsked(dialog, QStringLiteral("history-en.png"));
  window.setLanguage(0);
}

void HistoryTest::anUnusableDatabaseIsSaidOnceAndTheProgramGoesOn() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nRow=1\nCol=2\n");
  // Not a database.
  writeFile(dir.file("Setting.history.sqlite"), QString(QStringLiteral("not a database ")).repeated(600));
  Program p(dir.file("Setting.ini"), false);
  installHistory(*p.window, *p.app);
  QSignalSpy unusable(&p.app->history(), &OperationHistory::unavailable);
  child<QAction>(p.window.get(), "historyEntry")->trigger();
  auto* dialog = child<HistoryDialog>(p.window.get(), "historyDialog");
  QVERIFY(waitFor([&] { return unusable.count() == 1; }, 10000));
  dialog->refresh();
  QCOMPARE(child<QTableWidget>(dialog, "historyTable")->rowCount(), 0);
  QVERIFY(child<QLabel>(dialog, "historyState")->text().contains(QStringLiteral("不可用")));
  // Operations go on, unrecorded, and nothing more is said.
  // The window's end of the power-on (after the history was told of it) is
  // the event to wait for; a second "unusable" would have come before it.
  QSignalSpy powered(p.window.get(), &MainWindow::powerScriptFinished);
  child<QAction>(p.window.get(), "N30")->trigger();
  QVERIFY(waitFor([&] { return powered.count() == 1; }, 10000));
  QCOMPARE(unusable.count(), 1);
}

}  // namespace wall::test
