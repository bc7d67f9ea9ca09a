// The control-panel pages: clicks and list changes → the bytes at the wall
// port, the value fields, and read-back into the controls.

#include <QComboBox>
#include <QFile>
#include <QAction>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QListView>
#include <QStatusBar>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <QJsonDocument>
#include <QJsonObject>

#include "gui/link/control_pages.h"
#include "io/history_store.h"
#include "io/operation_history.h"
#include "gui/link/traffic_window.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

void ControlPagesTest::choiceSendsAtOnceOnlyWithReadBackOff() {
  TempDir dir;
  Pty pty;
  // bReadEn=0 with BoardSel=6: choosing item 1 sends a frame at once, and the read-back widgets
  // Button1 and suiScrollBar1 are hidden.
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nbReadEn=0\n[System]\nBoardSel=6\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.show();
  pick(child<QComboBox>(&w, "suiComboBox8"), 1);
  QCOMPARE(hex(pty.readBytes(7, 2000)), QStringLiteral("FB B0 11 11 9A 01 AE"));
  QVERIFY(child<QPushButton>(&w, "Button1")->isHidden());
  QVERIFY(child<QScrollBar>(&w, "suiScrollBar1")->isHidden());

  p.session->setSwitch(wall::Session::Switch::readBack, true);
  // setBoard reapplies the board after read-back is switched on. After that, both widgets show.
  p.session->setBoard();
  QVERIFY(!child<QScrollBar>(&w, "suiScrollBar1")->isHidden());
  QVERIFY(!child<QPushButton>(&w, "Button1")->isHidden());
  // With read-back on, the same choice sends nothing. Only suiButton96 sends, and its frame's
  // second byte is B1 rather than B0.
  pick(child<QComboBox>(&w, "suiComboBox8"), 1);
  QCOMPARE(pty.readFor(200), QByteArray());
  QTest::mouseClick(child<QPushButton>(&w, "suiButton96"), Qt::LeftButton);
  QCOMPARE(hex(pty.readBytes(7, 2000)), QStringLiteral("FB B1 11 11 9A 01 AE"));
}

void ControlPagesTest::buttonsSendTheirFrames() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[System]\nBoardSel=4\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.show();
  // Three clicks on BitBtn9 and one on btn1 are read as one 28-byte block of four frames.
  // BitBtn9's frames end B2 00, B2 01, B2 00: odd-numbered clicks send 00 and even-numbered ones
  // 01.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(child<QPushButton>(&w, "BitBtn9"), Qt::LeftButton);
  QTest::mouseClick(child<QPushButton>(&w, "btn1"), Qt::LeftButton);
  // Elder: the freeze button counts its clicks.
  QCOMPARE(hex(pty.readBytes(4 * 7, 2000)),
           QStringLiteral("FB B1 11 11 B2 00 AE FB B1 11 11 B2 01 AE FB B1 11 11 B2 00 AE FB B1 11 11 B1 0F AE"));
  // Each frame is the desktop's row in the history: the control, the units
  // and the frame, sent.
  const std::vector<HistoryEntry> rows = historyRows(p, 4);
  // The four rows come back in send order. rows[1] is BitBtn9's second click (frame B2 01), and
  // rows[3] is btn1.
  QCOMPARE(rows.size(), std::size_t{4});
  QCOMPARE(rows[1].operation, QStringLiteral("panel"));
  QCOMPARE(rows[1].frontEnd, QStringLiteral("desktop"));
  QCOMPARE(rows[1].result, QStringLiteral("sent"));
  QCOMPARE(rows[1].bytesSent, 7);
  // args is stored as JSON text. The frame is kept as uppercase spaced hex, the same form hex()
  // gives.
  const QJsonObject args = QJsonDocument::fromJson(rows[1].args.toUtf8()).object();
  QCOMPARE(args["control"].toString(), QStringLiteral("BitBtn9"));
  QCOMPARE(args["frame"].toString(), QStringLiteral("FB B1 11 11 B2 01 AE"));
  QCOMPARE(args["units"].toString(), QStringLiteral("1,1,1,1"));
  QCOMPARE(QJsonDocument::fromJson(rows[3].args.toUtf8()).object()["control"].toString(), QStringLiteral("btn1"));
}

