// The picture-in-picture windows in the running program: the roaming page's
// sub-window panel on the wire, the roaming editor driven by the mouse
// (press zones, drags held on the canvas, percentages only at the release,
// the confirmation flash), its reset and its input control, and the
// roaming page's read-backs.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "core/settings/settings_file.h"
#include "gui/matrix/input_control_dialog.h"
#include "gui/link/control_pages.h"
#include "gui/matrix/matrix_dialogs.h"
#include "gui/matrix/pip_matrix_panel.h"
#include "gui/windows/roam_canvas.h"
#include "gui/windows/roaming_editor.h"
#include "gui/windows/windows_controller.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

namespace {

// Heather (product 5) has the roaming page; a 3 × 3 wall on the pty.
QString roamingWall(const Pty& pty, const QString& more = {}) {
  return wallPortOn(pty) + "[System]\nBoardSel=5\n[SETTING]\nRow=3\nCol=3\nbReadEn=1\nCmdDelayTime10Ms=300\n" + more;
}

// Opens a window on the block from the panel with size 30 % and position
// "右下", and takes its frames off the wire.
QByteArray openFromPanel(Program& p, Pty& pty, Selection block) {
  p.session->setSelection(block);
  QWidget* panel = p.window->windows()->panel();
  pick(child<QComboBox>(panel, "suiComboBox3"), 2);
  pick(child<QComboBox>(panel, "suiComboBox2"), 3);
  child<QPushButton>(panel, "suiButton2")->click();
  return pty.readBytes(14, 5000);
}

// A press, moves and a release on the rectangle, each at a point of the
// rectangle as it stands at that moment.
void drag(QWidget* rect, QPoint press, const std::vector<QPoint>& moves, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(rect, button, Qt::NoModifier, press);
  for (const QPoint& at : moves) QTest::mouseMove(rect, at);
  QTest::mouseRelease(rect, button, Qt::NoModifier, moves.empty() ? press : moves.back());
}

}  // namespace

void WindowsTest::panelOpensAndClosesOnTheWire() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), roamingWall(pty));
  Program p(dir.file("Setting.ini"));
  p.window->show();
  pty.readFor(50);
  QWidget* panel = p.window->windows()->panel();
  // On the roaming page, with the pop source lists inside it.
  QCOMPARE(panel->objectName(), QStringLiteral("Panel35"));
  QVERIFY(p.window->findChild<QWidget*>("Panel57")->isAncestorOf(panel));
  QVERIFY(panel->isAncestorOf(p.window->matrixDialogs()->pipPanel()));
  QVERIFY(child<QCheckBox>(panel, "suiCheckBox2")->isChecked());
  QVERIFY(!child<QCheckBox>(panel, "suiCheckBox2")->isEnabled());

  const QByteArray opened = openFromPanel(p, pty, {0, 0, 1, 1});
  // The presets (position 3, size 2), then the sub-source VGA (0x0C).
  QCOMPARE(hex(opened), QStringLiteral("FB B1 11 22 63 32 AE FB B1 11 22 61 0C AE"));
  QVERIFY(p.saved());
  SettingsFile file(dir.file("Setting.ini").toStdString());
  QCOMPARE(file.readInt("Unit1", "suiComboBox3", -1), 2);
  QCOMPARE(file.readInt("Unit1", "suiComboBox2", -1), 3);
  const int k = p.session->pops().getPopIndex(0x11, 0x22);
  QVERIFY(k >= 0);
  QVERIFY(file.readBool("WallPop", std::to_string(k) + "Enable", false));
  QCOMPARE(file.readInt("WallPop", std::to_string(k) + "IntPIPHPos", -1), 287);
  QCOMPARE(file.readInt("WallPopList", "ListLeng", -1), p.session->pops().count());
  QCOMPARE(file.readInt("Wall", "IntPIPHSize", -1), 122);

  // A second window over one of its units closes it first.
  QCOMPARE(hex(openFromPanel(p, pty, {1, 1, 2, 2})), QStringLiteral("FB B1 11 22 6D 00 AE FB B1 22 33 63 32 AE"));
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B1 22 33 61 0C AE"));
  QCOMPARE(p.session->pops().popList().size(), std::size_t{1});

  p.session->setSelection({1, 1, 2, 2});
  child<QPushButton>(panel, "suiButton3")->click();
  QCOMPARE(hex(pty.readBytes(14, 5000)), QStringLiteral("FB B0 22 33 6D 00 AE FB B1 22 33 6D 00 AE"));
  QVERIFY(p.session->pops().popList().empty());
}

