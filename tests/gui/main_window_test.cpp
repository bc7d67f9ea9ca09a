// The main window: a start with no settings file, the grid, the product
// types, the language, closing.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>
#include <csignal>

#include "gui/app/power_off_dialog.h"
#include "gui/app/system_settings_dialog.h"
#include "gui/app/wall_grid.h"
#include "gui/sim/demo_mode.h"
#include "io/port_bank.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

namespace {

// Panel numbers as the expected texts show them: 0 the port, 1 the baud rate, 2 the port state, 3
// the read state.
QString statusText(MainWindow& w, int panel) {
  return w.findChild<QLabel*>(QString("StatusPanel%1").arg(panel))->text();
}

// Finds the page by object name inside PageControl1, turns it into a tab index with indexOf and
// asks isTabVisible, so the check is about whether the operator can reach the tab, not whether the
// page is current.
bool tabVisible(MainWindow& w, const char* name) {
  auto* tabs = w.findChild<QTabWidget*>("PageControl1");
  return tabs->isTabVisible(tabs->indexOf(tabs->findChild<QWidget*>(name)));
}

// Display text of one grid cell from the grid's model; in labelsFollowTheProductType label(w, 1,
// 1) is "2:2  99", the one-based position followed by the source's name or number.
QString label(MainWindow& w, int row, int column) {
  auto* model = w.grid()->model();
  return model->data(model->index(row, column)).toString();
}

}  // namespace

// Starting on a folder with no Setting.ini: the program writes one and comes up with a 3 x 3 wall,
// Chinese texts, board 6 and COM1 at 9600 with 8 data bits, no parity, no flow control.
void MainWindowTest::startsWithNoSettingsFile() {
  TempDir dir;
  ModalWatcher watcher;  // whatever /dev/ttyS0 does on this machine
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  QVERIFY(QFile::exists(dir.file("Setting.ini")));
  QCOMPARE(w.grid()->model()->rowCount(), 3);
  QCOMPARE(w.grid()->model()->columnCount(), 3);
  QCOMPARE(p.session->language(), 0);
  QCOMPARE(p.session->values().cmdForm, 0);
  QCOMPARE(p.session->values().boardSel, 6);
  QCOMPARE(w.windowTitle(), QStringLiteral("液晶幕墙系统软件"));
  QCOMPARE(w.findChild<QMenu*>("N1")->title(), QStringLiteral("系统"));
  QCOMPARE(statusText(w, 0), QStringLiteral("串口: COM1"));
  QCOMPARE(statusText(w, 1), QStringLiteral("波特率: 9600"));
  // Port 1 is the wall port; the devices 2 to 5 stay closed on this start.
  const PortSettings wallPort = w.ports().port(1).settings();
  QCOMPARE(wallPort.byteSize, 8);
  QCOMPARE(wallPort.parity, 0);
  QCOMPARE(wallPort.stopBits, 0);
  QCOMPARE(wallPort.flowControl, 0);
  for (int d = 2; d <= 5; ++d) QVERIFY(!w.ports().port(d).isOpen());
  // Ten pages; only the picture-in-picture page and the adjustment page show.
  auto* tabs = w.findChild<QTabWidget*>("PageControl1");
  QCOMPARE(tabs->count(), 10);
  QVERIFY(tabVisible(w, "TabSheet3"));
  QVERIFY(tabVisible(w, "TabSheet9"));
  QVERIFY(!tabVisible(w, "TabSheet1"));
  QVERIFY(!tabVisible(w, "suiTabSheet1"));
  // 48 plan entries whose texts count from one, so item 4 reads 模式5.
  QCOMPARE(w.findChild<QListWidget*>("ListBox1")->count(), 48);
  QCOMPARE(w.findChild<QListWidget*>("ListBox1")->item(4)->text(), QStringLiteral("模式5"));
  QVERIFY(w.findChild<QAction*>("N17")->isChecked());
  QVERIFY(!w.findChild<QAction*>("N8")->isVisible());  // shown by the login
}

