// The timer system in the running program: Form26 reached from "定时系统",
// an entry firing on the wall port when its time comes (the controller's
// tick is driven with chosen times, never by waiting for the clock), and
// the processor's recall notice acted on, at the far end of a
// pseudo-terminal configured as the wall port.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QWebSocket>

#include "core/app/input_switch_operation.h"
#include "core/app/schedule_operations.h"
#include "gui/app/remote_dialog.h"
#include "gui/link/traffic_window.h"
#include "gui/sim/demo_mode.h"
#include "gui/sim/virtual_wall_window.h"
#include "gui/schedule/schedule_controller.h"
#include "gui/schedule/timer_dialog.h"
#include "gui/schedule/tour_dialog.h"
#include "io/history_store.h"
#include "io/operation_history.h"
#include "io/wall_service.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

namespace {

// The level-1 login that shows "定时系统", then the operator's click.
QWidget* openForm26(Program& p) {
  if (!logInAs(*p.window, Account::Level1)) return nullptr;
  auto* action = p.window->findChild<QAction*>("N22");
  if (!action->isVisible() || !action->isEnabled()) return nullptr;
  action->trigger();
  QWidget* form = p.window->schedule()->dialog();
  return form && form->isVisible() ? form : nullptr;
}

// Fills the dialog's inputs for a one-off entry at `at`.
void enterOneOff(QWidget* form, const QDate& date, int hour, int minute, int second) {
  child<QDateEdit>(form, "DateTimePicker1")->setDate(date);
  child<QComboBox>(form, "ComboBox6")->setCurrentIndex(0);  // 不重复
  child<QComboBox>(form, "ComboBox1")->setCurrentIndex(hour);
  child<QComboBox>(form, "ComboBox2")->setCurrentIndex(minute);
  child<QComboBox>(form, "ComboBox8")->setCurrentIndex(second);
}

int storedInt(const QString& path, const char* section, const char* key) {
  return SettingsFile(path.toStdString()).readInt(section, key, -1);
}

}  // namespace

void ScheduleTest::dialogAddsRefusesAndDeletes() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty));
  Program p(dir.file("Setting.ini"));
  ModalWatcher watcher;
  QWidget* form = openForm26(p);
  QVERIFY(form);
  auto* list = child<QListWidget>(form, "ListBox1");
  QCOMPARE(list->count(), 0);

  p.session->setSelection(Selection{0, 0, 1, 1});
  enterOneOff(form, QDate(2030, 6, 1), 7, 30, 0);
  QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);  // 增加开机
  QCOMPARE(list->count(), 1);
  QVERIFY2(list->item(0)->text().contains("2030"), qPrintable(list->item(0)->text()));
  QVERIFY(p.saved());
  QCOMPARE(storedInt(dir.file("Setting.ini"), "NO.0", "TimerSystem.bEnable"), 1);

  // A plan that was never saved is refused with the system's message and
  // adds nothing.
  child<QComboBox>(form, "ComboBox7")->setCurrentIndex(3);
  QTest::mouseClick(child<QPushButton>(form, "BitBtn3"), Qt::LeftButton);
  QVERIFY(waitFor([&] { return watcher.seen.contains("timerPlanNotSaved: 没有保存此预案"); }));
  QCOMPARE(list->count(), 1);

  // The master switch is written at once.
  auto* master = child<QCheckBox>(form, "CheckBox1");
  QVERIFY(!master->isChecked());
  master->click();
  QVERIFY(p.session->timerSystemEnabled());
  QVERIFY(p.saved());
  QCOMPARE(storedInt(dir.file("Setting.ini"), "TimerSystem", "Enable"), 1);

  list->setCurrentRow(0);
  QTest::mouseClick(child<QPushButton>(form, "BitBtn4"), Qt::LeftButton);  // 删除
  QCOMPARE(list->count(), 0);
  QVERIFY(p.saved());
  QCOMPARE(storedInt(dir.file("Setting.ini"), "NO.0", "TimerSystem.bEnable"), 0);
}