void WindowsTest::refusalsSendNothing() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[System]\nBoardSel=5\n[SETTING]\nRow=20\nCol=20\n");
  Program p(dir.file("Setting.ini"));
  p.window->show();
  pty.readFor(50);
  ModalWatcher watcher([](QWidget* w) { w->close(); });
  p.session->setSelection({0, 0, 16, 1});
  child<QPushButton>(p.window->windows()->panel(), "suiButton2")->click();
  QVERIFY(waitFor([&] { return p.window->findChild<QWidget*>("popRefusal") != nullptr || !watcher.seen.isEmpty(); }));
  QCOMPARE(pty.readFor(300), QByteArray());
  QCOMPARE(p.session->pops().count(), 0);
}

void WindowsTest::editorDragsAndSendsOnRelease() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), roamingWall(pty));
  Program p(dir.file("Setting.ini"));
  p.window->show();
  pty.readFor(50);
  openFromPanel(p, pty, {0, 0, 1, 1});
  p.session->setSelection({2, 2, 2, 2});  // elsewhere: choosing the window selects its block

  child<QPushButton>(p.window->windows()->panel(), "suiButton87")->click();
  RoamingEditor* form25 = p.window->windows()->roamingEditor();
  QVERIFY(form25->isVisible());
  QCOMPARE(form25->windowModality(), Qt::ApplicationModal);
  QWidget* rect = child<QWidget>(form25, "Panel3");
  QVERIFY(!rect->isVisible());
  auto* list = child<QComboBox>(form25, "ComboBox1");
  QCOMPARE(list->count(), 1);
  QCOMPARE(list->itemText(0), QStringLiteral("1"));
  pick(list, 0);
  QVERIFY(rect->isVisible());
  QCOMPARE(child<QLabel>(form25, "Label2")->text(), QStringLiteral("1r1c-2r2c"));
  QCOMPARE(rect->geometry(), QRect(287, 157, 122, 66));
  QCOMPARE(p.session->selection(), (Selection{0, 0, 1, 1}));
  QCOMPARE(child<QWidget>(form25, "suiStringGrid1")->size(), QSize(409, 223));

  // A move from the middle: nothing on the wire until the release.
  QSignalSpy flashed(form25, &RoamingEditor::flashFinished);
  QTest::mousePress(rect, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
  QTest::mouseMove(rect, QPoint(50 - 137, 20 - 77));
  QCOMPARE(rect->geometry(), QRect(150, 80, 122, 66));
  QCOMPARE(pty.readFor(100), QByteArray());
  QTest::mouseRelease(rect, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
  // X = 150 × 100 / 287 = 52, Y = 80 × 100 / 157 = 50.
  QCOMPARE(hex(pty.readBytes(8, 5000)), QStringLiteral("F0 B3 11 22 70 34 32 A0"));
  // The confirmation flash: hidden and held, then back.
  QVERIFY(!rect->isVisible());
  QVERIFY(form25->editor().flashing());
  QTest::mousePress(rect, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseMove(rect, QPoint(100, 100));
  QTest::mouseRelease(rect, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QCOMPARE(rect->geometry(), QRect(150, 80, 122, 66));
  QCOMPARE(pty.readFor(100), QByteArray());
  QVERIFY(flashed.wait(5000));
  QVERIFY(rect->isVisible());
  QVERIFY(rect->isEnabled());
  QVERIFY(p.saved());
  const int k = p.session->pops().getPopIndex(0x11, 0x22);
  SettingsFile file(dir.file("Setting.ini").toStdString());
  QCOMPARE(file.readInt("WallPop", std::to_string(k) + "IntPIPHPos", -1), 150);
  QCOMPARE(file.readInt("WallPop", std::to_string(k) + "IntPIPVPos", -1), 80);

  // The bottom-right corner resizes both, held on the canvas.
  drag(rect, QPoint(120, 64), {QPoint(400, 100)});
  QCOMPARE(rect->geometry(), QRect(150, 80, 259, 100));
  // W = 259 × 100 / 259 = 100, H = 100 × 100 / 143 = 69.
  QCOMPARE(hex(pty.readBytes(8, 5000)), QStringLiteral("F0 B3 11 22 71 64 45 A0"));
  QVERIFY(flashed.wait(5000));

  // The top-right corner moves; the right edge alone widens, never below 10.
  drag(rect, QPoint(257, 2), {QPoint(157, 2)});
  QCOMPARE(rect->geometry(), QRect(50, 80, 259, 100));
  QCOMPARE(hex(pty.readBytes(8, 5000)).left(14), QStringLiteral("F0 B3 11 22 70"));
  QVERIFY(flashed.wait(5000));
  drag(rect, QPoint(257, 50), {QPoint(-30, 50)});
  QCOMPARE(rect->geometry(), QRect(50, 80, 10, 100));
  QCOMPARE(hex(pty.readBytes(8, 5000)).left(14), QStringLiteral("F0 B3 11 22 71"));
  QVERIFY(flashed.wait(5000));

  // A right-button release stores the rectangle and sends nothing.
  drag(rect, QPoint(5, 50), {QPoint(5, 20)}, Qt::RightButton);
  QCOMPARE(rect->geometry(), QRect(50, 50, 10, 100));
  QCOMPARE(pty.readFor(200), QByteArray());
  QVERIFY(!form25->editor().flashing());
  QCOMPARE(p.session->pops().at(p.session->pops().getPopIndex(0x11, 0x22)).rect, (PopRect{50, 50, 10, 100}));
  for (QWidget* menu : QApplication::topLevelWidgets()) {
    if (menu->inherits("QMenu") && menu->isVisible()) menu->close();
  }

  // "漫游窗口复位": the reset frame, a 10 × 10 rectangle, the Wall keys.
  child<QAction>(form25, "PIP1")->trigger();
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B0 11 22 6E 01 AE"));
  QCOMPARE(rect->geometry(), QRect(0, 0, 10, 10));
  QVERIFY(p.saved());
  SettingsFile again(dir.file("Setting.ini").toStdString());
  QCOMPARE(again.readInt("Wall", "IntPIPHSize", -1), 10);
  QCOMPARE(again.readInt("Wall", "IntPIPHPos", -1), 0);
  form25->hide();
}

void WindowsTest::editorFineTuningAndInputControl() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), roamingWall(pty, "[Unit14]\nComboBox18=6\n"));
  Program p(dir.file("Setting.ini"));
  p.window->show();
  pty.readFor(50);
  openFromPanel(p, pty, {0, 0, 0, 1});
  pty.readFor(300);
  p.window->windows()->openRoamingEditor();
  RoamingEditor* form25 = p.window->windows()->roamingEditor();
  pick(child<QComboBox>(form25, "ComboBox1"), 0);

  // "写", "+" and "-" address the window's block.
  auto* bar = child<QScrollBar>(form25, "suiScrollBar15");
  bar->setValue(40);
  QCOMPARE(child<QLineEdit>(form25, "suiEdit11")->text(), QStringLiteral("40"));
  child<QPushButton>(form25, "suiScrollBar15Write")->click();
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B1 11 12 65 28 AE"));
  child<QPushButton>(form25, "suiScrollBar17Plus")->click();
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B0 11 12 68 01 AE"));

  // "读取本页数据": four reads into the rows, success only with all four.
  child<QAction>(form25, "MenuItem1")->trigger();
  const QByteArray replies[] = {QByteArray::fromHex("116514AE"), QByteArray::fromHex("11661EAE"),
                                QByteArray::fromHex("116728AE"), QByteArray::fromHex("116832AE")};
  for (const QByteArray& reply : replies) {
    QCOMPARE(hex(pty.readBytes(7, 5000)).mid(12, 2), hex(reply.mid(1, 1)));
    pty.write(reply);
  }
  QVERIFY(waitFor([&] { return !form25->reading(); }, 10000));
  QCOMPARE(child<QScrollBar>(form25, "suiScrollBar16")->value(), 30);
  QCOMPARE(child<QLineEdit>(form25, "suiEdit13")->text(), QStringLiteral("50"));
  QCOMPARE(child<QLabel>(p.window.get(), "StatusPanel3")->text(), QStringLiteral("读取状态: 成功"));

  // "输入控制" in roaming mode: the source to the window, then its
  // rectangle as a move and a resize; the grid's units keep their source.
  const int sourceBefore = p.session->units().source(0, 0);
  child<QAction>(form25, "N1")->trigger();
  InputControlDialog* form14 = p.window->matrixDialogs()->inputControl();
  QVERIFY(form14->isVisible());
  QVERIFY(form14->roaming());
  pick(child<QComboBox>(form14, "ComboBox18"), 6);  // Heather "DVI1"
  child<QPushButton>(form14, "Button1")->click();
  QVERIFY(!form14->roaming());
  // The window stands at the bottom right, 30 %: 100 % of its room each way.
  QCOMPARE(hex(pty.readBytes(23, 8000)),
           QStringLiteral("FB B1 11 12 61 0E AE F0 B3 11 12 70 64 64 A0 F0 B3 11 12 71 64 64 A0"));
  QCOMPARE(p.session->units().source(0, 0), sourceBefore);
  form25->hide();
}