// A named device that cannot be opened: the port message naming the path comes first, then the
// settings dialog, both rejected by the default watcher, and the window still shows.
void MainWindowTest::wallPortFailureOffersTheSettingsDialog() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[YbCommDevice1 Com Set]\nDevice=/dev/no-such-wall-port\n");
  ModalWatcher watcher;
  Program p(dir.file("Setting.ini"));
  // Exactly two modals: a repeated message or a second offer of the dialog would raise the count.
  QCOMPARE(watcher.seen.size(), 2);
  QVERIFY2(watcher.seen[0].startsWith("portOpenMessage: ") && watcher.seen[0].contains("/dev/no-such-wall-port"),
           qPrintable(watcher.seen[0]));
  QVERIFY(watcher.seen[1].startsWith("PortSettingsDialog"));
  QCOMPARE(statusText(*p.window, 2), QStringLiteral("串口状态: 打开失败"));
  QVERIFY(p.window->isVisible());
  // Cancelled: nothing written.
  QVERIFY(!p.file->hasKey("YbCommDevice1 Com Set", "Baud"));
}

// autoDemoWanted decides from the file alone: demo only when no wall port is named, that is no
// Device key and a PortNo that is missing or 0; a Device key outweighs PortNo=0.
void MainWindowTest::autoDemoOnlyWhenNoWallPortIsNamed() {
  struct Case {
    const char* text;  // nullptr: no settings file yet
    bool demo;
  };
  const Case cases[] = {
      {nullptr, true},
      {"", true},
      {"[SETTING]\nRow=2\n", true},
      {"[YbCommDevice1 Com Set]\nBaud=9600\n", true},
      {"[YbCommDevice1 Com Set]\nPortNo=0\n", true},
      // A classic file: PortNo 1 is /dev/ttyS0, a real wall.
      {"[YbCommDevice1 Com Set]\nPortNo=1\n", false},
      {"[YbCommDevice1 Com Set]\nPortNo=3\n", false},
      // A named device that is not plugged in yet is still a wall to reach.
      {"[YbCommDevice1 Com Set]\nDevice=/dev/no-such-wall-port\n", false},
      {"[YbCommDevice1 Com Set]\nPortNo=0\nDevice=/dev/no-such-wall-port\n", false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // A fresh folder per case; a null text leaves no Setting.ini in it at all.
    if (c.text) writeFile(dir.file("Setting.ini"), QString::fromUtf8(c.text));
    SettingsFile file(dir.file("Setting.ini").toStdString());
    // The case's text, or "(no file)", is the failure message, so a failing row names itself.
    QVERIFY2(autoDemoWanted(file) == c.demo, c.text ? c.text : "(no file)");
  }
}

void MainWindowTest::failedWallPortDialogOffersTheDemo() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[YbCommDevice1 Com Set]\nDevice=/dev/no-such-wall-port\n");
  ModalWatcher watcher([](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      box->accept();  // the normal message first
    } else if (auto* demo = modal->findChild<QPushButton*>("portDemo")) {
      demo->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    }
  });
  // openPorts false skips the start-up's own port opening, so openPortsOfferingDemo is the call
  // that meets the failure and can hand back the DemoMode.
  Program p(dir.file("Setting.ini"), false);
  DemoMode* demo = openPortsOfferingDemo(*p.session, *p.window);
  QVERIFY(demo != nullptr);
  QCOMPARE(watcher.seen.size(), 2);
  QVERIFY2(watcher.seen[0].startsWith("portOpenMessage: "), qPrintable(watcher.seen[0]));
  QVERIFY(watcher.seen[1].startsWith("PortSettingsDialog"));
  // After the demo choice the wall device counts as open and as having a device, although the
  // named path does not exist.
  QVERIFY(p.window->ports().port(kWallDevice).isOpen());
  QVERIFY(p.window->ports().port(kWallDevice).hasDevice());
  // Nothing of the operator's file changed: the real port stays named.
  QVERIFY(!p.file->hasKey("YbCommDevice1 Com Set", "Baud"));
  QCOMPARE(p.file->readString("YbCommDevice1 Com Set", "Device", ""), std::string("/dev/no-such-wall-port"));
}

