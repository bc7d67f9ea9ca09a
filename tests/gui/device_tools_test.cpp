// The device tools in the running program, checked on the wall port's
// pseudo-terminal: the camera keyboard's presses and their stops, its
// values and choice, temperature control's gap rule and reads, the virtual
// keyboard's codes by board, the colour toolbar and the Panasonic displays.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "core/settings/settings_file.h"
#include "gui/tools/access_control.h"
#include "gui/tools/colour_toolbar.h"
#include "gui/tools/device_tools.h"
#include "gui/tools/keyboard_dialog.h"
#include "gui/tools/ptz_dialog.h"
#include "gui/tools/temperature_dialog.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

namespace {

void closeBoxes(QWidget* parent, const char* name) {
  for (auto* box : parent->findChildren<QMessageBox*>(name)) box->done(QMessageBox::Ok);
  QCoreApplication::processEvents();
}

void click(QWidget* parent, const char* name) { child<QPushButton>(parent, name)->click(); }

// Types into a field as the operator does (textEdited follows).
void type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

QString label(QWidget* parent, const char* name) { return child<QLabel>(parent, name)->text(); }

PtzDialog* openPtz(Program& p) {
  QAction* n26 = child<QAction>(p.window.get(), "N26");
  if (!n26->isVisible() || !n26->isEnabled()) return nullptr;
  n26->trigger();
  PtzDialog* d = p.window->deviceTools()->ptzDialog();
  waitFor([&] { return d->isVisible(); });
  return d;
}

}  // namespace

// However a press ends, one stop goes out: further ends of the same press
// send nothing, which the next command's bytes prove by coming right after.
void DeviceToolsTest::ptzStopsOncePerPressHoweverItEnds() {
  // Each case builds its own temporary directory, pseudo-terminal and program, so a failing case
  // leaves nothing behind for the next one.
  TempDir dir;
  Pty pty;
  // The wall port is routed to the pseudo-terminal, with AV_Company 5 and Matrix_AV_DelayTime 0
  // added to the settings before the program reads them.
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[Matrix]\nAV_Company=5\nMatrix_AV_DelayTime=0\n");
  Program p(dir.file("Setting.ini"));
  // Reading for 50 ms drains whatever the program writes when it opens the port, so each later
  // readBytes sees only the bytes the step itself caused.
  pty.readFor(50);
  PtzDialog* form31 = openPtz(p);
  QVERIFY(form31);
  // The buttons enter site 1 and speed 32 through the dialog itself; the two label checks confirm
  // both took before any press is tested.
  click(form31, "suiButton1");
  click(form31, "btn1");  // site 1
  click(form31, "suiButton3");
  click(form31, "suiButton2");
  click(form31, "btn2");  // speed 32
  QCOMPARE(label(form31, "Label4"), QStringLiteral("1"));
  QCOMPARE(label(form31, "lbl2"), QStringLiteral("32"));

  // BitBtn2 is the held button: pressing it sends a frame, and ending the press sends the stop.
  auto* left = child<QPushButton>(form31, "BitBtn2");
  struct End {
    const char* what;
    std::function<void()> end;
  };
  // Each entry is one way a press can end. The loop applies it, then ends the same press again by
  // a plain release, a hide and a box close, and all of those must add nothing to the wire.
  const End ends[] = {
      {"release", [&] { QTest::mouseRelease(left, Qt::LeftButton); }},
      {"release outside", [&] { QTest::mouseRelease(left, Qt::LeftButton, {}, QPoint(-40, -40)); }},
      {"focus lost",
       [&] {
         QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
         QApplication::sendEvent(left, &out);
       }},
      {"message box", [&] { click(form31, "btn1"); }},  // the entry is empty: "请输入ID号!"
      {"dialog hidden", [&] { form31->hide(); }},
      {"dialog closed", [&] { form31->close(); }},
  };
  // A previous round's hide or close leaves the dialog shut, so it is reopened before each press.
  for (const End& e : ends) {
    if (!form31->isVisible()) form31->openDialog();
    QTest::mousePress(left, Qt::LeftButton);
    // readBytes can return more than seven bytes if more arrived in the same read, so any stray
    // byte makes this comparison fail too.
    QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("F2 01 04 00 20 00 25"));
    e.end();
    // The same press ending again, in the other ways.
    QTest::mouseRelease(left, Qt::LeftButton);
    form31->hide();
    // Clears the ptzPrompt box that the message-box ending leaves open, so it cannot block the
    // next round.
    closeBoxes(form31, "ptzPrompt");
    form31->openDialog();
    click(form31, "suiButton3");
    click(form31, "suiButton12");  // camera 3: the marker
    // The 14 bytes must be exactly the one stop that the end sent, followed by the camera-3
    // marker; a second stop from the extra endings would sit between them. e.what names the ending
    // that failed.
    QVERIFY2(hex(pty.readBytes(14, 5000)) == QStringLiteral("F2 01 07 00 00 00 08 F4 03 21 00 00 00 24"), e.what);
  }
}

