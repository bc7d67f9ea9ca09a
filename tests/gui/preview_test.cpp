// "预览": the operator's switches, windows, plan recalls and power go to a
// preview instead of the wall; nothing reaches the wall port until "执行",
// which then sends exactly what the same clicks one by one send (read at the
// far end of a pseudo-terminal). A cancelled take applies only what went
// out and says so. In demo mode the preview is there in both languages;
// with WALL_GRAB_DIR set the window is grabbed to PNG.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "core/app/preview_wall.h"
#include "core/app/session.h"
#include "gui/app/preview_controller.h"
#include "gui/app/wall_grid.h"
#include "gui/matrix/input_control_dialog.h"
#include "gui/matrix/matrix_dialogs.h"
#include "gui/sim/demo_mode.h"
#include "gui/sim/virtual_wall_window.h"
#include "gui_fixture.h"
#include "gui_tests.h"
#include "io/script_runner.h"
#include "io/take_runner.h"

namespace wall::test {

namespace {

// A 2 x 2 wall on the pseudo-terminal, plan 2 saved.
QString previewSettings(const Pty& pty, const QString& more = {}) {
  return wallPortOn(pty) + "[SETTING]\nRow=2\nCol=2\nCmdForm=0\n" + more + "[Wall]\nWall_Mode1_En=1\n";
}

// The operator's four kinds of request, at the desktop's own controls. In
// the preview each is prepared (the count goes up), else it is sent and
// the runner is let finish before the next.
void operate(Program& p) {
  MainWindow& w = *p.window;
  PreviewController* preview = w.preview();
  const bool staging = preview->active();
  auto settle = [&](int staged) {
    if (staging) {
      QVERIFY(waitFor([&] { return preview->stagedCount() == staged; }));
    } else {
      QVERIFY(p.app->runner().waitUntilIdle(std::chrono::seconds(10)));
    }
  };
  // A switch of the top row.
  p.session->setSelection(Selection{0, 0, 0, 1});
  child<QAction>(&w, "N16")->trigger();
  auto* form14 = w.matrixDialogs()->inputControl();
  QVERIFY(form14->isVisible());
  pick(child<QComboBox>(form14, "ComboBox18"), 2);
  child<QPushButton>(form14, "Button1")->click();
  settle(1);
  // A window on the bottom right unit.
  p.session->setSelection(Selection{1, 1, 1, 1});
  pick(child<QComboBox>(&w, "suiComboBox3"), 1);
  child<QPushButton>(&w, "suiButton2")->click();
  settle(2);
  // Plan 2, from the plan list.
  auto* plans = child<QListWidget>(&w, "ListBox1");
  emit plans->itemDoubleClicked(plans->item(1));
  settle(3);
  // Power on the left column.
  p.session->setSelection(Selection{0, 0, 1, 0});
  child<QAction>(&w, "N30")->trigger();
  settle(4);
}

std::vector<int> sourcesOf(const Session& s) { return s.units().sources(); }

}  // namespace

void PreviewTest::previewSendsNothingThenTakeSendsWhatOneByOneSend() {
  // One by one: what the wall port gets.
  QByteArray expected;
  std::vector<int> expectedSources;
  {
    TempDir dir;
    Pty pty;
    writeFile(dir.file("Setting.ini"), previewSettings(pty));
    Program p(dir.file("Setting.ini"));
    pty.readFor(50);
    operate(p);
    expected = pty.readFor(300);
    expectedSources = sourcesOf(*p.session);
  }
  QVERIFY(!expected.isEmpty());

  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), previewSettings(pty));
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  const std::vector<int> before = sourcesOf(*p.session);
  PreviewController* preview = p.window->preview();
  // The menu "预览" and its switch, usable without a login.
  auto* toggle = child<QAction>(p.window.get(), "previewSwitch");
  QVERIFY(p.window->menuBar()->actions().contains(child<QMenu>(p.window.get(), "previewMenu")->menuAction()));
  QVERIFY(toggle->isVisible());
  QVERIFY(toggle->isEnabled());
  QVERIFY(!child<QWidget>(p.window.get(), "previewBar")->isVisible());
  toggle->trigger();
  QVERIFY(preview->active());
  QVERIFY(child<QWidget>(p.window.get(), "previewBar")->isVisible());
  operate(p);

  // Prepared, not sent: the wall port got nothing, the session is as it was,
  // the grid marks what would change and the line says what the take costs.
  QVERIFY(p.app->runner().waitUntilIdle(std::chrono::seconds(10)));
  QCOMPARE(hex(pty.readFor(100)), QString());
  QVERIFY(sourcesOf(*p.session) == before);
  const ScriptCost cost = preview->preview()->cost();
  QCOMPARE(cost.bytes, static_cast<long long>(expected.size()));
  auto* line = child<QLabel>(p.window.get(), "previewLine");
  QVERIFY2(line->text().contains(QStringLiteral("4 项操作")), qPrintable(line->text()));
  QVERIFY2(line->text().contains(QStringLiteral("%1 帧（%2 字节）").arg(cost.frames).arg(cost.bytes)), qPrintable(line->text()));
  WallGridModel* grid = p.window->grid()->wallModel();
  // The left column's last request is its power; the window's unit is marked.
  QCOMPARE(grid->data(grid->index(0, 0), WallGridModel::kPreviewRole).toString(), QStringLiteral("开机"));
  QVERIFY(grid->data(grid->index(1, 1), WallGridModel::kPreviewRole).isValid());
  auto* take = child<QPushButton>(p.window.get(), "previewTake");
  QVERIFY(take->isVisible() && take->isEnabled());
  QCOMPARE(take->text(), QStringLiteral("执行"));
  grabIfAsked(p.window.get(), QStringLiteral("preview-staged-zh.png"));

  // The take: the same bytes, in the same order; the state follows.
  QSignalSpy taken(preview, &PreviewController::taken);
  take->click();
  QVERIFY(waitFor([&] { return taken.count() == 1; }, 20000));
  QCOMPARE(taken.at(0).at(0).toBool(), true);
  QCOMPARE(hex(pty.readBytes(static_cast<int>(expected.size()), 5000)), hex(expected));
  QCOMPARE(hex(pty.readFor(100)), QString());
  QVERIFY(sourcesOf(*p.session) == expectedSources);
  QVERIFY(!preview->active());
  QVERIFY(!toggle->isChecked());
  QVERIFY(!child<QWidget>(p.window.get(), "previewBar")->isVisible());
  QVERIFY(!grid->data(grid->index(0, 0), WallGridModel::kPreviewRole).isValid());
}