void MainWindowTest::settingsDialogChoiceIsSavedWhenThePortOpens() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), "[YbCommDevice1 Com Set]\nDevice=/dev/no-such-wall-port\n");
  bool answered = false;
  // The lambda answers the settings dialog only once: it names the pty's slave path and picks baud
  // index 12; with answered set, a later dialog gets nothing from it.
  ModalWatcher watcher([&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      box->accept();
      return;
    }
    auto* path = modal->findChild<QComboBox*>("portPath");
    auto* baud = modal->findChild<QComboBox*>("baudRate");
    if (!answered) {
      answered = true;
      path->setCurrentText(pty.slavePath());
      baud->setCurrentIndex(12);  // 115200
      modal->findChild<QPushButton*>("portOk")->click();
    }
  });
  Program p(dir.file("Setting.ini"));
  QVERIFY(p.window->ports().port(1).isOpen());
  // saved() waits for the write-behind saver before the file is read back anew; Baud holds the
  // list index 12, not 115200, while the status bar shows the rate.
  QVERIFY(p.saved());
  SettingsFile again(dir.file("Setting.ini").toStdString());
  QCOMPARE(again.readInt("YbCommDevice1 Com Set", "Baud", -1), 12);
  QCOMPARE(QString::fromStdString(again.readString("YbCommDevice1 Com Set", "Device", "")), pty.slavePath());
  QCOMPARE(statusText(*p.window, 2), QStringLiteral("串口状态: 打开"));
  QCOMPARE(statusText(*p.window, 1), QStringLiteral("波特率: 115200"));
}

void MainWindowTest::labelsFollowTheProductType() {
  TempDir dir;
  Pty pty;
  QString text = wallPortOn(pty) + "[Unit1]\n";
  // Source0 to Source8 cover the nine units of the 3 x 3 wall row by row: index 4 is the middle
  // cell (1,1), set to 99, the rest to 11.
  for (int i = 0; i < 9; ++i) text += QString("Source%1=%2\n").arg(i).arg(i == 4 ? 99 : 11);
  writeFile(dir.file("Setting.ini"), text);
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  // On the starting product source 11 reads HDMI and 99 shows as its number; product 2 names 11
  // DP, product 7 names nothing, leaving the text after the position empty while the tool-tip
  // keeps only the position.
  QCOMPARE(label(w, 0, 0), QStringLiteral("1:1  HDMI"));
  QCOMPARE(label(w, 2, 2), QStringLiteral("3:3  HDMI"));
  QCOMPARE(label(w, 1, 1), QStringLiteral("2:2  99"));
  p.session->chooseProduct(2);
  QCOMPARE(label(w, 1, 2), QStringLiteral("2:3  DP"));
  p.session->chooseProduct(7);
  QCOMPARE(label(w, 1, 2), QStringLiteral("2:3  "));
  auto* model = w.grid()->model();
  QCOMPARE(model->data(model->index(1, 2), Qt::ToolTipRole).toString(), QStringLiteral("2:3"));
}

void MainWindowTest::layoutGivesTheDesignCells() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty));
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  // Resizing to 856 x 611 gives a grid of 766 x 339; the wait lets the layout settle before sizes
  // are read.
  w.resize(856, 611);
  QVERIFY(waitFor([&] { return w.grid()->width() == 766; }));
  QCOMPARE(w.grid()->width(), 766);
  QCOMPARE(w.grid()->height(), 339);
  // Cells of 254 x 111 inside; a row's grid line is added (3 x 112 fits the
  // 337 pixels inside the frame), a column's is not (3 x 255 would not fit 764).
  QCOMPARE(w.grid()->horizontalHeader()->defaultSectionSize(), 254);
  QCOMPARE(w.grid()->verticalHeader()->defaultSectionSize(), 112);
  QCOMPARE(w.grid()->columnWidth(2), 254);
  QCOMPARE(w.grid()->rowHeight(2), 112);

  // 30 x 30: cells of 24 x 10 and their lines fill the grid but for what
  // the division leaves (less than a pixel a column), not a band of 46.
  p.session->commitWallShape(30, 30);
  QVERIFY(waitFor([&] { return w.grid()->model()->columnCount() == 30; }));
  QCOMPARE(w.grid()->columnWidth(29), 25);
  QCOMPARE(w.grid()->rowHeight(29), 11);
  const QRect inside = w.grid()->contentsRect();
  QVERIFY2(inside.width() - 30 * 25 < 30, qPrintable(QString::number(inside.width())));
  QVERIFY2(inside.height() - 30 * 11 < 30, qPrintable(QString::number(inside.height())));
}