void ControlPagesTest::valueFieldsClampAndSendNothing() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nbReadEn=1\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.show();
  auto* edit = child<QLineEdit>(&w, "suiEdit1");
  auto* bar = child<QScrollBar>(&w, "suiScrollBar1");
  edit->clear();
  // Typing 150 clamps to 100. In "4a2" the letter is dropped, giving 42. The scroll bar follows
  // the field, and neither change sends anything to the port.
  QTest::keyClicks(edit, "150");
  QCOMPARE(edit->text(), QStringLiteral("100"));
  QCOMPARE(bar->value(), 100);
  edit->clear();
  QTest::keyClicks(edit, "4a2");
  QCOMPARE(edit->text(), QStringLiteral("42"));
  QCOMPARE(bar->value(), 42);
  QCOMPARE(pty.readFor(200), QByteArray());
}

void ControlPagesTest::rawSenderSendsAndRefusesEmpty() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty));
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.show();
  auto* list = child<QComboBox>(&w, "ComboBox1");
  // Lower-case spaced hex is accepted and sent as those seven bytes. The list then holds two
  // entries.
  list->setEditText(QStringLiteral("f5 b0 11 ff 40 01 ae"));
  QTest::mouseClick(child<QPushButton>(&w, "BitBtn61"), Qt::LeftButton);
  QCOMPARE(hex(pty.readBytes(7, 2000)), QStringLiteral("F5 B0 11 FF 40 01 AE"));
  QCOMPARE(list->count(), 2);
  // "zz" holds no hex digits, so it is refused as an empty command with a message box found by its
  // object name.
  list->setEditText(QStringLiteral("zz"));
  QTest::mouseClick(child<QPushButton>(&w, "BitBtn61"), Qt::LeftButton);
  QVERIFY(waitFor([&] { return w.findChild<QMessageBox*>("rawSenderMessage") != nullptr; }));
  QCOMPARE(w.findChild<QMessageBox*>("rawSenderMessage")->text(), QStringLiteral("命令不能为空!"));
}

void ControlPagesTest::readButtonFillsTheGroup() {
  TempDir dir;
  Pty pty;
  // Polls for 3 s: the reply is written only after the test has seen the
  // request, which can take a while on a loaded machine.
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nbReadEn=1\nCmdDelayTime10Ms=300\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.show();
  QTest::mouseClick(child<QPushButton>(&w, "suiButton15"), Qt::LeftButton);
  // The request is read first, then the 4-byte reply is written back. Its third byte, 0x32, is 50,
  // which must reach both the scroll bar and the field.
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B2 11 11 41 01 AE"));
  pty.write(QByteArray::fromHex("114132AE"));
  QVERIFY(waitFor([&] { return child<QScrollBar>(&w, "suiScrollBar1")->value() == 50; }, 10000));
  QCOMPARE(child<QLineEdit>(&w, "suiEdit1")->text(), QStringLiteral("50"));
  // reading() turns false only once the read is over, and the status label then reports success.
  QVERIFY(waitFor([&] { return !w.controlPages()->reading(); }, 10000));
  QCOMPARE(child<QLabel>(&w, "StatusPanel3")->text(), QStringLiteral("读取状态: 成功"));
}

void ControlPagesTest::readSourcesStopsWithTheMessage() {
  TempDir dir;
  Pty pty;
  // Language=1 makes the stop message come out in English.
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nbReadEn=1\nCmdDelayTime10Ms=300\nLanguage=1\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.show();
  p.session->setSelection(Selection{0, 0, 1, 1});
  w.controlPages()->readSources();
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B2 11 11 30 01 AE"));
  // The reply for unit (0,0) is written first, then stop (suiButton97) is clicked. The unit keeps
  // the value read, and no request for the next unit of the 2 × 2 block follows.
  pty.write(QByteArray::fromHex("11300FAE"));  // HDMI
  QTest::mouseClick(child<QPushButton>(&w, "suiButton97"), Qt::LeftButton);
  QVERIFY(waitFor([&] { return w.findChild<QMessageBox*>("readMessage") != nullptr; }, 10000));
  QCOMPARE(w.findChild<QMessageBox*>("readMessage")->text(), QStringLiteral("You terminated the read!"));
  QCOMPARE(p.session->units().source(0, 0), 11);
  QCOMPARE(pty.readFor(300), QByteArray());  // no request for the next unit
}