void PreviewTest::aCancelledTakeAppliesOnlyWhatWentOut() {
  TempDir dir;
  Pty pty;
  // Power on unit by unit, 100 ms apart: time to cancel in the middle.
  writeFile(dir.file("Setting.ini"), previewSettings(pty, "PowerDelayTime10Ms=10\n"));
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  PreviewController* preview = p.window->preview();
  preview->setActive(true);
  const std::vector<int> before = sourcesOf(*p.session);
  auto raw = [](const char* units, const char* source) {
    return RawArgs{{"units", RawArg::ofWord(units)}, {"source", RawArg::ofWord(source)}};
  };
  QVERIFY(preview->stage("switch", raw("1,1", "VGA")));
  QVERIFY(preview->stage("power", {{"on", RawArg::ofBoolean(true)}, {"units", RawArg::ofWord("all")}}));
  QVERIFY(preview->stage("switch", raw("2,2", "VGA")));
  // A request the copy refuses is said and not prepared.
  QVERIFY(!preview->stage("plan-recall", {{"plan", RawArg::ofNumber(7)}}));
  QVERIFY(visibleMessageBox(p.window.get(), "previewRefusal") != nullptr);
  QCOMPARE(preview->stagedCount(), 3);

  auto* progress = child<QProgressDialog>(p.window.get(), "takeProgress");
  QSignalSpy taken(preview, &PreviewController::taken);
  // Cancelled once the power-on, the second member, is on its way.
  auto* runner = p.window->findChild<TakeRunner*>();
  QVERIFY(runner);
  connect(runner, &TakeRunner::progress, progress, [progress](int member) {
    // As the operator's click on the dialog's cancel button.
    if (member == 1) QMetaObject::invokeMethod(progress, [progress] { emit progress->canceled(); }, Qt::QueuedConnection);
  });
  child<QPushButton>(p.window.get(), "previewTake")->click();
  QVERIFY(waitFor([&] { return taken.count() == 1; }, 20000));
  QCOMPARE(taken.at(0).at(0).toBool(), false);
  QMessageBox* box = visibleMessageBox(p.window.get(), "takeResult");
  QVERIFY(box);
  QVERIFY2(box->text().contains(QStringLiteral("已发送 1 / 3")), qPrintable(box->text()));
  QVERIFY2(box->text().contains(QStringLiteral("执行已取消")), qPrintable(box->text()));
  // The first switch went out and is the wall's; the last never left.
  const std::vector<int> after = sourcesOf(*p.session);
  QVERIFY(after[0] != before[0]);
  QCOMPARE(after[3], before[3]);
  QVERIFY(!preview->active());
}