void WindowsTest::roamingPageReadBacksApplyWhatTheyRead() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), roamingWall(pty));
  Program p(dir.file("Setting.ini"));
  p.window->show();
  pty.readFor(50);
  QWidget* panel = p.window->windows()->panel();
  auto* sources = child<QComboBox>(panel, "suiComboBox1");
  QCOMPARE(sources->currentIndex(), 0);

  child<QPushButton>(panel, "suiButton91")->click();
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B2 11 11 63 01 AE"));
  pty.write(QByteArray::fromHex("116374AE"));  // position 7 less 5, size 4
  QVERIFY(waitFor([&] { return child<QComboBox>(panel, "suiComboBox3")->currentIndex() == 4; }, 10000));
  QCOMPARE(child<QComboBox>(panel, "suiComboBox2")->currentIndex(), 2);
  QVERIFY(waitFor([&] { return !p.window->controlPages()->reading(); }, 10000));

  child<QPushButton>(panel, "suiButton92")->click();
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B2 11 11 61 01 AE"));
  pty.write(QByteArray::fromHex("11610FAE"));  // Heather's "DVI2"
  QVERIFY(waitFor([&] { return sources->currentIndex() == 7; }, 10000));
  QVERIFY(waitFor([&] { return !p.window->controlPages()->reading(); }, 10000));
  QCOMPARE(child<QLabel>(p.window.get(), "StatusPanel3")->text(), QStringLiteral("读取状态: 成功"));

  // A code no source of the product sends: the list stays, the read fails.
  child<QPushButton>(panel, "suiButton92")->click();
  QCOMPARE(hex(pty.readBytes(7, 5000)), QStringLiteral("FB B2 11 11 61 01 AE"));
  pty.write(QByteArray::fromHex("116162AE"));
  QVERIFY(waitFor([&] { return !p.window->controlPages()->reading(); }, 10000));
  QCOMPARE(sources->currentIndex(), 7);
  QCOMPARE(child<QLabel>(p.window.get(), "StatusPanel3")->text(), QStringLiteral("读取状态: 失败"));
  QVERIFY(p.saved());
  SettingsFile file(dir.file("Setting.ini").toStdString());
  QCOMPARE(file.readInt("Unit1", "suiComboBox1", -1), 7);
  QCOMPARE(file.readInt("Unit1", "suiComboBox3", -1), 4);
}

