// The plan list on the main window: "保存模式", "重命名" with Form8 and
// its refusals, and the recall by double click on the script runner, at
// the far end of a pseudo-terminal configured as the wall port.

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "gui/plans/plan_controller.h"
#include "gui/plans/rename_dialog.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

namespace {

QListWidget* planList(Program& p) { return p.window->findChild<QListWidget*>("ListBox1"); }

void doubleClick(Program& p, int row) {
  QListWidget* list = planList(p);
  list->setCurrentRow(row);
  const QRect rect = list->visualItemRect(list->item(row));
  // A double click is a click and then a second press that the item view
  // reads as the double click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// The level-1 login, which enables "保存模式".
bool loginLevel1(Program& p) { return logInAs(*p.window, Account::Level1); }

QMessageBox* message(Program& p) { return p.window->findChild<QMessageBox*>("planMessage"); }

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

void PlansTest::saveThenRecallByDoubleClick() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[SETTING]\nMatrixToScreenTime=5\n[Matrix]\nMatrix_Use=0\n");
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  QVERIFY(loginLevel1(p));
  planList(p)->setCurrentRow(2);
  p.window->findChild<QAction*>("N28")->trigger();
  QCOMPARE(hex(pty.readBytes(7, 2000)), QStringLiteral("FB B0 11 FF C9 03 AE"));
  // The plan is marked saved once the program saw its save go out in full
  // (the far end may read the frame a moment before that).
  QVERIFY(waitFor([&] { return p.session->plans().saved(2); }, 5000));
  QVERIFY(p.saved());
  QCOMPARE(SettingsFile(dir.file("Setting.ini").toStdString()).readInt("Wall", "Wall_Mode2_En", 0), 1);

  QSignalSpy done(p.window->planController(), &PlanController::scriptFinished);
  doubleClick(p, 2);
  QCOMPARE(hex(pty.readBytes(7, 2000)), QStringLiteral("FB B0 11 FF CA 03 AE"));
  QVERIFY(waitFor([&] { return done.count() >= 1; }, 2000));
  QVERIFY(!message(p)->isVisible());
}

void PlansTest::recallCanBeCancelledDuringItsPause() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"),
            wallPortOn(pty) + "[SETTING]\nMatrixToScreenTime=300\n[Matrix]\nMatrix_Use=0\n[Wall]\nWall_Mode1_En=1\n");
  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  QSignalSpy done(p.window->planController(), &PlanController::scriptFinished);
  doubleClick(p, 1);
  auto* progress = p.window->findChild<QProgressDialog*>("planProgress");
  QVERIFY(waitFor([&] { return progress->isVisible(); }, 2000));
  auto* cancel = progress->findChild<QPushButton*>();
  QVERIFY(cancel);
  cancel->click();
  QVERIFY(waitFor([&] { return done.count() == 1; }, 2000));
  QCOMPARE(done.at(0).at(0).toBool(), false);
  QVERIFY(pty.readFor(300).isEmpty());  // the wall frame after the 3 s pause never goes out
}

void PlansTest::nothingSelectedSavesAndRenamesNothing() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nRow=1\nCol=1\n");
  Program p(dir.file("Setting.ini"), false);
  QVERIFY(loginLevel1(p));
  planList(p)->setCurrentRow(-1);
  // What the start itself stores (the language, the unit defaults) goes
  // out through the write-behind saver: the file is compared once that
  // has landed, and again once anything the two actions wrote would have.
  QVERIFY(p.saved());
  const QByteArray before = readFile(dir.file("Setting.ini"));
  p.window->findChild<QAction*>("N28")->trigger();
  p.window->findChild<QAction*>("N27")->trigger();
  QVERIFY(p.saved());
  QCOMPARE(readFile(dir.file("Setting.ini")), before);
  QVERIFY(!p.window->findChild<RenameDialog*>("Form8")->isVisible());
}

void PlansTest::renameRefusesRepeatsAndEmptyNames() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[Wall]\nWall_Mode4=Morning\n");
  Program p(dir.file("Setting.ini"), false);
  planList(p)->setCurrentRow(1);
  p.window->findChild<QAction*>("N27")->trigger();
  auto* form8 = p.window->findChild<RenameDialog*>("Form8");
  QVERIFY(form8->isVisible());
  QCOMPARE(form8->windowTitle(), QStringLiteral("预案模式重命名"));
  auto* edit = form8->findChild<QLineEdit*>("Edit1");
  QCOMPARE(edit->text(), QStringLiteral("模式2"));
  auto* ok = form8->findChild<QPushButton*>("BitBtn1");

  const struct {
    QString name;
    QString text;
  } refusals[] = {{QStringLiteral("Morning"), QStringLiteral("  有重命名")},
                  {QStringLiteral("模式2"), QStringLiteral("  有重命名")},
                  {QString(), QStringLiteral("预案名不能为空")}};
  for (const auto& r : refusals) {
    edit->setText(r.name);
    ok->click();
    QVERIFY(message(p)->isVisible());
    QCOMPARE(message(p)->text(), r.text);
    QCOMPARE(message(p)->windowTitle(), QStringLiteral("错误提示"));
    QVERIFY(form8->isVisible());
    message(p)->close();
  }
  edit->setText(QStringLiteral("Evening"));
  ok->click();
  QVERIFY(!form8->isVisible());
  QCOMPARE(planList(p)->item(1)->text(), QStringLiteral("Evening"));
  QCOMPARE(planList(p)->currentRow(), 1);
  QVERIFY(p.saved());
  QCOMPARE(QString::fromStdString(SettingsFile(dir.file("Setting.ini").toStdString()).readString("Wall", "Wall_Mode1", "")),
           QStringLiteral("Evening"));
}

void PlansTest::refusalsInBothLanguages() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[Wall]\nWall_Mode4=Morning\n");
  Program p(dir.file("Setting.ini"), false);
  doubleClick(p, 3);
  QVERIFY(message(p)->isVisible());
  QCOMPARE(message(p)->text(), QStringLiteral("没有保存此预案"));
  QCOMPARE(message(p)->windowTitle(), QStringLiteral("错误提示"));
  message(p)->close();

  p.window->setLanguage(1);
  QCOMPARE(planList(p)->item(3)->text(), QStringLiteral("Mode4"));
  doubleClick(p, 3);
  QCOMPARE(message(p)->text(), QStringLiteral("Do not save this plan!"));
  QCOMPARE(message(p)->windowTitle(), QStringLiteral("Error"));
  message(p)->close();
  planList(p)->setCurrentRow(1);
  p.window->findChild<QAction*>("N27")->trigger();
  auto* form8 = p.window->findChild<RenameDialog*>("Form8");
  QCOMPARE(form8->windowTitle(), QStringLiteral("Mode rename"));
  form8->findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("Morning"));
  form8->findChild<QPushButton*>("BitBtn1")->click();
  QCOMPARE(message(p)->text(), QStringLiteral("Repeat name"));
  QCOMPARE(message(p)->windowTitle(), QStringLiteral("ERROR"));
}

}  // namespace wall::test