// A press on cell (0,1), a move and a release on (2,2) give the session the selection with those
// corners, as Selection{top row, left column, bottom row, right column}.
void MainWindowTest::rangeSelectionIsTheSession() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty));
  Program p(dir.file("Setting.ini"));
  WallGrid* grid = p.window->grid();
  const QRect a = grid->visualRect(grid->model()->index(0, 1));
  const QRect b = grid->visualRect(grid->model()->index(2, 2));
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, a.center());
  QTest::mouseMove(grid->viewport(), b.center());
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, b.center());
  QCOMPARE(p.session->selection(), (Selection{0, 1, 2, 2}));
}

// bReadEn=1 makes the read-back box start checked and enabled; Dahlia1 checks itself and unchecks
// N50, clears and disables the box, swaps the visible pages, shrinks the plan list to 16 and
// writes bReadEn=0 and BoardSel=3.
void MainWindowTest::dahliaCascadeSwitchesReadBackOff() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nbReadEn=1\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.openSystemSettings();
  auto* box = w.systemSettingsDialog()->findChild<QCheckBox*>("suiCheckBox3");
  QVERIFY(box->isChecked());
  QVERIFY(box->isEnabled());
  QCOMPARE(statusText(w, 3), QStringLiteral("读取状态: "));
  w.findChild<QAction*>("Dahlia1")->trigger();
  QVERIFY(w.findChild<QAction*>("Dahlia1")->isChecked());
  QVERIFY(!w.findChild<QAction*>("N50")->isChecked());
  QVERIFY(!box->isChecked());
  QVERIFY(!box->isEnabled());
  QVERIFY(!tabVisible(w, "TabSheet3"));
  QVERIFY(tabVisible(w, "suiTabSheet1"));
  QVERIFY(w.findChild<QGroupBox*>("GroupBox4")->isHidden());
  QVERIFY(!w.findChild<QGroupBox*>("Panel42")->isEnabled());
  QCOMPARE(w.findChild<QListWidget*>("ListBox1")->count(), 16);
  QVERIFY(!w.findChild<QAction*>("N55")->isVisible());
  QCOMPARE(statusText(w, 3), QString());
  // The product switch is written behind, so saved() must finish before the file is read back.
  QVERIFY(p.saved());
  SettingsFile again(dir.file("Setting.ini").toStdString());
  QCOMPARE(again.readInt("SETTING", "bReadEn", -1), 0);
  QCOMPARE(again.readInt("System", "BoardSel", -1), 3);
  // Twice in a row leaves the window the same.
  w.findChild<QAction*>("Dahlia1")->trigger();
  QVERIFY(!tabVisible(w, "TabSheet3"));
  QVERIFY(!box->isChecked());
  // Back on Aster: the box is enabled again but stays cleared.
  w.findChild<QAction*>("N50")->trigger();
  QVERIFY(box->isEnabled());
  QVERIFY(!box->isChecked());
  QVERIFY(tabVisible(w, "TabSheet3"));
  QVERIFY(!w.findChild<QGroupBox*>("GroupBox4")->isHidden());
  QCOMPARE(w.findChild<QListWidget*>("ListBox1")->count(), 48);
}

void MainWindowTest::larchMovesThePipGroups() {
  TempDir dir;
  Pty pty;
  // BoardSel=12 starts on Larch; chooseProduct(0) afterwards brings the size button back, hides
  // Panel33 and enables suiButton72.
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[System]\nBoardSel=12\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.show();
  // The size and frame-colour buttons are the picture-in-picture page's;
  // where Larch hides them, the position groups take the room they leave.
  QWidget* pipPage = w.findChild<QWidget*>("Panel52");
  QVERIFY(pipPage->isAncestorOf(w.findChild<QWidget*>("BitBtn5")));
  QVERIFY(pipPage->isAncestorOf(w.findChild<QWidget*>("BitBtn6")));
  QVERIFY(w.findChild<QWidget*>("BitBtn5")->isHidden());
  QVERIFY(!w.findChild<QWidget*>("Panel33")->isHidden());
  QVERIFY(w.findChild<QWidget*>("Panel12")->isHidden());
  QVERIFY(!w.findChild<QPushButton*>("suiButton98")->isEnabled());
  p.session->chooseProduct(0);
  QVERIFY(!w.findChild<QWidget*>("BitBtn5")->isHidden());
  QVERIFY(w.findChild<QWidget*>("Panel33")->isHidden());
  QVERIFY(w.findChild<QPushButton*>("suiButton72")->isEnabled());
}

