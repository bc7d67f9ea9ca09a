// The window an operator works in all day: controls where the tables put
// them, lists that follow the session, one language at a time, the grid's
// matrix inputs and the small things (help without a display, a quick quit,
// no empty menu).

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "gui/app/wall_grid.h"
#include "gui/sim/demo_mode.h"
#include "gui/sim/virtual_wall_window.h"
#include "gui/matrix/input_control_dialog.h"
#include "gui/matrix/input_name_dialog.h"
#include "gui/matrix/matrix_dialogs.h"
#include "gui/matrix/matrix_settings_dialog.h"
#include "gui/tools/access_control.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

void OperatorWindowTest::controlsWhereTheTablesPutThem() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[System]\nBoardSel=13\n");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  w.show();
  w.accessControl()->openEverything();
  // "温度信息" is a side-panel button; Myrtle shows it.
  QWidget* temperature = child<QWidget>(&w, "btn2");
  QVERIFY(child<QWidget>(&w, "suiSideChannel1")->isAncestorOf(temperature));
  QVERIFY(!temperature->isHidden());
  for (int language : {0, 1}) {
    w.setLanguage(language);
    QCOMPARE(child<QPushButton>(&w, "suiButton123")->text(), QStringLiteral("W"));
    QCOMPARE(child<QPushButton>(&w, "suiButton124")->text(), QStringLiteral("R"));
    QCOMPARE(child<QPushButton>(&w, "suiButton132")->text(), QStringLiteral("W"));
  }
  QCOMPARE(child<QPushButton>(&w, "suiButton14")->text(), QStringLiteral("W"));
  w.setLanguage(0);
  QCOMPARE(child<QPushButton>(&w, "suiButton14")->text(), QStringLiteral("写"));
}

// The pop-window lists follow the language of their default names and the
// product's source names; a language switch closes the dialogs whose lists
// were filled in the other language.
void OperatorWindowTest::listsFollowLanguageAndProduct() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"),
            "[System]\nBoardSel=0\n[Matrix]\nVGA_Company=3\n[Unit1]\nsuiCheckBox1=1\nsuiComboBox1=0\n");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  w.show();
  auto* vgaInputs = child<QComboBox>(&w, "suiComboBox4");
  auto* sources = child<QComboBox>(&w, "suiComboBox1");
  QCOMPARE(vgaInputs->itemText(0), QStringLiteral("矩阵输入1"));
  w.setLanguage(1);
  QCOMPARE(vgaInputs->itemText(0), QStringLiteral("MatrixInput1"));
  w.setLanguage(0);
  QCOMPARE(vgaInputs->itemText(0), QStringLiteral("矩阵输入1"));

  QCOMPARE(sources->itemText(0), QStringLiteral("VGA"));
  p.session->chooseProduct(7);  // Gorse: "VGA1"
  QCOMPARE(sources->itemText(0), QStringLiteral("VGA1"));

  MatrixDialogs* m = w.matrixDialogs();
  m->openInputControl();
  m->inputNames()->openFor(MatrixKind::VGA, 4, 0);
  QVERIFY(m->inputControl()->isVisible());
  QVERIFY(m->inputNames()->isVisible());
  w.setLanguage(1);
  QVERIFY(!m->inputControl()->isVisible());
  QVERIFY(!m->inputNames()->isVisible());
}