// A monthly entry takes its day whatever month the hidden date picker
// shows; an impossible one-off date is refused with a message.
void ScheduleTest::monthlyDayWhateverThePickerAndRefusalsSayWhy() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "");
  Program p(dir.file("Setting.ini"), false);
  ModalWatcher watcher;
  QWidget* form = openForm26(p);
  QVERIFY(form);
  auto* list = child<QListWidget>(form, "ListBox1");
  struct Case {
    QDate picker;
    int day;  // 1-based
  } cases[] = {{QDate(2026, 4, 10), 31}, {QDate(2027, 2, 3), 30}, {QDate(2027, 2, 3), 31}};
  int added = 0;
  for (const Case& c : cases) {
    child<QDateEdit>(form, "DateTimePicker1")->setDate(c.picker);
    child<QComboBox>(form, "ComboBox6")->setCurrentIndex(5);  // 每月重复
    child<QComboBox>(form, "ComboBox5")->setCurrentIndex(c.day - 1);
    QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(list->count(), ++added);
    QCOMPARE(p.session->timers().at(added - 1).wDay, c.day);
  }
  QVERIFY(watcher.seen.isEmpty());

  // 30 February as a one-off date: refused, and the operator is told.
  child<QDateEdit>(form, "DateTimePicker1")->setDate(QDate(2027, 2, 3));
  child<QComboBox>(form, "ComboBox6")->setCurrentIndex(0);
  child<QComboBox>(form, "ComboBox5")->setCurrentIndex(29);
  QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
  QVERIFY(waitFor([&] { return watcher.seen.filter("timerRefused:").size() == 1; }));
  QCOMPARE(list->count(), added);
}

void ScheduleTest::dueEntryFiresOnTheWallPortAndIsFreed() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + "[TimerSystem]\nEnable=1\n");
  Program p(dir.file("Setting.ini"));
  QWidget* form = openForm26(p);
  QVERIFY(form);
  p.session->setSelection(Selection{0, 0, 1, 1});
  enterOneOff(form, QDate(2030, 6, 1), 7, 30, 0);
  QTest::mouseClick(child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
  auto* list = child<QListWidget>(form, "ListBox1");
  QCOMPARE(list->count(), 1);
  pty.readFor(50);

  WallService* timers = &p.app->wall();
  timers->tickAt(CivilTime{2030, 6, 1, 7, 29, 59});
  QVERIFY(pty.readFor(300).isEmpty());
  timers->tickAt(CivilTime{2030, 6, 1, 7, 30, 0});
  QCOMPARE(hex(pty.readBytes(7, 3000)), QStringLiteral("FB B0 11 22 10 01 AE"));
  // Used up: its line goes and its slot is free on the disk.
  QCOMPARE(list->count(), 0);
  QVERIFY(p.saved());
  QCOMPARE(storedInt(dir.file("Setting.ini"), "NO.0", "TimerSystem.bEnable"), 0);
  // A later tick fires nothing again.
  timers->tickAt(CivilTime{2030, 6, 1, 7, 30, 1});
  QVERIFY(pty.readFor(300).isEmpty());
}

void ScheduleTest::masterSwitchOffFiresNothing() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty));
  Program p(dir.file("Setting.ini"));
  QWidget* form = openForm26(p);
  QVERIFY(form);
  p.session->setSelection(Selection{0, 0, 0, 0});
  enterOneOff(form, QDate(2030, 6, 1), 7, 30, 0);
  QTest::mouseClick(child<QPushButton>(form, "BitBtn2"), Qt::LeftButton);  // 增加关机
  pty.readFor(50);
  p.app->wall().tickAt(CivilTime{2030, 6, 1, 7, 29, 0});
  p.app->wall().tickAt(CivilTime{2030, 6, 1, 7, 31, 0});
  QVERIFY(pty.readFor(300).isEmpty());
  QCOMPARE(child<QListWidget>(form, "ListBox1")->count(), 1);
}

