// The wall-setup, addressing, picture and free-splicing dialogs: opened from
// their buttons and menus, the bytes at the wall port, reads into their own
// controls, and the wall resized while the program runs.

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include "core/tools/access_gates.h"
#include "gui/app/wall_grid.h"
#include "gui/sim/demo_mode.h"
#include "io/demo_wall.h"
#include "gui/sim/virtual_wall_window.h"
#include "sim/sim_system.h"
#include "gui/tools/address_dialog.h"
#include "gui/tools/free_splicing_dialog.h"
#include "gui/tools/palette_view.h"
#include "gui/tools/picture_dialog.h"
#include "gui/tools/title_dialog.h"
#include "gui/tools/wall_setup_controller.h"
#include "gui/tools/wall_size_dialog.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

namespace {
// Clicks at the widget's centre through QTest, so the press and release pass through the widget's
// own mouse handling rather than only emitting its signal.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
// Builds the 15-byte addressing frame from the fixed "F0 B5" head, the seven bytes the caller
// gives, then five zero bytes and "BE", so each check names only its middle part.
QString idSet(const char* middle) { return QStringLiteral("F0 B5 %1 00 00 00 00 00 BE").arg(middle); }
}  // namespace

// Each pair names a central button and the dialog it must open. A dialog is checked hidden before
// the click and closed after it, so the next pair starts with none open.
void WallSetupTest::everyButtonAndMenuOpensItsDialog() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[System]\nBoardSel=6\n");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  const std::pair<const char*, const char*> buttons[] = {
      {"BitBtn14", "Form18"}, {"BitBtn53", "Form6"}, {"BitBtn15", "Form20"},
      {"suiButton86", "Form28"}, {"BitBtn16", "Form21"},
  };
  for (const auto& [button, form] : buttons) {
    auto* dialog = child<QDialog>(&w, form);
    QVERIFY2(!dialog->isVisible(), form);
    child<QPushButton>(w.centralWidget(), button)->click();
    QVERIFY2(dialog->isVisible(), form);
    dialog->close();
  }
  // 标志设置 is shown by the advanced-features login.
  p.session->grantAccess(1, grantOf(1));
  // The grant is followed by setBoard before the menus are checked, and the two actions are
  // expected enabled only after it.
  p.session->setBoard();
  for (const auto& [menu, form] : {std::pair{"N5", "Form4"}, std::pair{"N10", "Form11"}}) {
    auto* action = child<QAction>(&w, menu);
    QVERIFY2(action->isEnabled(), menu);
    action->trigger();
    QVERIFY2(child<QDialog>(&w, form)->isVisible(), form);
  }
}