// Another AV brand puts the stored addresses back on the VGA and DVI pages
// as well; a stored delay that no entry shows is shown as its value.
void OperatorWindowTest::matrixSettingsRestoresAddressesAndShowsTheDelay() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"),
            "[Matrix]\nAV_Company=94\nVGA_Company=3\nVGA_ID=12\nDVI_Company=2\nDVI_ID=9\n"
            "Matrix_DVI_DelayTime=150\n");
  Program p(dir.file("Setting.ini"), false);
  MatrixSettingsDialog* form10 = p.window->matrixDialogs()->matrixSettings();
  p.window->matrixDialogs()->openMatrixSettings();
  QCOMPARE(child<QGroupBox>(form10, "diagramBox")->title(), QStringLiteral("矩阵输出连接示意图"));
  auto* delay = child<QComboBox>(form10, "DVI_DelayTime");
  QCOMPARE(delay->currentIndex(), -1);
  QCOMPARE(delay->placeholderText(), QStringLiteral("150 ms"));

  pick(child<QComboBox>(form10, "VGA_ID"), 20);
  pick(child<QComboBox>(form10, "DVI_ID"), 30);
  pick(child<QComboBox>(form10, "AV_Company"), 5);
  QCOMPARE(child<QComboBox>(form10, "AV_ID")->currentText(), QStringLiteral("1"));
  QCOMPARE(child<QComboBox>(form10, "VGA_ID")->currentText(), QStringLiteral("12"));
  QCOMPARE(child<QComboBox>(form10, "DVI_ID")->currentText(), QStringLiteral("9"));

  child<QPushButton>(form10, "confirmButton")->click();
  QVERIFY(p.saved());
  SettingsFile check(dir.file("Setting.ini").toStdString());
  QCOMPARE(check.readInt("Matrix", "Matrix_DVI_DelayTime", 0), 150);
}

// Each cell tells what feeds its unit: besides the source, the matrix
// input's name when the source's matrix is in use and wired to the unit.
void OperatorWindowTest::gridShowsTheMatrixInputThatFeedsEachUnit() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"),
            "[SETTING]\nRow=2\nCol=2\n[Matrix]\nVGA_Company=3\nVGA_InputName1=机位B\nMatrix_VGA_OutputStr3=0\n"
            "[Unit1]\nSource0=0\nSource1=2\nSource2=1\nSource3=0\n");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  w.show();
  QAbstractItemModel* grid = child<WallGrid>(&w, "StringGrid1")->model();
  auto feed = [&](int r, int c) { return grid->index(r, c).data(WallGridModel::kMatrixInputRole).toString(); };
  // Unit 1:1 (VGA) hears input 1; 1:2 is AV, whose matrix is not used;
  // 2:2 is VGA but wired to no output.
  QCOMPARE(feed(0, 0), QStringLiteral("矩阵输入1"));
  QCOMPARE(feed(0, 1), QString());
  QCOMPARE(feed(1, 1), QString());
  QCOMPARE(grid->index(0, 0).data().toString(), QStringLiteral("1:1  VGA"));
  // A switch of input 2 onto 2:1 (RGB goes through the VGA matrix).
  p.session->matrices().inputs(MatrixKind::VGA)[2] = 2;
  p.session->setUnitSource(1, 0, 1);
  QCOMPARE(feed(1, 0), QStringLiteral("机位B"));
  w.setLanguage(1);
  QCOMPARE(feed(0, 0), QStringLiteral("MatrixInput1"));
  QCOMPARE(feed(1, 0), QStringLiteral("机位B"));
}

// One language at a time: in Chinese Qt's own buttons speak Chinese too.
// The about box says what the program is, its version and its settings
// file.
void OperatorWindowTest::aboutBoxAndQtTextsFollowTheLanguage() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  w.show();
  for (int language : {0, 1}) {
    w.setLanguage(language);
    child<QAction>(&w, "u1")->trigger();
    auto* box = child<QMessageBox>(&w, "Form5");
    QVERIFY(box->text().contains(QStringLiteral("Wall Control")));
    QVERIFY(box->text().contains(QStringLiteral(WALL_VERSION)));
    QVERIFY(box->text().contains(dir.file("Setting.ini")));
    QCOMPARE(box->button(QMessageBox::Ok)->text().remove('&'),
             language == 0 ? QStringLiteral("确定") : QStringLiteral("OK"));
    box->close();
    QVERIFY(waitFor([&] { return !w.findChild<QMessageBox*>("Form5"); }));
  }
}