void ScheduleTest::recallNoticeRecallsTheSavedPlansMatrices() {
  // A VGA matrix on the wall port; plan 1 routes input 3 to output 1.
  const QString settings =
      "[SETTING]\nRow=1\nCol=1\nCmdForm=0\n[System]\nBoardSel=6\n[Wall]\nWall_Mode0_En=1\n"
      "[Matrix]\nWall_Mode0Matrix_VGA_InputStr0=3\nMatrix_Use=1\nVGA_Company=8\nVGA_ID=1\n"
      "Matrix_VGA_DelayTime=50\nMatrix_VGA_OutputStr0=1\n";
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"), wallPortOn(pty) + settings);

  // What recalling plan 1's matrices puts on the line, as the core builds it.
  QByteArray expected;
  {
    TempDir other;
    writeFile(other.file("Setting.ini"), settings);
    SettingsFile file(other.file("Setting.ini").toStdString());
    Session s(file, other.path().toStdString());
    s.load();
    const RecallNoticeOutcome out = actOnRecallNotice(s, 0);
    QCOMPARE(out.refusal, PlanRefusal::None);
    for (const Step& step : out.script.steps()) {
      if (const auto* send = std::get_if<SendStep>(&step)) {
        expected.append(reinterpret_cast<const char*>(send->bytes.data()), static_cast<qsizetype>(send->bytes.size()));
      }
    }
  }
  QVERIFY2(!expected.isEmpty(), "the plan routes a matrix input");
  QVERIFY2(!expected.contains(char(0xFB)), "a recall notice sends no wall frame");

  Program p(dir.file("Setting.ini"));
  pty.readFor(50);
  // The notice split across two packages is still one notice.
  pty.write(QByteArray::fromHex("FAF5") + "Rec");
  pty.readFor(100);
  pty.write(QByteArray("all") + char(0) + ".");
  QCOMPARE(hex(pty.readBytes(static_cast<int>(expected.size()), 3000)), hex(expected));
  QVERIFY(waitFor([&] { return p.session->plans().current() == 0; }));

  // Plan 2 was never saved: ignored, with a line in the traffic window.
  pty.write(QByteArray::fromHex("FAF5") + "Recall" + char(1) + ".");
  TrafficWindow* traffic = p.window->trafficWindow();
  QVERIFY(waitFor([&] { return traffic->text().contains("预案 2 没有保存"); }));
  QVERIFY(pty.readFor(300).isEmpty());
}

// The API served by the desktop program tells the processor's recall
// notices as `wallctl serve` does (the running wall is the same), and a
// notice that arrives while the traffic window's monitoring is off is not
// acted on.
void ScheduleTest::desktopApiSendsRecallEventsWhileMonitoringIsOn() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"),
            "[SETTING]\nRow=1\nCol=2\n[Wall]\nWall_Mode0_En=1\nWall_Mode1_En=1\nWall_Mode2_En=1\n"
            "[Remote]\nEnable=1\nHttp=127.0.0.1:0\nTcp=127.0.0.1:0\n");
  Program p(dir.file("Setting.ini"), false);
  auto* demo = new DemoMode(*p.session, *p.window);
  p.window->openPorts();
  demo->show();
  installRemoteControl(*p.window, *p.app, dir.file("Setting.ini.tokens").toStdString());
  child<QAction>(p.window.get(), "remoteControl")->trigger();  // where the operator reads the address
  auto* state = child<QLabel>(p.window.get(), "remoteState");
  QVERIFY(waitFor([&] { return state->text().contains(QStringLiteral("http://127.0.0.1:")); }, 10000));
  const QString text = state->text();
  const int port = text.mid(text.indexOf(QStringLiteral("http://127.0.0.1:")) + 17).section(' ', 0, 0).toInt();
  QVERIFY(port > 0);

  QWebSocket ws;
  QList<QJsonObject> events;
  QObject::connect(&ws, &QWebSocket::textMessageReceived,
                   [&](const QString& m) { events.append(QJsonDocument::fromJson(m.toUtf8()).object()); });
  ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/events").arg(port)));
  QVERIFY(waitFor([&] { return !events.isEmpty(); }, 10000));
  auto recallEvents = [&](int plan) {
    int n = 0;
    for (const QJsonObject& e : events) n += e["event"] == "recall" && e["plan"].toInt() == plan && e["recalled"].toBool();
    return n;
  };

  // Someone at the processor recalls plan 1: the virtual wall's button.
  VirtualWallWindow* wall = demo->wallWindow();
  auto* plan = child<QSpinBox>(wall, "recallPlan");
  auto* send = child<QPushButton>(wall, "sendRecallNotice");
  plan->setValue(1);
  send->click();
  QVERIFY(waitFor([&] { return recallEvents(1) == 1; }, 10000));
  QCOMPARE(p.session->plans().current(), 0);

  // Monitoring off ("关闭"): plan 2's notice is not acted on; on again
  // ("打开"), plan 3's is - and plan 2's never comes.
  TrafficWindow* traffic = p.window->trafficWindow();
  traffic->findChild<QAction*>("N1")->trigger();
  plan->setValue(2);
  send->click();
  QCoreApplication::processEvents();
  traffic->findChild<QAction*>("N0")->trigger();
  plan->setValue(3);
  send->click();
  QVERIFY(waitFor([&] { return recallEvents(3) == 1; }, 10000));
  QCOMPARE(recallEvents(2), 0);
  QCOMPARE(p.session->plans().current(), 2);
  ws.close();
}