// Row 3 and column 4 appear in the frame sent when the dialog opens. The controls under pl_dahlia
// are expected shown for this CmdForm and BoardSel.
void WallSetupTest::addressingFramesAndTheRandomCodeProcedure() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nRow=3\nCol=4\nCmdForm=2\n[System]\nBoardSel=3\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  AddressDialog* d = w.wallSetup()->addressing();
  d->openDialog();
  QCOMPARE(hex(pty.readBytes(15, 3000)), idSet("00 00 00 00 04 03 04"));
  QVERIFY(child<QWidget>(d, "pl_dahlia")->isVisible());

  // The combo's index plus one is sent: index 2 gives 03, and index 29 below gives 30, which is
  // 1E.
  pick(child<QComboBox>(d, "suiComboBox2"), 2);
  click(child<QPushButton>(d, "suiButton2"));
  QCOMPARE(hex(pty.readBytes(9, 3000)), QStringLiteral("FB B1 00 00 00 00 CF 03 AE"));
  pick(child<QComboBox>(d, "suiComboBox1"), 29);
  click(child<QPushButton>(d, "suiButton1"));
  QCOMPARE(hex(pty.readBytes(9, 3000)), QStringLiteral("FB B1 00 00 00 00 CE 1E AE"));

  // The initial code 01000, addresses 2 and 5.
  QCOMPARE(child<QLineEdit>(d, "MaskEdit1")->text(), QStringLiteral("01000"));
  pick(child<QComboBox>(d, "suiComboBox3"), 1);
  pick(child<QComboBox>(d, "suiComboBox4"), 4);
  // The code 01000 is 0x03E8 and goes out one hex digit per byte as 00 03 0E 08. Combo indices 1
  // and 4 become addresses 02 and 05.
  click(child<QPushButton>(d, "suiButton4"));
  QCOMPARE(hex(pty.readBytes(15, 3000)), idSet("00 03 0E 08 01 02 05"));

  // A code above 65535 beeps and is not taken; letters never enter.
  auto* code = child<QLineEdit>(d, "MaskEdit1");
  code->clear();
  const int beeps = d->beeps();
  // The letter is refused, and the last 0 would make 70000. The field then shows that text, but
  // the stored code stays at 7000, the last value that fit, and each refusal beeps once.
  QTest::keyClicks(code, "7x0000");
  QCOMPARE(code->text(), QStringLiteral("70000"));
  QVERIFY(d->beeps() >= beeps + 2);  // the letter and the number
  QCOMPARE(d->randomCode(), std::uint16_t(7000));  // the last code that fit
  code->setText(QStringLiteral("65535"));
  click(child<QPushButton>(d, "suiButton3"));
  // 65535 is 0xFFFF, so all four digit bytes are 0F.
  QCOMPARE(hex(pty.readBytes(15, 3000)), idSet("0F 0F 0F 0F 00 00 00"));

  d->close();
  // Closing the dialog sends its own addressing frame, distinct from the one sent on opening.
  QCOMPARE(hex(pty.readBytes(15, 3000)), idSet("00 00 00 00 03 00 00"));
}

// The long command delay in the settings gives the read requests below time to get a reply before
// the dialog gives up.
void WallSetupTest::overscanWritesQuarterAndReadsBack() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nbReadEn=1\nCmdDelayTime10Ms=300\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  PictureAdjustDialog* d = w.wallSetup()->overscan();
  d->openDialog();
  auto* bar = child<QScrollBar>(d, "suiScrollBar1");
  bar->setValue(402);
  QCOMPARE(child<QLineEdit>(d, "suiEdit1")->text(), QStringLiteral("402"));
  click(child<QPushButton>(d, "suiButton2"));
  // The bar's 402 is written as a quarter, rounded down to 100, which is 0x64.
  QCOMPARE(hex(pty.readBytes(7, 3000)), QStringLiteral("FB B1 11 11 9F 64 AE"));

  // The wall reports 25: the bar shows 100, and a write sends 25 again.
  click(child<QPushButton>(d, "suiButton1"));
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B2 11 11 9F 01 AE"));
  // The reply carries 0x19, which is 25. The bar shows it times four, 100, and the next write
  // sends 19 again.
  pty.write(QByteArray::fromHex("119F19AE"));
  QVERIFY(waitFor([&] { return bar->value() == 100; }, 10000));
  QVERIFY(waitFor([&] { return !d->reading(); }, 10000));
  QCOMPARE(child<QLineEdit>(d, "suiEdit1")->text(), QStringLiteral("100"));
  QCOMPARE(child<QLabel>(&w, "StatusPanel3")->text(), QStringLiteral("读取状态: 成功"));
  click(child<QPushButton>(d, "suiButton2"));
  QCOMPARE(hex(pty.readBytes(7, 3000)), QStringLiteral("FB B1 11 11 9F 19 AE"));

  // A value beyond the row's range: the bar's end, one number in the field.
  click(child<QPushButton>(d, "suiButton3"));
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B2 11 11 A1 01 AE"));
  // The reply FF is beyond what the bar can hold, so the bar stops at 1000 and the field shows
  // that same number.
  pty.write(QByteArray::fromHex("11A1FFAE"));
  QVERIFY(waitFor([&] { return !d->reading() && child<QScrollBar>(d, "suiScrollBar2")->value() == 1000; }, 10000));
  QCOMPARE(child<QLineEdit>(d, "suiEdit2")->text(), QStringLiteral("1000"));

  // The on/off list: with read-back on a change sends nothing; "写" does.
  pick(child<QComboBox>(d, "suiComboBox8"), 1);
  click(child<QPushButton>(d, "suiButton96"));
  // With read-back on, picking the combo item sends nothing. Only "写" sends the chosen state, 01.
  QCOMPARE(hex(pty.readBytes(7, 3000)), QStringLiteral("FB B1 11 11 9E 01 AE"));
}