void ControlPagesTest::readReplyReachesTheReadAndTheTrafficWindow() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nbReadEn=1\nCmdDelayTime10Ms=300\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.show();
  TrafficWindow* t = w.trafficWindow();
  // The traffic window's monitor must not take the reply away from the read.
  QVERIFY(t->monitoring());  // on from the start
  t->findChild<QAction*>("N3")->trigger();  // hexadecimal
  auto* memo = t->findChild<QPlainTextEdit*>("Memo1");
  QTest::mouseClick(child<QPushButton>(&w, "suiButton15"), Qt::LeftButton);
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B2 11 11 41 01 AE"));
  pty.write(QByteArray::fromHex("114132AE"));
  // The monitor looks far more often than the read polls: each must still
  // get the reply.
  QVERIFY(waitFor([&] {
    // tick() runs in every poll, so the monitor looks many times between the read's own polls.
    // Both the scroll bar and the memo (spaced hex with a trailing space) must still see the same
    // reply.
    w.tick();
    return child<QScrollBar>(&w, "suiScrollBar1")->value() == 50 && memo->toPlainText().endsWith("11 41 32 AE ");
  }, 10000));
  QVERIFY(waitFor([&] { return !w.controlPages()->reading(); }, 10000));
  QCOMPARE(child<QLabel>(&w, "StatusPanel3")->text(), QStringLiteral("读取状态: 成功"));
}

void ControlPagesTest::secondReadClickGetsAStatusNote() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nbReadEn=1\nCmdDelayTime10Ms=300\nLanguage=1\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.show();
  QTest::mouseClick(child<QPushButton>(&w, "suiButton15"), Qt::LeftButton);
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B2 11 11 41 01 AE"));
  // The status bar is empty before the second click, so the note that follows comes from that
  // click.
  QVERIFY(w.statusBar()->currentMessage().isEmpty());
  // No reply comes: the read polls for 3 s, and a second click meanwhile
  // is refused with a note, not silently.
  QTest::mouseClick(child<QPushButton>(&w, "suiButton15"), Qt::LeftButton);
  QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("A read is running; wait until it ends"));
  // stopReading ends the 3 s poll early, so the test does not wait for it.
  w.controlPages()->stopReading();
  QVERIFY(waitFor([&] { return !w.controlPages()->reading(); }, 10000));
}

// The names the dialog's file list shows, once it has listed `dir`.
static QStringList listedFiles(QFileDialog* d) {
  // listView is the list of Qt's own non-native file dialog. The dialog fills it asynchronously,
  // so callers poll until a name appears.
  auto* view = child<QListView>(d, "listView");
  QStringList names;
  const QModelIndex root = view->rootIndex();
  for (int r = 0; r < view->model()->rowCount(root); ++r) names << view->model()->index(r, 0, root).data().toString();
  return names;
}

void ControlPagesTest::configFileDialogsListAndSaveCfgFiles() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nbReadEn=1\n");
  // Only old.cfg should be listed: notes.txt and Setting.ini must be filtered out.
  writeFile(dir.file("old.cfg"), "CmdVidoHue:68\r\n");
  writeFile(dir.file("notes.txt"), "not a list\n");
  Program p(dir.file("Setting.ini"));
  MainWindow& w = *p.window;
  w.show();

  child<QPushButton>(&w, "suiButton130")->click();
  auto* open = child<QFileDialog>(&w, "OpenFileDialog");
  open->setDirectory(dir.path());
  QVERIFY(waitFor([&] { return listedFiles(open).contains("old.cfg"); }, 5000));
  QVERIFY(!listedFiles(open).contains("notes.txt"));
  QVERIFY(!listedFiles(open).contains("Setting.ini"));
  open->reject();

  // A name that has the extension already is saved under that name.
  child<QPushButton>(&w, "suiButton129")->click();
  auto* save = child<QFileDialog>(&w, "SaveFileDialog");
  save->setDirectory(dir.path());
  save->selectFile(dir.file("mine.cfg"));
  // accept is invoked through the meta-object, as a click on the dialog's button would. The file
  // is checked afterwards because it is written after the dialog closes.
  QMetaObject::invokeMethod(save, "accept");
  QVERIFY(waitFor([&] { return QFile::exists(dir.file("mine.cfg")); }));
  // A name that already ends in .cfg gets no second extension.
  QVERIFY(!QFile::exists(dir.file("mine.cfg.cfg")));
}

}  // namespace wall::test