void DeviceToolsTest::ptzValuesPromptsAndChoice() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"),
            wallPortOn(pty) + "[SETTING]\nLanguage=1\n[Matrix]\nAV_Company=5\nMatrix_AV_DelayTime=0\n");
  // Language=1 in the file makes the dialog come up in English, as the title check shows.
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  PtzDialog* form31 = openPtz(p);
  QVERIFY(form31);
  QCOMPARE(form31->windowTitle(), QStringLiteral("PTZ control"));
  auto* entry = child<QLineEdit>(form31, "suiEdit1");

  // Digits only; 300 is camera 45 (modulo 255).
  type(entry, QStringLiteral("3x00"));
  // The 'x' is refused as it is typed, leaving only the digits.
  QCOMPARE(entry->text(), QStringLiteral("300"));
  click(form31, "suiButton12");
  // Sending the camera both shows it in Label6 and empties the entry; the empty entry is checked
  // next.
  QCOMPARE(label(form31, "Label6"), QStringLiteral("45"));
  QVERIFY(entry->text().isEmpty());
  // Only seven bytes: with AV_Company 5, one camera number is one frame.
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("F4 2D 21 00 00 00 4E"));

  // The speed cap follows the brand.
  type(entry, QStringLiteral("100"));
  click(form31, "btn2");
  // Under brand 5 a speed of 100 is cut to 63. After setMatrixCompanies(16, 0), the same 100 stays
  // 100, and no notification is sent in between.
  QCOMPARE(label(form31, "lbl2"), QStringLiteral("63"));
  p.session->setMatrixCompanies(16, 0);
  type(entry, QStringLiteral("100"));
  click(form31, "btn2");
  QCOMPARE(label(form31, "lbl2"), QStringLiteral("100"));

  // An empty field asks for the number, in the language in force.
  const std::pair<const char*, QString> prompts[] = {{"suiButton10", QStringLiteral("Input MON number pleass!")},
                                                     {"suiButton12", QStringLiteral("Input CAM number pleass!")},
                                                     {"btn1", QStringLiteral("Input ID number pleass!")},
                                                     {"btn2", QStringLiteral("Input Speed number pleass!")}};
  // Each button is clicked with the entry left empty by the previous speed click, and each must
  // raise the ptzPrompt box with its own text.
  for (const auto& [button, text] : prompts) {
    click(form31, button);
    QMessageBox* box = visibleMessageBox(form31, "ptzPrompt");
    QVERIFY(box);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->windowTitle(), QStringLiteral("Tips"));
    // Each box is closed before the next click, so visibleMessageBox cannot pick up a stale one.
    closeBoxes(form31, "ptzPrompt");
  }

  // Another choice than AV only updates the labels; the choice is stored.
  child<QRadioButton>(form31, "suiRadioButton2")->click();
  // Choosing the second option saves at once: saved() waits until the file has no unsaved changes,
  // and System/PTZ then reads 2.
  QVERIFY(p.saved());
  QCOMPARE(SettingsFile(dir.file("Setting.ini").toStdString()).readInt("System", "PTZ", 0), 2);
  // Under this choice the up press and the monitor number are only shown on labels. The final raw
  // read proves that nothing reached the wire before "12#a".
  auto* up = child<QPushButton>(form31, "BitBtn1");
  QTest::mousePress(up, Qt::LeftButton);
  QTest::mouseRelease(up, Qt::LeftButton);
  type(entry, QStringLiteral("7"));
  click(form31, "suiButton10");
  QCOMPARE(label(form31, "Label5"), QStringLiteral("7"));
  child<QRadioButton>(form31, "suiRadioButton1")->click();
  type(entry, QStringLiteral("12"));
  click(form31, "suiButton12");  // the text family: "12#a", and nothing before it
  // The comparison is on raw bytes rather than hex because this family sends text.
  QCOMPARE(pty.readBytes(4, 5000), QByteArray("12#a"));
}