void WallSetupTest::colourFieldClampsAndPaletteSendsTheGains() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty));
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  PictureAdjustDialog* d = w.wallSetup()->colourDifference();
  d->openDialog();
  auto* edit = child<QLineEdit>(d, "suiEdit1");
  edit->clear();
  const int beeps = d->beeps();
  // 300 is past the field's limit, so it is clamped to 255, the bar follows, and at least one beep
  // marks the change.
  QTest::keyClicks(edit, "300");
  QCOMPARE(edit->text(), QStringLiteral("255"));
  QCOMPARE(child<QScrollBar>(d, "suiScrollBar1")->value(), 255);
  QVERIFY(d->beeps() > beeps);
  // Dark red is 0x89, on the sixth bar.
  child<QScrollBar>(d, "suiScrollBar6")->setValue(77);
  // The bar's 77 is sent as 0x4D.
  click(child<QPushButton>(d, "suiButton11"));
  QCOMPARE(hex(pty.readBytes(7, 3000)), QStringLiteral("FB B1 11 11 89 4D AE"));
  click(child<QPushButton>(d, "BitBtn2"));
  QCOMPARE(hex(pty.readBytes(7, 3000)), QStringLiteral("FB B0 11 11 86 01 AE"));

  auto* palette = child<PaletteView>(d, "Panel7");
  const QPoint at = palette->cellRect(2, 10).center();
  QTest::mousePress(palette, Qt::LeftButton, {}, at);
  // Pressing a palette cell sends its three colour bytes at once: 8A 76 76 is RGB 138, 118, 118.
  // The move event below makes the label show the same colour.
  QCOMPARE(hex(pty.readBytes(8, 3000)), QStringLiteral("FB B3 11 11 8A 76 76 AE"));
  QVERIFY(palette->pressed().has_value());
  QTest::mouseRelease(palette, Qt::LeftButton, {}, at);
  QVERIFY(!palette->pressed().has_value());
  // A plain move with no button held, sent directly, so the label updates without another press.
  QMouseEvent move(QEvent::MouseMove, QPointF(at), palette->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(palette, &move);
  QVERIFY(waitFor([&] { return child<QLabel>(d, "lbClor")->text() == QStringLiteral("RGB(138 , 118 , 118)"); }));
}

void WallSetupTest::readPageReadsEveryChannelOnce() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nbReadEn=1\nCmdDelayTime10Ms=300\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  PictureAdjustDialog* d = w.wallSetup()->colourDifference();
  d->openDialog();
  // One read per code from 0x86 to 0x8B. Each request is answered before the next is read, in
  // turn.
  d->readPage();
  for (int code = 0x86; code <= 0x8B; ++code) {
    const QString request = QStringLiteral("FB B2 11 11 %1 01 AE").arg(code, 2, 16).toUpper();
    QCOMPARE(hex(pty.readBytes(7, 5000)), request);
    // The reply echoes the code with the code minus 0x80 as its value, so 0x86 answers 06 and 0x8B
    // answers 0B.
    pty.write(QByteArray::fromHex(QStringLiteral("11%1%2AE").arg(code, 2, 16).arg(code - 0x80, 2, 16, QLatin1Char('0')).toLatin1()));
  }
  QVERIFY(waitFor([&] { return !d->reading(); }, 10000));
  // Silence after the last reply shows no code was asked twice.
  QCOMPARE(pty.readFor(200), QByteArray());  // each code once
  // The first bar shows the reply to 0x86, which is 6.
  QCOMPARE(child<QScrollBar>(d, "suiScrollBar1")->value(), 6);
  QCOMPARE(child<QScrollBar>(d, "suiScrollBar4")->value(), 11);  // 0x8B, dark blue
  QCOMPARE(child<QLabel>(&w, "StatusPanel3")->text(), QStringLiteral("读取状态: 成功"));
}