// A timer entry that comes due while its last run still goes on is skipped,
// and the traffic window says so (the desktop's clock is virtual here).
void ScheduleTest::timerFiringWhoseRunGoesOnIsSkippedAndNoted() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"),
            "[SETTING]\nRow=1\nCol=1\n[TimerSystem]\nEnable=1\n"
            "[NO.3]\nTimerSystem.bEnable=1\nTimerSystem.RepeatTimeSel=1\nTimerSystem.wSecond=0\n"
            "TimerSystem.ucWallStartH=1\nTimerSystem.ucWallStartL=1\nTimerSystem.ucWallEndH=1\n"
            "TimerSystem.ucWallEndL=1\nTimerSystem.ucCommand=16\nTimerSystem.ucCommandParameter=1\n");
  Program p(dir.file("Setting.ini"), false);
  new DemoMode(*p.session, *p.window);
  p.window->openPorts();
  WallService& wall = p.app->wall();
  wall.setClock([] { return CivilTime{2030, 6, 3, 8, 0, 30}; });
  Script blocker;
  for (int i = 0; i < 600; ++i) blocker.pause(1000);
  p.app->runner().submit(blocker, ScriptKind::Sequence);
  wall.tickAt({2030, 6, 3, 8, 0, 30});
  wall.tickAt({2030, 6, 3, 8, 1, 0});
  wall.tickAt({2030, 6, 3, 8, 2, 0});
  TrafficWindow* traffic = p.window->trafficWindow();
  QVERIFY2(traffic->text().contains(QStringLiteral("定时 4: 上一次的执行还没有结束, 本次跳过")), qPrintable(traffic->text()));
  p.app->runner().cancelAll();
}

