// One route for every change, seen in the running program: the grid shows
// the selection commands address, a switch's sources become current once
// its wall command went out, saves go out on the write-behind thread, and a
// saved port choice takes effect at once.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>

#include "core/app/session.h"
#include "gui/app/wall_grid.h"
#include "gui/link/port_dialog.h"
#include "gui/matrix/input_control_dialog.h"
#include "gui/matrix/matrix_dialogs.h"
#include "gui_fixture.h"
#include "gui_tests.h"
#include "io/app_context.h"
#include "io/port_bank.h"
#include "io/script_runner.h"
#include "io/settings_write_behind.h"

namespace wall::test {

namespace {

// The block the grid shows selected, or nothing when no cell is.
std::optional<Selection> shownSelection(WallGrid* grid) {
  const QModelIndexList picked = grid->selectionModel()->selectedIndexes();
  if (picked.isEmpty()) return std::nullopt;
  Selection s{picked.front().row(), picked.front().column(), picked.front().row(), picked.front().column()};
  for (const QModelIndex& i : picked) {
    s.top = std::min(s.top, i.row());
    s.left = std::min(s.left, i.column());
    s.bottom = std::max(s.bottom, i.row());
    s.right = std::max(s.right, i.column());
  }
  if (static_cast<int>(picked.size()) != s.rows() * s.columns()) return std::nullopt;
  return s;
}

// "确 定" of the input-control dialog with the source entry `source`.
void confirmSwitch(Program& p, int source) {
  MatrixDialogs* m = p.window->matrixDialogs();
  m->openInputControl();
  pick(child<QComboBox>(m->inputControl(), "ComboBox18"), source);
  child<QPushButton>(m->inputControl(), "Button1")->click();
}

}  // namespace

void AppLayerTest::gridShowsTheAddressedSelectionAfterSwitchRefreshAndProduct() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nMatrixToScreenTime=0\n");
  Program p(dir.file("Setting.ini"));
  WallGrid* grid = p.window->grid();
  // At start: the unit the first command addresses is shown selected.
  QCOMPARE(shownSelection(grid), std::optional<Selection>(p.session->selection()));

  p.session->setSelection(Selection{0, 0, 1, 1});
  QCOMPARE(shownSelection(grid), std::optional<Selection>(Selection{0, 0, 1, 1}));
  QSignalSpy done(p.window->matrixDialogs(), &MatrixDialogs::switchFinished);
  confirmSwitch(p, 4);  // Fennel "DVI"
  QVERIFY(waitFor([&] { return done.count() == 1; }));
  QCOMPARE(p.session->units().source(1, 1), 10);
  QCOMPARE(shownSelection(grid), std::optional<Selection>(Selection{0, 0, 1, 1}));

  // A product change refills the grid; the selection stays visible.
  p.window->findChild<QAction*>("Dahlia1")->trigger();
  QCOMPARE(shownSelection(grid), std::optional<Selection>(p.session->selection()));
  // Clearing the grid's selection by hand cannot hide what commands address.
  grid->clearSelection();
  QCOMPARE(shownSelection(grid), std::optional<Selection>(p.session->selection()));
}

void AppLayerTest::cancelledOrUnsentSwitchLeavesTheSources() {
  TempDir dir;
  Pty pty;
  // Matrix first, then a long pause before the wall command: time to cancel.
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nMatrixToScreenTime=60000\n"
                                                       "[Matrix]\nDVI_Company=33\n");
  Program p(dir.file("Setting.ini"));
  p.session->setSelection(Selection{0, 0, 0, 1});
  MatrixDialogs* m = p.window->matrixDialogs();
  QSignalSpy done(m, &MatrixDialogs::switchFinished);
  confirmSwitch(p, 5);  // "HDMI"
  QVERIFY(waitFor([&] { return !pty.readFor(20).isEmpty(); }));  // the matrix step went out
  QCOMPARE(p.session->units().source(0, 0), 12);  // not yet: the wall has not been told
  p.window->runner().cancel(m->lastSwitch());
  QVERIFY(waitFor([&] { return done.count() == 1; }));
  QCOMPARE(p.session->units().source(0, 0), 12);
  QVERIFY(!p.file->hasKey("Unit1", "Source0"));
  QVERIFY(!p.window->statusBar()->currentMessage().isEmpty());

  // The wall port is down: the frame is dropped, the units stay as they were.
  p.window->ports().port(kWallDevice).close();
  p.session->setMatrixToScreenTime(0);
  confirmSwitch(p, 5);
  QVERIFY(waitFor([&] { return done.count() == 2; }));
  QCOMPARE(p.session->units().source(0, 1), 12);
  QVERIFY(p.window->statusBar()->currentMessage().contains(QStringLiteral("未打开")));
}