void WallSetupTest::freeSplicingAppliesStoresAndRefuses() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[Anomaly]\nHs=3000\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  FreeSplicingDialog* d = w.wallSetup()->freeSplicing();
  d->openDialog();
  QCOMPARE(child<QLineEdit>(d, "Edit1")->text(), QStringLiteral("3000"));
  // Sets Edit1, Edit2 and onward in the order given.
  auto fill = [&](std::initializer_list<const char*> texts) {
    int i = 1;
    for (const char* t : texts) child<QLineEdit>(d, QStringLiteral("Edit%1").arg(i++).toLatin1().constData())->setText(t);
  };
  // Edit1..Edit6: Hs, Vs, Hst, Vst, Hsc, Vsc.
  fill({"3000", "1500", "1000", "500", "1000", "500"});
  click(child<QPushButton>(d, "BitBtn1"));
  // Each value is a percentage of its whole. Hst 1000 of Hs 3000, Vst 500 of Vs 1500, Hsc 1000 of
  // 3000 and Vsc 500 of 1500 all give 33, which is 0x21. They go out as A8, AA, A9, AB.
  QCOMPARE(hex(pty.readBytes(28, 5000)),
           QStringLiteral("FB B1 11 11 A8 21 AE FB B1 11 11 AA 21 AE FB B1 11 11 A9 21 AE FB B1 11 11 AB 21 AE"));
  QVERIFY(p.saved());
  SettingsFile again(dir.file("Setting.ini").toStdString());
  QCOMPARE(again.readString("Anomaly", "Vsc", ""), std::string("500"));
  QCOMPARE(again.readString("Anomaly", "Hst", ""), std::string("1000"));

  // A wall of no width: refused with the message, nothing sent.
  fill({"0", "1500", "0", "0", "0", "0"});
  click(child<QPushButton>(d, "BitBtn1"));
  // The error box is found by its object name and accepted, so it does not stay open for the steps
  // after it.
  QVERIFY(waitFor([&] { return d->findChild<QMessageBox*>("spliceError") != nullptr; }));
  QCOMPARE(d->findChild<QMessageBox*>("spliceError")->text(), QStringLiteral("数据输入错误!"));
  d->findChild<QMessageBox*>("spliceError")->accept();
  QCOMPARE(pty.readFor(300), QByteArray());

  // Past the right edge: sent, with a warning on the status bar.
  fill({"1000", "1000", "800", "0", "500", "1000"});
  click(child<QPushButton>(d, "BitBtn1"));
  // Hst 800 of Hs 1000 gives 80, which is 0x50. Start 800 plus size 500 passes 1000, so a
  // status-bar warning is also expected.
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B1 11 11 A8 50 AE"));
  QVERIFY(!w.statusBar()->currentMessage().isEmpty());

  // Read-back off: the reads, writes and bars are hidden, and a change of the
  // switch sends at once; switched on, they show.
  QVERIFY(child<QPushButton>(d, "suiButton1")->isHidden());
  QVERIFY(child<QScrollBar>(d, "suiScrollBar2")->isHidden());
  pick(child<QComboBox>(d, "suiComboBox8"), 1);
  // With read-back off, changing the switch sends its frame without any "写".
  QVERIFY(waitFor([&] { return hex(pty.readFor(100)).contains(QStringLiteral("FB B0 11 11 A7 01 AE")); }, 8000));
  // setBoard follows the switch before the hidden controls are checked again.
  p.session->setSwitch(wall::Session::Switch::readBack, true);
  p.session->setBoard();
  QVERIFY(!child<QPushButton>(d, "suiButton1")->isHidden());
  QVERIFY(!child<QScrollBar>(d, "suiScrollBar2")->isHidden());
}