// "工具" shows only while one of its entries does; the power-on box is as
// wide as its title.
void OperatorWindowTest::noEmptyMenuAndWholeTitles() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  w.show();
  QAction* tools = child<QMenu>(&w, "N20")->menuAction();
  QVERIFY(!tools->isVisible());  // nothing in it is shown before the login
  child<QAction>(&w, "N19")->setVisible(true);
  QVERIFY(tools->isVisible());
  child<QAction>(&w, "N19")->setVisible(false);
  QVERIFY(!tools->isVisible());
  w.accessControl()->openEverything();
  QVERIFY(tools->isVisible());

  for (int language : {0, 1}) {
    w.setLanguage(language);
    auto* done = child<QMessageBox>(&w, "powerOnDone");
    done->show();
    QApplication::processEvents();
    QVERIFY2(done->width() >= done->fontMetrics().horizontalAdvance(done->windowTitle()) + 100,
             qPrintable(QStringLiteral("%1 wide for \"%2\"").arg(done->width()).arg(done->windowTitle())));
    done->hide();
  }
}

// "wallcontrol --help" answers without a display.
void OperatorWindowTest::helpNeedsNoDisplay() {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(WALLCONTROL_PATH), {QStringLiteral("--help")});
  QVERIFY(program.waitForFinished(30000));
  QCOMPARE(program.exitCode(), 0);
  QVERIFY(program.readAllStandardOutput().contains("--settings"));
}

// The demo's virtual wall opens beside the main window, never over it, and
// the tools menu brings it back once it is closed.
void OperatorWindowTest::virtualWallBesideAndBackFromTheMenu() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nRow=2\nCol=3\n");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  auto* demo = new DemoMode(*p.session, w);
  w.show();
  demo->show();
  QWidget* wall = demo->wallWindow();
  QVERIFY(waitFor([&] { return wall->isVisible(); }));
  // Beside, or docked in the main window where the screen has no room.
  QVERIFY2(!wall->isWindow() || !wall->frameGeometry().intersects(w.frameGeometry()),
           "the virtual wall lies over the main window");
  wall->close();
  QVERIFY(child<QMenu>(&w, "N20")->menuAction()->isVisible());
  child<QAction>(&w, "virtualWallEntry")->trigger();
  QVERIFY(waitFor([&] { return wall->isVisible(); }));
  QVERIFY(!wall->isWindow() || !wall->frameGeometry().intersects(w.frameGeometry()));
}

// On a 30 × 30 wall in the 7-byte command format, selecting the whole wall
// names the units its addresses cannot reach, once; the 9-byte format
// reaches them all and says nothing.
void OperatorWindowTest::unitsTheFormatCannotReachAreNamedOnce() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nRow=30\nCol=30\nCmdForm=0\n");
  Program p(dir.file("Setting.ini"), false);
  QStatusBar* bar = p.window->statusBar();
  bar->clearMessage();
  p.session->setSelection(Selection{0, 0, 29, 29});
  QVERIFY2(bar->currentMessage().contains(QStringLiteral("1:15–15:30, 16:1–30:30")), qPrintable(bar->currentMessage()));
  // The same selection again: not said twice.
  bar->clearMessage();
  p.session->setSelection(Selection{0, 0, 29, 29});
  QVERIFY(bar->currentMessage().isEmpty());
  // A block the addresses reach: nothing to say.
  p.session->setSelection(Selection{0, 0, 14, 13});
  QVERIFY(bar->currentMessage().isEmpty());
  // The 9-byte format: the whole wall is reached.
  const SessionValues& v = p.session->values();
  p.session->commitSystemSettings(v.cmdDelayTime10Ms, v.powerDelayTime10Ms, 2, v.switchOrder);
  p.session->setSelection(Selection{0, 0, 29, 29});
  QVERIFY(bar->currentMessage().isEmpty());
}

}  // namespace wall::test