void PreviewTest::demoModeShowsThePreviewInBothLanguages() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nRow=3\nCol=4\n");
  Program p(dir.file("Setting.ini"), false);
  new DemoMode(*p.session, *p.window);
  p.window->openPorts();
  auto* virtualWall = child<VirtualWallWindow>(p.window.get(), "virtualWall");
  auto* toggle = child<QAction>(p.window.get(), "previewSwitch");
  QVERIFY(toggle->isVisible() && toggle->isEnabled());
  QCOMPARE(toggle->text(), QStringLiteral("预览"));
  toggle->trigger();
  PreviewController* preview = p.window->preview();
  QVERIFY(preview->stage("switch", {{"units", RawArg::ofWord("1,1,2,2")}, {"source", RawArg::ofWord("HDMI")}}));
  QVERIFY(preview->stage("pip-open", {{"units", RawArg::ofWord("3,4")}, {"size", RawArg::ofNumber(1)},
                                      {"position", RawArg::ofNumber(0)}}));
  QVERIFY(child<QPushButton>(p.window.get(), "previewDiscard")->isVisible());
  WallGridModel* grid = p.window->grid()->wallModel();
  QCOMPARE(grid->data(grid->index(1, 1), WallGridModel::kPreviewRole).toString(), QStringLiteral("→ HDMI"));
  QVERIFY(!grid->data(grid->index(2, 2), WallGridModel::kPreviewRole).isValid());
  // The simulated wall shows the same marks over what it shows now.
  QCOMPARE(virtualWall->previewMarks().value(5), QStringLiteral("→ HDMI"));
  QCOMPARE(virtualWall->previewMarks().size(), 5);
  virtualWall->show();
  grabIfAsked(virtualWall, QStringLiteral("preview-virtual-wall-zh.png"));
  grabIfAsked(p.window.get(), QStringLiteral("preview-zh.png"));
  p.window->setLanguage(1);
  QCOMPARE(toggle->text(), QStringLiteral("Preview"));
  QCOMPARE(child<QPushButton>(p.window.get(), "previewTake")->text(), QStringLiteral("Take"));
  QCOMPARE(child<QPushButton>(p.window.get(), "previewDiscard")->text(), QStringLiteral("Discard"));
  QVERIFY2(child<QLabel>(p.window.get(), "previewLine")->text().contains(QStringLiteral("2 operations")),
           qPrintable(child<QLabel>(p.window.get(), "previewLine")->text()));
  grabIfAsked(p.window.get(), QStringLiteral("preview-en.png"));
  // "放弃": the preview is gone, the wall untouched.
  child<QPushButton>(p.window.get(), "previewDiscard")->click();
  QVERIFY(!preview->active());
  QVERIFY(virtualWall->previewMarks().isEmpty());
  QVERIFY(!grid->data(grid->index(0, 0), WallGridModel::kPreviewRole).isValid());
  p.window->setLanguage(0);
}

}  // namespace wall::test