void MainWindowTest::languageSwitchSurvivesARestart() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"),
            "[YbCommDevice1 Com Set]\nDevice=/dev/no-such-wall-port\n[Wall]\nWall_Mode1=会议\n");
  {
    ModalWatcher watcher;
    Program p(dir.file("Setting.ini"));
    MainWindow& w = *p.window;
    w.findChild<QAction*>("N18")->trigger();
    QCOMPARE(w.findChild<QMenu*>("N1")->title(), QStringLiteral("System"));
    QCOMPARE(w.findChild<QAction*>("N30")->text(), QStringLiteral("WallPower"));
    QCOMPARE(w.windowTitle(), QStringLiteral(" LCD Wall Control"));
    QCOMPARE(statusText(w, 2), QStringLiteral("Com Satus: failure"));
    // A long path is elided in the middle; the tool-tip holds all of it.
    auto* portPanel = w.findChild<QLabel*>("StatusPanel0");
    QCOMPARE(portPanel->toolTip(), QStringLiteral("Serial: /dev/no-such-wall-port"));
    QVERIFY(portPanel->text().startsWith(QStringLiteral("Seri")));
    QVERIFY(portPanel->text().endsWith(QStringLiteral("port")));
    // The elided text must fit the label's width in the label's own font.
    QVERIFY(portPanel->fontMetrics().horizontalAdvance(portPanel->text()) <= portPanel->width());
    auto* tabs = w.findChild<QTabWidget*>("PageControl1");
    QCOMPARE(tabs->tabText(3), QStringLiteral("System"));
    QCOMPARE(tabs->tabText(9), QStringLiteral("Else Ctrl"));
    auto* plans = w.findChild<QListWidget*>("ListBox1");
    QCOMPARE(plans->item(4)->text(), QStringLiteral("Mode5"));
    // The operator's plan name 会议 stays as written in English, while the default names are
    // translated.
    QCOMPARE(plans->item(1)->text(), QStringLiteral("会议"));
    QCOMPARE(w.powerOffDialog()->windowTitle(), QStringLiteral("Shutdown"));
    QCOMPARE(w.systemSettingsDialog()->windowTitle(), QStringLiteral("Options"));
    QVERIFY(w.findChild<QAction*>("N18")->isChecked());
    QVERIFY(!w.findChild<QAction*>("N17")->isChecked());
  }
  {
    ModalWatcher watcher;
    Program p(dir.file("Setting.ini"));
    QCOMPARE(p.window->findChild<QMenu*>("N25")->title(), QStringLiteral("Set"));
    QCOMPARE(p.window->findChild<QListWidget*>("ListBox1")->item(4)->text(), QStringLiteral("Mode5"));
    p.window->findChild<QAction*>("N17")->trigger();
    QCOMPARE(p.window->findChild<QMenu*>("N25")->title(), QStringLiteral("设置"));
    QCOMPARE(p.window->findChild<QListWidget*>("ListBox1")->item(4)->text(), QStringLiteral("模式5"));
  }
}

void MainWindowTest::closeSavesTheTwoValues() {
  TempDir dir;
  Pty pty;
  // OnOff stays on only while polling runs: one enabled group lets it start.
  writeFile(dir.file("Setting.ini"),
            wallPortOn(pty) + "[WallPopList]\nListLeng=2\n[MatrixRoll]\nOnOff=1\n[MatrixRoll0]\nEnable=1\n");
  Program p(dir.file("Setting.ini"));
  QFile::remove(dir.file("Setting.ini"));  // an operator deleted it: the close creates it again
  // The file is read back straight after close() without saved(), so the close's save must already
  // be on the disk when close returns.
  p.window->close();
  SettingsFile again(dir.file("Setting.ini").toStdString());
  QCOMPARE(again.readInt("WallPopList", "ListLeng", -1), 2);
  QVERIFY(again.readBool("MatrixRoll", "OnOff", false));
}