void WallSetupTest::resizeAtRunTimeAsksWhenDataShifts() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nRow=3\nCol=3\n[System]\nBoardSel=6\n");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  WallSizeDialog* d = w.wallSetup()->wallSize();
  d->openDialog();
  // Combo indices are counts minus one: index 3 gives 4 rows and index 5 gives 6 columns. The cell
  // at (3, 5) is labelled "4:6" with trailing spaces.
  pick(child<QComboBox>(d, "ComboBox1"), 3);
  pick(child<QComboBox>(d, "ComboBox2"), 5);
  click(child<QPushButton>(d, "suitempBitBtn1"));
  QCOMPARE(w.grid()->model()->rowCount(), 4);
  QCOMPARE(w.grid()->model()->columnCount(), 6);
  QCOMPARE(w.grid()->model()->index(3, 5).data().toString(), QStringLiteral("4:6  "));
  QVERIFY(!d->isVisible());
  QVERIFY(p.saved());
  SettingsFile again(dir.file("Setting.ini").toStdString());
  QCOMPARE(again.readInt("SETTING", "Row", 0), 4);
  QCOMPARE(again.readInt("SETTING", "Col", 0), 6);

  // A unit with a source: a new column count asks first.
  p.session->setUnitSource(0, 4, 10);
  d->openDialog();
  pick(child<QComboBox>(d, "ComboBox2"), 2);
  click(child<QPushButton>(d, "suitempBitBtn1"));
  QVERIFY(d->question() != nullptr);
  // Answering No leaves the wall at six columns. The second click must ask again, naming the one
  // affected unit.
  d->question()->button(QMessageBox::No)->click();
  QCOMPARE(w.grid()->model()->columnCount(), 6);
  click(child<QPushButton>(d, "suitempBitBtn1"));
  QVERIFY(d->question() != nullptr);
  QVERIFY(d->question()->text().contains(QStringLiteral("1 个单元")));
  d->question()->button(QMessageBox::Yes)->click();
  QCOMPARE(w.grid()->model()->columnCount(), 3);
  // Unit 4 (row 0, column 4) is now row 1, column 1.
  QCOMPARE(p.session->units().source(1, 1), 10);
}

void WallSetupTest::titleDialogSetsTheCaption() {
  TempDir dir;
  // Language 1 gives the English title "Logo" and the default caption with its leading space.
  writeFile(dir.file("Setting.ini"), "[SETTING]\nLanguage=1\n");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  TitleDialog* d = w.wallSetup()->title();
  d->openDialog();
  QCOMPARE(d->windowTitle(), QStringLiteral("Logo"));
  auto* edit = child<QLineEdit>(d, "Edit1");
  QCOMPARE(edit->text(), QStringLiteral(" LCD Wall Control"));
  edit->setText(QStringLiteral("Control Room"));
  // Cancel leaves the window title without the new text.
  click(child<QPushButton>(d, "suitempBitBtn2"));  // cancel: nothing stored
  QVERIFY(!w.windowTitle().startsWith(QStringLiteral("Control Room")));
  d->openDialog();
  edit->setText(QStringLiteral("Control Room"));
  click(child<QPushButton>(d, "suitempBitBtn1"));
  QVERIFY(w.windowTitle().startsWith(QStringLiteral("Control Room")));
  QVERIFY(p.saved());
  QCOMPARE(SettingsFile(dir.file("Setting.ini").toStdString()).readString("SETTING", "Caption", ""),
           std::string("Control Room"));
}