void DeviceToolsTest::ptzMenuForEveryBrandItSpeaks() {
  struct Case {
    int av;
    bool ptz;
    bool roll;
  };
  // Brand 92 shows N26 only; 16, 5, 113 and 28 show both N26 and N63; 0 and 88 show neither.
  const Case cases[] = {{92, true, false}, {16, true, true}, {5, true, true}, {113, true, true},
                        {28, true, true},  {0, false, false}, {88, false, false}};
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir.file("Setting.ini"), QStringLiteral("[Matrix]\nAV_Company=%1\n").arg(c.av));
    // Passing false leaves the ports closed, since only menu visibility is checked.
    Program p(dir.file("Setting.ini"), false);
    // The brand number is printed as the failure message.
    QVERIFY2(child<QAction>(p.window.get(), "N26")->isVisible() == c.ptz, qPrintable(QString::number(c.av)));
    QVERIFY2(child<QAction>(p.window.get(), "N63")->isVisible() == c.roll, qPrintable(QString::number(c.av)));
  }
  // The matrix settings' confirm follows the same rule.
  TempDir dir;
  // An empty file starts with no brand, so N26 is hidden until the session change and the matrices
  // notification show it without a restart.
  writeFile(dir.file("Setting.ini"), QString());
  Program p(dir.file("Setting.ini"), false);
  QVERIFY(!child<QAction>(p.window.get(), "N26")->isVisible());
  p.session->setMatrixCompanies(92, 0);
  p.session->notify(Change::matrices);
  QVERIFY(child<QAction>(p.window.get(), "N26")->isVisible());
}

void DeviceToolsTest::temperatureGapRuleAndReads() {
  TempDir dir;
  Pty pty;
  // CmdDelayTime10Ms is set to 300 in the file here.
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nCmdDelayTime10Ms=300\n");
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  QAction* n62 = child<QAction>(p.window.get(), "N62");
  QVERIFY(!n62->isVisible());  // until a login shows it
  // openEverything grants access without a login, which is what makes N62 visible and enabled.
  p.window->accessControl()->openEverything();
  QVERIFY(n62->isVisible() && n62->isEnabled());
  n62->trigger();
  TemperatureDialog* form33 = p.window->deviceTools()->temperatureDialog();
  QVERIFY(form33->isVisible());
  auto* on = child<QLineEdit>(form33, "suiEdit1");
  auto* off = child<QLineEdit>(form33, "suiEdit2");

  // Each case types both temperatures, presses one write button, and expects either a frame on the
  // wire or a fanGap box with the given text.
  struct Case {
    QString on, off;
    const char* write;
    QString sent;     // the frame, or empty
    QString message;  // the message, or empty
  };
  // The pair 45/35 is written for either button. The pair 40/35 is refused for either with the
  // first message. The pair 30/40, with off above on, gets the second message. An empty field on
  // either side gets the first message.
  const Case cases[] = {
      {"45", "35", "fanOnWrite", "FB B1 11 11 D1 2D AE", {}},
      {"45", "35", "fanOffWrite", "FB B1 11 11 D2 23 AE", {}},
      {"40", "35", "fanOnWrite", {}, QStringLiteral("温度间距太小,请重新设置!")},
      {"40", "35", "fanOffWrite", {}, QStringLiteral("温度间距太小,请重新设置!")},
      {"30", "40", "fanOnWrite", {}, QStringLiteral("关风扇温度大于开风扇温度,请重新设置")},
      {"", "35", "fanOnWrite", {}, QStringLiteral("温度间距太小,请重新设置!")},
      {"45", "", "fanOffWrite", {}, QStringLiteral("温度间距太小,请重新设置!")},
  };
  for (const Case& c : cases) {
    type(on, c.on);
    type(off, c.off);
    click(form33, c.write);
    if (!c.message.isEmpty()) {
      QMessageBox* box = visibleMessageBox(form33, "fanGap");
      QVERIFY(box);
      QCOMPARE(box->text(), c.message);
      closeBoxes(form33, "fanGap");
    }
    // fanOnPlus is the marker. When it arrives alone, the refused write sent nothing. When a write
    // was accepted, its frame must come directly before the marker.
    click(form33, "fanOnPlus");  // the marker: nothing came before it
    const QString want = (c.sent.isEmpty() ? QString() : c.sent + " ") + "FB B0 11 11 D1 01 AE";
    // For example, the first case must read fourteen bytes, "FB B1 11 11 D1 2D AE FB B0 11 11 D1
    // 01 AE".
    QCOMPARE(hex(pty.readBytes(c.sent.isEmpty() ? 7 : 14, 5000)), want);
  }

  // A read above the row's range sets the bar to its end and shows it.
  click(form33, "fanOnRead");
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B2 11 11 D1 01 AE"));
  // The reply is written back on the master side, as the device would send it.
  pty.write(QByteArray::fromHex("11D196AE"));  // 150
  QVERIFY(waitFor([&] { return child<QScrollBar>(form33, "suiScrollBar1")->value() == 100; }, 10000));
  QVERIFY(waitFor([&] { return on->text() == QStringLiteral("100"); }, 10000));
  // suiScrollBar3 still takes the raw 150 that the other bar could not show.
  QCOMPARE(child<QScrollBar>(form33, "suiScrollBar3")->value(), 150);

  // "读取本页数据": both rows, then the status.
  QSignalSpy done(form33, &TemperatureDialog::readFinished);
  child<QAction>(form33, "N1")->trigger();
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B2 11 11 D1 01 AE"));
  pty.write(QByteArray::fromHex("11D12DAE"));
  // The second request comes only after the first reply has been written, so the rows are read one
  // after the other.
  QCOMPARE(hex(pty.readBytes(7, 10000)), QStringLiteral("FB B2 11 11 D2 01 AE"));
  pty.write(QByteArray::fromHex("11D223AE"));
  QVERIFY(waitFor([&] { return done.count() == 1; }, 10000));
  QCOMPARE(on->text(), QStringLiteral("45"));
  QCOMPARE(off->text(), QStringLiteral("35"));
  // The status text lands on the main window's StatusPanel3, not on the dialog.
  QCOMPARE(child<QLabel>(p.window.get(), "StatusPanel3")->text(), QStringLiteral("读取状态: 成功"));
}

