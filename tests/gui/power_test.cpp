// Wall power and the traffic window, at the far end of a pseudo-terminal
// configured as the wall port.

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>

#include "gui/app/power_off_dialog.h"
#include "gui/link/traffic_window.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

// With no PowerDelayTime10Ms or CmdForm keys, powering on the selection sends a single 7-byte
// frame, and no completion message appears.
void PowerTest::powerOnOneFrame() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty));
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  p.session->setSelection(Selection{0, 0, 1, 1});
  p.window->findChild<QAction*>("N30")->trigger();
  QCOMPARE(hex(pty.readBytes(7, 2000)), QStringLiteral("FB B0 11 22 10 01 AE"));
  QVERIFY(!p.window->findChild<QMessageBox*>("powerOnDone")->isVisible());
}

// PowerDelayTime10Ms=10 gives 10 × 10 ms = 100 ms after each unit, and CmdForm=2 sends one frame
// per unit of the 2 x 2 selection.
void PowerTest::powerOnUnitByUnitWithProgressAndMessage() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nPowerDelayTime10Ms=10\nCmdForm=2\n");
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  p.session->setSelection(Selection{0, 0, 1, 1});
  // The signal's first argument tells whether the script ran to its end (true) or was cancelled
  // (false).
  QSignalSpy done(p.window.get(), &MainWindow::powerScriptFinished);
  QElapsedTimer clock;
  clock.start();
  p.window->findChild<QAction*>("N30")->trigger();
  QVERIFY(waitFor([&] { return p.window->findChild<QWidget*>("powerProgressBox")->isVisible(); }, 1000));
  // 36 bytes are the four 9-byte unit frames, read while the progress box is up.
  QByteArray got = pty.readBytes(36, 3000);
  QVERIFY(waitFor([&] { return done.count() == 1; }, 3000));
  // Four units, 100 ms after each: at least 400 ms from start to end.
  QVERIFY2(clock.elapsed() >= 390, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(hex(got), QStringLiteral("FB B0 01 01 01 01 10 01 AE FB B0 01 02 01 02 10 01 AE "
                                    "FB B0 02 01 02 01 10 01 AE FB B0 02 02 02 02 10 01 AE"));
  // After a completed run, the "完成开机!" box is shown and the progress box is hidden again.
  QCOMPARE(done.at(0).at(0).toBool(), true);
  auto* message = p.window->findChild<QMessageBox*>("powerOnDone");
  QVERIFY(message->isVisible());
  QCOMPARE(message->text(), QStringLiteral("完成开机!"));
  QCOMPARE(message->windowTitle(), QStringLiteral("信息提示框"));
  QVERIFY(!p.window->findChild<QWidget*>("powerProgressBox")->isVisible());
}

// A button click made while the unit-by-unit script is pausing must go out between two unit frames
// rather than wait for the end.
void PowerTest::clicksGoOutDuringAUnitByUnitPowerOn() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"),
            wallPortOn(pty) + "[SETTING]\nPowerDelayTime10Ms=150\nCmdForm=2\n[System]\nBoardSel=4\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.show();
  pty.readFor(50);
  p.session->setSelection(Selection{0, 0, 1, 1});
  QSignalSpy done(&w, &MainWindow::powerScriptFinished);
  w.findChild<QAction*>("N30")->trigger();
  // Four units, 1.5 s apart; the click comes after the first.
  QCOMPARE(hex(pty.readBytes(9, 5000)), QStringLiteral("FB B0 01 01 01 01 10 01 AE"));
  QTest::mouseClick(w.findChild<QPushButton*>("BitBtn9"), Qt::LeftButton);
  QVERIFY(waitFor([&] { return done.count() == 1; }, 20000));
  // Whatever followed the first unit frame: the three remaining unit frames, 27 bytes, plus the
  // click's own frame.
  const QByteArray rest = pty.readFor(200);
  // The click's frame went out between two units, not after the last.
  QVERIFY2(rest.size() > 27, qPrintable(hex(rest)));
  QVERIFY2(hex(rest).endsWith(QStringLiteral("FB B0 02 02 02 02 10 01 AE")), qPrintable(hex(rest)));
  QCOMPARE(done.at(0).at(0).toBool(), true);
}