// "轮巡" as the operator meets it, without a login: a tour defined from its
// steps, started (its first plan's recall on the wall port), stopped, and a
// timer entry that stops it added and deleted. Every answer is the running
// wall's, through the same rows wallctl and the API use.
void ScheduleTest::tourDialogDefinesRunsAndTimesATour() {
  TempDir dir;
  Pty pty;
  writeFile(dir.file("Setting.ini"),
            wallPortOn(pty) + "[SETTING]\nRow=1\nCol=2\nCmdForm=0\nMatrixToScreenTime=1\n"
                              "[Wall]\nWall_Mode0_En=1\nWall_Mode1_En=1\n");
  Program p(dir.file("Setting.ini"));
  auto* entry = p.window->findChild<QAction*>("tourEntry");
  QVERIFY(entry && entry->isVisible() && entry->isEnabled());
  entry->trigger();
  auto* form = p.window->findChild<TourDialog*>("tourDialog");
  QVERIFY(form && form->isVisible());
  auto* list = child<QListWidget>(form, "tourList");
  QCOMPARE(list->count(), 16);
  auto* note = child<QLabel>(form, "tourNote");

  // No steps: refused with the row's reason, nothing stored.
  child<QLineEdit>(form, "tourName")->setText("Lobby");
  QTest::mouseClick(child<QPushButton>(form, "tourSave"), Qt::LeftButton);
  QVERIFY(waitFor([&] { return !note->text().isEmpty(); }));
  QVERIFY2(note->text().contains("step"), qPrintable(note->text()));
  QVERIFY(!p.session->tours().at(1).inUse());

  // Two steps: plan 1 for 5 s, plan 2 for 3 s.
  auto* steps = child<QTableWidget>(form, "tourSteps");
  QTest::mouseClick(child<QPushButton>(form, "tourAddStep"), Qt::LeftButton);
  QTest::mouseClick(child<QPushButton>(form, "tourAddStep"), Qt::LeftButton);
  QCOMPARE(steps->rowCount(), 2);
  QCOMPARE(qobject_cast<QSpinBox*>(steps->cellWidget(1, 0))->value(), 2);  // the next plan after the last
  qobject_cast<QSpinBox*>(steps->cellWidget(0, 1))->setValue(5);
  qobject_cast<QSpinBox*>(steps->cellWidget(1, 1))->setValue(3);
  QTest::mouseClick(child<QPushButton>(form, "tourSave"), Qt::LeftButton);
  QVERIFY(waitFor([&] { return p.session->tours().at(1).inUse(); }));
  QCOMPARE(p.session->tours().at(1), (Tour{"Lobby", {{1, 5}, {2, 3}}}));
  QVERIFY2(list->item(0)->text().contains("Lobby"), qPrintable(list->item(0)->text()));
  QVERIFY(child<QLineEdit>(form, "tourName")->isReadOnly());
  QVERIFY(p.saved());
  QCOMPARE(SettingsFile(dir.file("Setting.ini").toStdString()).readString("Tour1", "Name", ""), std::string("Lobby"));

  // Started: plan 1's recall leaves on the wall port and the running line says so.
  pty.readFor(50);
  auto* stop = child<QPushButton>(form, "tourStop");
  QVERIFY(!stop->isEnabled());
  QTest::mouseClick(child<QPushButton>(form, "tourStart"), Qt::LeftButton);
  QVERIFY(waitFor([&] { return p.app->wall().tour().state() == TourState::Dwelling; }));
  QVERIFY(!pty.readFor(300).isEmpty());
  auto* running = child<QLabel>(form, "tourRunning");
  QVERIFY2(running->text().contains("Lobby") && running->text().contains("1"), qPrintable(running->text()));
  QVERIFY(stop->isEnabled());
  QTest::mouseClick(child<QPushButton>(form, "tourPause"), Qt::LeftButton);
  QVERIFY(waitFor([&] { return p.app->wall().tour().paused(); }));
  QVERIFY(child<QPushButton>(form, "tourResume")->isEnabled());
  QTest::mouseClick(stop, Qt::LeftButton);
  QVERIFY(waitFor([&] { return !p.app->wall().tour().running(); }));
  QVERIFY(!stop->isEnabled());

  // A daily stop at 22:00, then deleted.
  child<QComboBox>(form, "tourTimerAction")->setCurrentIndex(1);
  child<QComboBox>(form, "tourTimerRepeat")->setCurrentIndex(3);
  child<QDateTimeEdit>(form, "tourTimerAt")->setDateTime(QDateTime(QDate(2030, 6, 3), QTime(22, 0, 0)));
  QTest::mouseClick(child<QPushButton>(form, "tourTimerAdd"), Qt::LeftButton);
  auto* timers = child<QListWidget>(form, "tourTimerList");
  QVERIFY(waitFor([&] { return timers->count() == 1; }));
  QVERIFY2(timers->item(0)->text().contains("22:00:00"), qPrintable(timers->item(0)->text()));
  QCOMPARE(p.session->tourTimers().at(1).action, TourTimerAction::Stop);
  timers->setCurrentRow(0);
  QTest::mouseClick(child<QPushButton>(form, "tourTimerDelete"), Qt::LeftButton);
  QVERIFY(waitFor([&] { return timers->count() == 0; }));
  QVERIFY(!p.session->tourTimers().at(1).inUse());

  // Deleted: the slot is free again.
  QTest::mouseClick(child<QPushButton>(form, "tourDelete"), Qt::LeftButton);
  QVERIFY(waitFor([&] { return !p.session->tours().at(1).inUse(); }));
  QVERIFY(!child<QLineEdit>(form, "tourName")->isReadOnly());

  // Each request of the window is the desktop's row in the history, the
  // refused first save too.
  std::vector<HistoryEntry> rows;
  const auto desktopRows = [&](const char* operation) {
    return std::count_if(rows.begin(), rows.end(), [&](const HistoryEntry& e) {
      return e.frontEnd == QLatin1String("desktop") && e.operation == QLatin1String(operation);
    });
  };
  QVERIFY(waitFor([&] {
    rows = p.app->history().store().query({});
    return desktopRows("tour-delete") == 1;
  }));
  QCOMPARE(desktopRows("tour-set"), 2);
  QCOMPARE(desktopRows("tour-start"), 1);
  QCOMPARE(desktopRows("tour-timer-add"), 1);
}

}  // namespace wall::test