void DeviceToolsTest::keyboardSendsTheBoardsCodes() {
  TempDir dir;
  Pty pty;
  // BoardSel=3 selects which board's codes the keys send.
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[System]\nBoardSel=3\n");
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  QAction* n21 = child<QAction>(p.window.get(), "N21");
  QVERIFY(!n21->isVisible());  // until a login shows it
  p.window->accessControl()->openEverything();
  QVERIFY(n21->isVisible() && n21->isEnabled());
  n21->trigger();
  KeyboardDialog* form38 = p.window->deviceTools()->keyboardDialog();
  QVERIFY(form38->isVisible());
  // One unit is selected, so each key yields one frame.
  p.session->setSelection(Selection{0, 0, 1, 1});
  click(form38, "btnMenu");
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B0 11 22 20 04 AE"));
  // After chooseProduct(6), the same menu key sends a different frame, read together with btn0's.
  p.session->chooseProduct(6);
  click(form38, "btnMenu");
  click(form38, "btn0");
  QCOMPARE(hex(pty.readBytes(14, 5000)), QStringLiteral("FB B0 11 22 20 1E AE FB B0 11 22 20 11 AE"));
  // Each key is the desktop's row in the history, with its frame.
  const std::vector<HistoryEntry> rows = historyRows(p, 3);
  QCOMPARE(rows.size(), std::size_t{3});
  QCOMPARE(rows[2].operation, QStringLiteral("remote-key"));
  QCOMPARE(rows[2].result, QStringLiteral("sent"));
  QCOMPARE(rows[2].args, QStringLiteral("{\"frames\":[\"FB B0 11 22 20 11 AE\"],\"key\":\"btn0\"}"));
  // setLanguage(1) relabels the already open dialog in place.
  p.window->setLanguage(1);
  QCOMPARE(child<QPushButton>(form38, "btnMenu")->text(), QStringLiteral("MENU"));
  QCOMPARE(child<QPushButton>(form38, "btnDown")->text(), QStringLiteral("下"));
  QCOMPARE(child<QPushButton>(form38, "btnPos")->text(), QStringLiteral("POS."));
  QCOMPARE(form38->windowTitle(), QStringLiteral("虚拟键盘"));
}