void AppLayerTest::wholeWallSwitchSavesOnTheWriteBehindThread() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nRow=30\nCol=30\nMatrixToScreenTime=0\n");
  Program p(dir.file("Setting.ini"));
  QVERIFY(p.saved());
  const auto savesBefore = p.app->saver().saveCount();
  p.session->setSelection(Selection{0, 0, 29, 29});
  QSignalSpy done(p.window->matrixDialogs(), &MatrixDialogs::switchFinished);
  confirmSwitch(p, 4);
  QVERIFY(waitFor([&] { return done.count() == 1; }));
  QCOMPARE(p.session->units().source(29, 29), 10);
  QVERIFY(p.saved());
  // The 900 sources (and the dialog's choice) went out in a few gathered
  // saves made by the saver's thread, not one save per unit on this one.
  const auto saves = p.app->saver().saveCount() - savesBefore;
  QVERIFY2(saves >= 1 && saves <= 3, qPrintable(QString::number(saves)));
  SettingsFile again(dir.file("Setting.ini").toStdString());
  QCOMPARE(again.readInt("Unit1", "Source899", -1), 10);
}

void AppLayerTest::portDialogSaveRoutesMatrixPacketsAtOnce() {
  TempDir dir;
  Pty wall;
  Pty vga;
  writeFile(dir.file("Setting.ini"),
            wallPortOn(wall) + QStringLiteral("[YbCommDevice3 Com Set]\nPortNo=0\nDevice=%1\n"
                                              "[SETTING]\nMatrixToScreenTime=0\n[Matrix]\nVGA_Company=4\n")
                                   .arg(vga.slavePath()));
  Program p(dir.file("Setting.ini"));
  wall.readFor(30);
  // "VGA矩阵使用独立串口" on, its port number given, saved.
  p.window->ports().port(3).setSettings(withPortNo(p.window->ports().port(3).settings(), 1));
  p.window->openPortDialog();
  PortDialog* d = p.window->portDialog();
  child<QCheckBox>(d, "CheckBox3")->click();
  child<QPushButton>(d, "BitBtn6")->click();  // 保  存
  QVERIFY(p.session->portFlags().vgaUseComOnly);
  QVERIFY(waitFor([&] { return p.window->ports().port(3).isOpen(); }));

  QSignalSpy done(p.window->matrixDialogs(), &MatrixDialogs::switchFinished);
  confirmSwitch(p, 0);  // "VGA", without a restart
  QVERIFY(waitFor([&] { return done.count() == 1; }));
  QCOMPARE(hex(vga.readBytes(4, 3000)), QStringLiteral("31 56 31 2E"));  // "1V1." on its own port
  QCOMPARE(hex(wall.readBytes(7, 3000)), QStringLiteral("FB B0 11 11 30 0C AE"));
}

void AppLayerTest::cancelAfterABadPathKeepsTheWorkingPort() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty));
  int dialogs = 0;
  // The device's settings dialog: first a path that cannot be opened, then
  // Cancel on the failure it shows.
  ModalWatcher watcher([&](QWidget* modal) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog || modal->objectName() != QStringLiteral("PortSettingsDialog")) {
      if (dialog) dialog->reject();
      return;
    }
    if (dialogs++ == 0) {
      auto* path = modal->findChild<QComboBox*>("portPath");
      if (path) {
        path->setEditText(QStringLiteral("/dev/no-such-adapter"));
        dialog->accept();
        return;
      }
    }
    dialog->reject();
  });
  Program p(dir.file("Setting.ini"));
  SerialPort& port = p.window->ports().port(kWallDevice);
  QVERIFY(port.isOpen());
  p.window->openPortDialog();
  child<QPushButton>(p.window->portDialog(), "BitBtn1")->click();  // the wall port's "串口设置"
  QVERIFY(dialogs >= 1);
  QVERIFY(waitFor([&] { return port.isOpen(); }));
  QCOMPARE(QString::fromStdString(port.settings().device), pty.slavePath());
  QCOMPARE(QString::fromStdString(p.session->portSettings(kWallDevice).device), pty.slavePath());
}

}  // namespace wall::test