void WallSetupTest::demoWallFollowsAddressesSplicingAndSize() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nRow=2\nCol=3\n[System]\nBoardSel=3\n");
  Program p(dir.file("Setting.ini"), false);
  MainWindow& w = *p.window;
  auto* demo = new DemoMode(*p.session, w);
  w.openPorts();
  demo->show();
  // Each call reads the simulated unit through the bench, so every waitFor poll sees the wall's
  // latest state.
  auto unit = [&](int r, int c) { return demo->bench().inspect([&](const sim::SimSystem& s) { return s.wall().unit(r, c); }); };

  // The procedure: every unit shows its code; the one showing 1004 is (1, 1).
  AddressDialog* a = w.wallSetup()->addressing();
  a->openDialog();
  click(child<QPushButton>(a, "suiButton3"));
  const bool shown = waitFor([&] { return unit(1, 1).shownCode == std::optional<std::uint16_t>(1004); }, 5000);
  // On failure, the message gives the shown code, the simulated wall's size and the frames the
  // virtual wall saw last.
  QVERIFY2(shown, qPrintable(QStringLiteral("code %1 wall %2x%3 frames %4").arg(unit(1, 1).shownCode.value_or(0))
      .arg(demo->bench().inspect([](const sim::SimSystem& s) { return s.wall().rows(); }))
      .arg(demo->bench().inspect([](const sim::SimSystem& s) { return s.wall().columns(); }))
      .arg(demo->wallWindow()->recentFrames().join(QStringLiteral(" | ")))));
  child<QLineEdit>(a, "MaskEdit1")->setText(QStringLiteral("1004"));
  // Index 2 gives horizontal address 3 and index 1 gives vertical address 2 on the unit that
  // showed code 1004.
  pick(child<QComboBox>(a, "suiComboBox3"), 2);
  pick(child<QComboBox>(a, "suiComboBox4"), 1);
  click(child<QPushButton>(a, "suiButton4"));
  QVERIFY(waitFor([&] { return unit(1, 1).hAddress == 3 && unit(1, 1).vAddress == 2; }, 5000));
  a->close();
  // Closing the addressing dialog clears every unit's shown code.
  QVERIFY(waitFor([&] { return !unit(1, 1).shownCode.has_value(); }, 5000));

  // Free splicing on unit (0, 2).
  p.session->setSelection(Selection::unit(0, 2));
  FreeSplicingDialog* f = w.wallSetup()->freeSplicing();
  f->openDialog();
  int i = 1;
  // Hst 2000 of Hs 3000 gives 66 on A8, and Vsc 750 of Vs 1500 gives 50 on AB.
  for (const char* t : {"3000", "1500", "2000", "0", "1000", "750"}) {
    child<QLineEdit>(f, QStringLiteral("Edit%1").arg(i++).toLatin1().constData())->setText(t);
  }
  click(child<QPushButton>(f, "BitBtn1"));
  // "写" first sends the switch as it stands. Picking index 1 then sends at once, since read-back
  // is off, so A7 ends at 1.
  click(child<QPushButton>(f, "suiButton96"));  // the switch's "写" with 关 chosen
  pick(child<QComboBox>(f, "suiComboBox8"), 1);
  QVERIFY(waitFor([&] {
    const auto u = unit(0, 2);
    return u.values.count(0xAB) && u.values.at(0xAB) == 50 && u.values.count(0xA7) && u.values.at(0xA7) == 1;
  }, 10000));
  QCOMPARE(unit(0, 2).values.at(0xA8), 66u);

  // A resize reaches the simulated wall.
  w.wallSetup()->wallSize()->openDialog();
  pick(child<QComboBox>(w.wallSetup()->wallSize(), "ComboBox1"), 3);
  click(child<QPushButton>(w.wallSetup()->wallSize(), "suitempBitBtn1"));
  QVERIFY(waitFor([&] { return demo->bench().inspect([](const sim::SimSystem& s) { return s.wall().rows(); }) == 4; }, 5000));
  // The window is given a fixed size before the grab, so the saved picture shows the whole wall.
  demo->wallWindow()->resize(900, 620);
  // Drawn with the address, the splicing frame and the new row.
  QVERIFY(demo->wallWindow()->grab().save(dir.file(QStringLiteral("virtual-wall.png"))));
}

}  // namespace wall::test