// For each signal the file is written afresh, the built program started offscreen on it, and the
// signal sent once Language appears; a normal exit with code 0 and the kept ListLeng 4 show the
// signal took the close path.
void MainWindowTest::sigtermClosesLikeTheCloseButton() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[WallPopList]\nListLeng=4\n");
  for (int signal : {SIGTERM, SIGINT}) {
    // The previous round's close has rewritten the file, so each round starts again from the same
    // text.
    QFile::remove(dir.file("Setting.ini"));
    writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[WallPopList]\nListLeng=4\n");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(WALLCONTROL_PATH), {"--settings", dir.file("Setting.ini")});
    QVERIFY(program.waitForStarted());
    // The start-up writes Language at the first activation.
    QVERIFY(waitFor(
        [&] {
          SettingsFile f(dir.file("Setting.ini").toStdString());
          return f.hasKey("SETTING", "Language");
        },
        10000));
    ::kill(static_cast<pid_t>(program.processId()), signal);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    SettingsFile again(dir.file("Setting.ini").toStdString());
    QCOMPARE(again.readInt("WallPopList", "ListLeng", -1), 4);
    QVERIFY(again.hasKey("MatrixRoll", "OnOff"));
  }
}

// No pty: the start meets the missing device and waits on its message; SIGTERM at that point must
// still end with code 0 and a written WallPopList key.
void MainWindowTest::sigtermDuringThePortQuestionEndsTheStart() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[YbCommDevice1 Com Set]\nDevice=/dev/no-such-wall-port\n");
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(WALLCONTROL_PATH), {"--settings", dir.file("Setting.ini")});
  QVERIFY(program.waitForStarted());
  // The message about the missing port is said on the standard error as
  // it goes up, waiting for OK.
  QByteArray said;
  // readAllStandardError returns only what is new, so the text is gathered in said across polls;
  // 30 seconds allow a slow start.
  QVERIFY(waitFor(
      [&] {
        said += program.readAllStandardError();
        return said.contains("/dev/no-such-wall-port");
      },
      30000));
  QCOMPARE(program.state(), QProcess::Running);
  ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
  QVERIFY(program.waitForFinished(10000));
  QCOMPARE(program.exitCode(), 0);
  SettingsFile again(dir.file("Setting.ini").toStdString());
  QVERIFY(again.hasKey("WallPopList", "ListLeng"));
}

// The close saves the settings; when that fails (the folder went away) the
// operator is told, not left to find the changes missing at the next start.
void MainWindowTest::aFinalSaveThatFailsIsSaid() {
  TempDir dir;
  const QString folder = dir.file("wall");
  QVERIFY(QDir().mkpath(folder));
  writeFile(folder + "/Setting.ini", QStringLiteral("[SETTING]\r\nRow=2\r\nCol=3\r\n"));
  // The watcher is made after the Program, so it records modals from the move of the folder
  // onwards.
  Program p(folder + "/Setting.ini", false);
  ModalWatcher watcher;
  // The folder is moved away (a share gone) and a file stands in its place:
  // the next change cannot reach the disk.
  QVERIFY(QDir().rename(folder, folder + ".gone"));
  writeFile(folder, QStringLiteral("not a folder"));
  // setLanguage(1) is a change the saver must write, and the close's save then fails because a
  // file now stands at the folder's path.
  p.window->setLanguage(1);
  p.window->close();
  // Every recorded modal is joined into the failure message, so an unexpected dialog shows in the
  // log.
  QVERIFY2(waitFor([&] { return !watcher.seen.filter(QStringLiteral("closeSaveFailed: ")).isEmpty(); }, 10000),
           qPrintable(watcher.seen.join('\n')));
  // The message names the folder path the program was started on, not the moved one.
  QVERIFY(watcher.seen.filter(QStringLiteral("closeSaveFailed: ")).front().contains(folder));
}

}  // namespace wall::test