// A cancel takes effect during the pause after the first frame, so nothing more goes out.
void PowerTest::powerOnCanBeCancelled() {
  TempDir dir;
  Pty pty;
  // 100 × 10 ms = 1 s pause; the 1200 ms read below outlasts it, so a following frame would have
  // been caught.
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nPowerDelayTime10Ms=100\n");
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  p.session->setSelection(Selection{0, 0, 2, 2});
  QSignalSpy done(p.window.get(), &MainWindow::powerScriptFinished);
  p.window->findChild<QAction*>("N30")->trigger();
  QCOMPARE(hex(pty.readBytes(7, 2000)), QStringLiteral("FB B0 11 11 10 01 AE"));
  p.window->findChild<QPushButton*>("powerCancel")->click();
  QVERIFY(waitFor([&] { return done.count() == 1; }, 2000));
  QCOMPARE(done.at(0).at(0).toBool(), false);
  QVERIFY(pty.readFor(1200).isEmpty());  // nothing after the cancel
  QVERIFY(!p.window->findChild<QMessageBox*>("powerOnDone")->isVisible());
}

// Power off waits for the confirmation dialog, and nothing reaches the port before OK or after
// Cancel.
void PowerTest::powerOffAsksFirst() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nCmdForm=1\n");
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  p.session->setSelection(Selection{0, 0, 1, 1});
  p.window->findChild<QAction*>("N31")->trigger();
  PowerOffDialog* form2 = p.window->powerOffDialog();
  QVERIFY(form2->isVisible());
  QVERIFY(pty.readFor(150).isEmpty());
  form2->findChild<QPushButton*>("BitBtn2")->click();  // Cancel
  QVERIFY(!form2->isVisible());
  QVERIFY(pty.readFor(150).isEmpty());
  p.window->findChild<QAction*>("N31")->trigger();
  form2->findChild<QPushButton*>("BitBtn1")->click();  // OK
  QVERIFY(!form2->isVisible());
  QCOMPARE(hex(pty.readBytes(8, 2000)), QStringLiteral("FB B0 11 22 10 00 00 AE"));
}

// Began=1 makes the program power on by itself at start, so the first bytes read are that frame,
// with no earlier flush.
void PowerTest::startupPowerOnWhenBeganIsOn() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nBegan=1\n");
  Program p(dir.file("Setting.ini"));
  QCOMPARE(hex(pty.readBytes(7, 2000)), QStringLiteral("FB B0 00 00 10 01 AE"));
}

// The traffic window's memo logs the port's open and close states, switches between hex and
// character display, and can time-stamp, save and clear its text.
void PowerTest::trafficWindowShowsWhatArrives() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty));
  Program p(dir.file("Setting.ini"));
  TrafficWindow* t = p.window->trafficWindow();
  auto* memo = t->findChild<QPlainTextEdit*>("Memo1");
  QCOMPARE(memo->toPlainText(), QStringLiteral("<Open>\n<Char>"));
  t->findChild<QAction*>("N3")->trigger();
  // After N3, incoming bytes appear as space-separated hex pairs.
  pty.write(QByteArray::fromHex("01AB"));
  QVERIFY(waitFor([&] { return memo->toPlainText().endsWith("01 AB "); }, 2000));
  t->findChild<QAction*>("N4")->trigger();
  // Back in character mode (N4), the carriage return is shown as '.'.
  pty.write("OK\r");
  QVERIFY(waitFor([&] { return memo->toPlainText().endsWith("OK."); }, 2000));
  t->setTimeStamps(true);
  pty.write("x");
  // With time stamps on, each arrival gets its own line prefixed by
  // hours:minutes:seconds.milliseconds and two spaces.
  QVERIFY(waitFor([&] { return memo->toPlainText().split('\n').last().contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3}  x$")); }, 2000));
  t->findChild<QAction*>("N1")->trigger();  // 关闭
  QVERIFY(!memo->isEnabled());
  // Bytes sent after closing must not appear; the 300 ms read gives them time to arrive if they
  // were going to.
  pty.write("late");
  pty.readFor(300);
  QVERIFY(memo->toPlainText().endsWith("<Close>"));
  TempDir out;
  QVERIFY(t->saveTo(out.file("traffic.txt")));
  QFile saved(out.file("traffic.txt"));
  QVERIFY(saved.open(QIODevice::ReadOnly));
  // The saved file holds the memo's text, including the "<Char>" marker written when the display
  // mode switched.
  QVERIFY(QString::fromUtf8(saved.readAll()).contains("01 AB \n<Char>\nOK.\n"));
  t->findChild<QAction*>("N2")->trigger();
  QVERIFY(memo->toPlainText().isEmpty());
}

}  // namespace wall::test