void DeviceToolsTest::colourToolbarPaintsTheSelection() {
  TempDir dir;
  // A 3 by 3 wall with no ports: the colours go only to the file and the session.
  writeFile(dir.file("Setting.ini"), QStringLiteral("[SETTING]\nRow=3\nCol=3\n"));
  Program p(dir.file("Setting.ini"), false);
  QAction* n24 = child<QAction>(p.window.get(), "N24");
  QVERIFY(n24->isEnabled());
  n24->trigger();
  ColourToolbar* form30 = p.window->deviceTools()->colourToolbar();
  QVERIFY(form30->isVisible());
  auto* box = child<QCheckBox>(form30, "CheckBox1");
  ColourGrid* grid = form30->grid();
  // The grid stays disabled until the check box is ticked.
  QVERIFY(!box->isChecked());
  QVERIFY(!grid->isEnabled());

  box->click();
  QVERIFY(grid->isEnabled());
  // The selection covers four units, rows and columns 1 to 2.
  p.session->setSelection(Selection{1, 1, 2, 2});
  const int red = 9;  // the palette's pure red
  QCOMPARE(ColourGrid::palette()[red], QColor(255, 0, 0));
  // Clicking the centre of cell 9 paints the selection red.
  QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(red).center());
  QVERIFY(p.saved());
  SettingsFile f(dir.file("Setting.ini").toStdString());
  QCOMPARE(f.readInt("Wall", "WallCustomColors", 0), 1);
  // Red, which is QColor(255, 0, 0), is stored as 0x0000FF, with red in the low byte, under each
  // selected unit's key.
  for (const char* key : {"H1V1", "H1V2", "H2V1", "H2V2"}) QCOMPARE(f.readInt("WallColor", key, -1), 0x0000FF);
  // Units outside the selection get no key at all.
  QVERIFY(!f.hasKey("WallColor", "H0V0"));
  QCOMPARE(p.session->units().colour(2, 1), 0x0000FF);

  // Unticking disables the grid again and turns custom colours off in the session.
  box->click();
  QVERIFY(!grid->isEnabled());
  QVERIFY(!p.session->units().customColours());
}

void DeviceToolsTest::panasonicLoginAndLogout() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) +
                                         "[SETTING]\nRow=6\nCol=6\n[Matrix]\nAV_Company=88\n"
                                         "[System]\nDisplayLoginCode=54321\n");
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  QAction* login = child<QAction>(p.window.get(), "PanasonicLogin1");
  QAction* logout = child<QAction>(p.window.get(), "PanasonicLogout1");
  // Both actions are usable without any login.
  QVERIFY(login->isVisible() && login->isEnabled());
  QVERIFY(logout->isVisible() && logout->isEnabled());
  login->trigger();
  // Login sends the code twice within one 0x02 … 0x03 frame, 18 bytes in all.
  QCOMPARE(pty.readBytes(18, 5000), QByteArray("\x02" "CMD:W54321-54321\x03"));

  // Row 0, columns 1 and 2, are IDs 2 and 3, from row times 6 plus column plus 1, so two logout
  // frames go out in selection order.
  p.session->setSelection(Selection{0, 1, 0, 2});
  logout->trigger();
  QCOMPARE(pty.readBytes(22, 5000), QByteArray("\x02" "CMD:H02LG\x03" "\x02" "CMD:H03LG\x03"));

  // Row 5 holds IDs 31..36: 32 goes out, 33 and 34 are named.
  p.session->setSelection(Selection{5, 1, 5, 3});
  logout->trigger();
  QCOMPARE(pty.readBytes(11, 5000), QByteArray("\x02" "CMD:H32LG\x03"));
  // The IDs left out are named in a displayLogoutSkipped box on the main window.
  QMessageBox* skipped = visibleMessageBox(p.window.get(), "displayLogoutSkipped");
  QVERIFY(skipped);
  QVERIFY2(skipped->text().contains(QStringLiteral("33, 34")), qPrintable(skipped->text()));
  closeBoxes(p.window.get(), "displayLogoutSkipped");

  // A code that is not five digits is refused and said.
  p.file->writeString("System", "DisplayLoginCode", "4321");
  login->trigger();
  QVERIFY(visibleMessageBox(p.window.get(), "displayLoginCode"));
  closeBoxes(p.window.get(), "displayLoginCode");
  logout->trigger();  // the marker: the refused login sent nothing
  QCOMPARE(pty.readBytes(11, 5000), QByteArray("\x02" "CMD:H32LG\x03"));
}

}  // namespace wall::test