// Right after "开子窗口" the editor opens on that window, its fine-tuning
// rows showing where it stands; a drag moves them with it.
void WindowsTest::editorOpensOnTheWindowJustOpened() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), roamingWall(pty));
  Program p(dir.file("Setting.ini"));
  p.window->show();
  pty.readFor(50);
  openFromPanel(p, pty, {0, 0, 1, 1});
  child<QPushButton>(p.window->windows()->panel(), "suiButton87")->click();
  RoamingEditor* form25 = p.window->windows()->roamingEditor();
  QVERIFY(form25->isVisible());
  QWidget* rect = child<QWidget>(form25, "Panel3");
  QVERIFY(rect->isVisible());
  QCOMPARE(child<QComboBox>(form25, "ComboBox1")->currentIndex(), 0);
  QCOMPARE(child<QLabel>(form25, "Label2")->text(), QStringLiteral("1r1c-2r2c"));
  // The preset rectangle 287,157 122 × 66: at the bottom right, 100 %;
  // as wide and high as the room right and below it, 100 %.
  auto field = [&](const char* name) { return child<QLineEdit>(form25, name)->text(); };
  QCOMPARE(field("suiEdit11"), QStringLiteral("100"));
  QCOMPARE(field("suiEdit12"), QStringLiteral("100"));
  QCOMPARE(field("suiEdit14"), QStringLiteral("100"));
  QCOMPARE(field("suiEdit13"), QStringLiteral("100"));
  // Moved to 150,80: X = 150 × 100 / 287 = 52, Y = 80 × 100 / 157 = 50.
  QTest::mousePress(rect, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
  QTest::mouseMove(rect, QPoint(50 - 137, 20 - 77));
  QTest::mouseRelease(rect, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
  QCOMPARE(hex(pty.readBytes(8, 5000)), QStringLiteral("F0 B3 11 22 70 34 32 A0"));
  QCOMPARE(field("suiEdit11"), QStringLiteral("52"));
  QCOMPARE(field("suiEdit12"), QStringLiteral("50"));
  form25->hide();
}

}  // namespace wall::test
