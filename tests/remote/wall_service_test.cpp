// The running wall that both programs host, in process: its timer system on
// a virtual clock (a firing whose last run still goes on is skipped, and the
// event stream says so), the processor's recall notices (acted on only while
// receive monitoring is on; their event tells what went out), the demo wall
// that follows the settings and keeps its memory over a restart, and roll
// polling started and stopped. Waits are for events, with generous bounds.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../cli/run_wallctl.h"
#include "serve_fixture.h"
#include "core/app/session.h"
#include "core/link/wall_frames.h"
#include "core/settings/settings_file.h"
#include "io/app_context.h"
#include "io/demo_wall.h"
#include "io/port_bank.h"
#include "io/port_opening.h"
#include "io/script_runner.h"
#include "io/wall_service.h"
#include "remote/event_hub.h"
#include "remote/wall_api.h"

namespace wall::test {
namespace {

bool waitUntil(const std::function<bool()>& done) { return waitFor(done, kWait); }

// What a signal of the running wall carried, each time it was sent.
template <typename... Args>
struct Seen {
  template <typename Signal>
  Seen(WallService& wall, Signal signal) {
    QObject::connect(&wall, signal, &context, [this](Args... args) { calls.push_back(std::tuple{args...}); });
  }
  std::size_t size() const { return calls.size(); }
  QObject context;
  std::vector<std::tuple<Args...>> calls;
};

// A wall on a settings file, hosted as the programs host it.
struct Hosted {
  explicit Hosted(const TempDir& dir, bool demo = true) {
    file = std::make_unique<SettingsFile>(dir.file("Setting.ini"));
    session = std::make_unique<Session>(*file, dir.path());
    session->load();
    app = std::make_unique<AppContext>(*file, *session);
    if (demo) app->wall().startDemo();
    app->wall().setClock([this] { return clock; });
    app->wall().openPorts(PortOpeningUi{});
  }
  ~Hosted() {
    app.reset();
    session.reset();
  }
  WallService& wall() { return app->wall(); }
  DemoWall& demo() { return *app->wall().demo(); }
  template <typename F>
  auto sim(F&& f) {
    return demo().inspect(std::forward<F>(f));
  }

  CivilTime clock{2030, 6, 3, 8, 0, 0};
  std::unique_ptr<SettingsFile> file;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> app;
};

// Every event the hub sends, as JSON.
struct Events {
  explicit Events(Hosted& h) : api(*h.app), hub(api) {
    hub.watchWall(h.wall());
    QObject::connect(&hub, &remote::EventHub::event, [this](const QByteArray& json) {
      seen.push_back(QJsonDocument::fromJson(json).object());
    });
  }
  int count(const QString& name, const char* key, const QJsonValue& value) const {
    int n = 0;
    for (const QJsonObject& e : seen) n += e.value("event").toString() == name && e.value(key) == value;
    return n;
  }
  remote::WallApi api;
  remote::EventHub hub;
  std::vector<QJsonObject> seen;
};

// A VGA matrix on the wall port; plans 1 and 2 saved, each routing an input.
const std::string kMatrixPlans =
    "[SETTING]\nRow=1\nCol=2\nCmdForm=0\n[System]\nBoardSel=6\n"
    "[Wall]\nWall_Mode0_En=1\nWall_Mode1_En=1\n"
    "[Matrix]\nMatrix_Use=1\nVGA_Company=8\nVGA_ID=1\nMatrix_VGA_DelayTime=10\nMatrix_VGA_OutputStr0=1\n"
    "Wall_Mode0Matrix_VGA_InputStr0=3\nWall_Mode1Matrix_VGA_InputStr0=4\n";

TEST(WallService, ATimerFiringWhoseLastRunGoesOnIsSkippedAndSaidSo) {
  TempDir dir;
  // Slot 0: every minute at second 0, power on the whole wall.
  dir.write("Setting.ini", "[SETTING]\nRow=1\nCol=2\n[TimerSystem]\nEnable=1\n"
                           "[NO.0]\nTimerSystem.bEnable=1\nTimerSystem.RepeatTimeSel=1\nTimerSystem.wSecond=0\n"
                           "TimerSystem.ucWallStartH=1\nTimerSystem.ucWallStartL=1\n"
                           "TimerSystem.ucWallEndH=1\nTimerSystem.ucWallEndL=2\n"
                           "TimerSystem.ucCommand=16\nTimerSystem.ucCommandParameter=1\n");
  Hosted h(dir);
  Events events(h);
  Seen<int> fired(h.wall(), &WallService::timerFired);
  Seen<int> skipped(h.wall(), &WallService::timerSkipped);
  ASSERT_TRUE(h.session->timers().at(0).inUse()) << "the fixture's entry is read";

  // A long run holds the runner (a recall with its pauses, step by step):
  // the firing's script waits behind it.
  Script blocker;
  for (int i = 0; i < 600; ++i) blocker.pause(1000);
  const ScriptId held = h.app->runner().submit(blocker, ScriptKind::Sequence);

  h.wall().tickAt({2030, 6, 3, 8, 0, 30});  // first seen
  h.wall().tickAt({2030, 6, 3, 8, 1, 0});
  ASSERT_EQ(fired.size(), 1);
  h.wall().tickAt({2030, 6, 3, 8, 2, 0});
  h.wall().tickAt({2030, 6, 3, 8, 3, 0});
  EXPECT_EQ(fired.size(), 1) << "nothing piles up behind the first run";
  ASSERT_EQ(skipped.size(), 2);
  EXPECT_EQ(std::get<0>(skipped.calls.front()), 0);
  EXPECT_EQ(events.count("timer", "skipped", true), 2);
  EXPECT_EQ(events.count("timer", "fired", true), 1);

  // An operator's command still goes out at once, between the sequence's steps.
  const Bytes on = WallFrames(0, Selection::unit(0, 0)).buttonIncDec(0x10, 1);
  Script command;
  command.send(kWallDevice, on);
  const ScriptId cmd = h.app->runner().submit(command, ScriptKind::Command);
  ASSERT_TRUE(h.app->runner().waitFor(cmd, std::chrono::seconds(30)).has_value());
  EXPECT_TRUE(h.sim([](const sim::SimSystem& s) { return s.wall().unit(0, 0).power; }));
  EXPECT_FALSE(h.sim([](const sim::SimSystem& s) { return s.wall().unit(0, 1).power; }))
      << "the timer's own power-on is still waiting";

  // Once the run is over, the next minute fires again.
  h.app->runner().cancel(held);
  ASSERT_TRUE(waitUntil([&] { return h.sim([](const sim::SimSystem& s) { return s.wall().unit(0, 1).power; }); }));
  ASSERT_TRUE(h.app->runner().waitUntilIdle(std::chrono::seconds(30)));
  QCoreApplication::processEvents();  // the run's end reaches the service
  h.wall().tickAt({2030, 6, 3, 8, 4, 0});
  EXPECT_EQ(fired.size(), 2);
  EXPECT_EQ(skipped.size(), 2);
}

TEST(WallService, RecallNoticesAreActedOnOnlyWhileReceiveMonitoringIsOn) {
  TempDir dir;
  dir.write("Setting.ini", kMatrixPlans);
  Hosted h(dir);
  Events events(h);
  Seen<int, bool> notices(h.wall(), &WallService::recallNotice);

  h.wall().setReceiveMonitoring(false);
  h.demo().sendRecallNotice(1);
  QCoreApplication::processEvents();  // the package's arrival is handled while off
  h.wall().setReceiveMonitoring(true);
  h.demo().sendRecallNotice(2);

  ASSERT_TRUE(waitUntil([&] { return events.count("recall", "plan", 2) == 1; }));
  ASSERT_EQ(notices.size(), 1) << "plan 1's notice came while monitoring was off";
  EXPECT_EQ(notices.calls.front(), (std::tuple{2, true}));
  EXPECT_EQ(events.count("recall", "plan", 1), 0);
  EXPECT_EQ(h.session->plans().current(), 1);
  EXPECT_EQ(h.sim([](const sim::SimSystem& s) { return s.matrix(MatrixKind::VGA).inputOf(1); }), 4);
}

// The recall event is sent when the recall's script has ended and says
// whether it went out: not when it was queued.
TEST(WallService, ARecallNoticesEventCarriesWhatWentOut) {
  struct Case {
    const char* name;
    bool demo;      // the simulated wall behind the ports, else a closed wall port
    bool recalled;  // what the event says
  };
  const Case cases[] = {{"simulated wall", true, true}, {"closed wall port", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("Setting.ini", kMatrixPlans + "[YbCommDevice1 Com Set]\nPortNo=1\nDevice=" + dir.file("no-such-tty") + "\n");
    Hosted h(dir, c.demo);
    ASSERT_EQ(h.app->ports().port(kWallDevice).isOpen(), c.demo);
    Events events(h);
    int started = 0;
    int eventsAtStart = -1;
    QObject context;
    QObject::connect(&h.app->runner(), &ScriptRunner::started, &context, [&](ScriptId, int) {
      ++started;
      eventsAtStart = events.count("recall", "plan", 1);
    });
    h.app->ports().port(kWallDevice).deliver(sim::recallNotice(0));
    ASSERT_TRUE(waitUntil([&] { return events.count("recall", "plan", 1) == 1; }));
    EXPECT_EQ(events.count("recall", "recalled", c.recalled), 1);
    // Not told when the recall was queued: only once it had run.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(eventsAtStart, 0);
  }
}

TEST(WallService, TheDemoWallFollowsShapeFormatAndOutputMap) {
  TempDir dir;
  dir.write("Setting.ini", "[SETTING]\nRow=2\nCol=3\nCmdForm=1\n[Matrix]\nMatrix_VGA_OutputStr1=7\n");
  Hosted h(dir);
  auto shape = [&] {
    return h.sim([](const sim::SimSystem& s) {
      return std::tuple{s.wall().rows(), s.wall().columns(), s.wall().cmdForm(), s.outputFeeding(MatrixKind::VGA, 1)};
    });
  };
  EXPECT_EQ(shape(), (std::tuple{2, 3, 1, 7}));

  // Changed in the running program: followed at the session's notice.
  h.session->commitWallShape(3, 4);
  EXPECT_EQ(std::get<0>(shape()), 3);
  EXPECT_EQ(std::get<1>(shape()), 4);
  h.session->commitSystemSettings(h.session->values().cmdDelayTime10Ms, h.session->values().powerDelayTime10Ms, 2,
                                  h.session->values().switchOrder);
  EXPECT_EQ(std::get<2>(shape()), 2);
  h.session->matrices().map(MatrixKind::VGA)[1] = 2;
  h.session->matrixNamesChanged();
  EXPECT_EQ(std::get<3>(shape()), 2);
}

TEST(WallService, TheDemoWallsMemoryIsKeptOwnerOnlyAndBroughtBackAtTheNextStart) {
  TempDir dir;
  dir.write("Setting.ini", "[SETTING]\nRow=2\nCol=2\nCmdForm=0\n");
  const std::string memory = DemoWall::memoryPathFor(dir.file("Setting.ini"));
  sim::SimSystem::Memory before;
  {
    Hosted h(dir);
    const WallFrames all(0, Selection{0, 0, 1, 1});
    Script s;
    s.send(kWallDevice, all.buttonIncDecAll(0x10, 1));                                 // power on
    s.send(kWallDevice, WallFrames(0, Selection::unit(1, 1)).buttonIncDec(0x30, 0x0F));  // HDMI on 2:2
    s.send(kWallDevice, all.buttonWrite(0x63, 3 * 16 + 5));                            // a window
    s.send(kWallDevice, Bytes{0xFB, 0xB0, 0x11, 0xFF, 0xC9, 0x02, 0xAE});              // save mode 2
    s.send(kWallDevice, Bytes{0xFF, 0x01, 0x03, 0x04, 0x02, 0xAA});                    // VGA in 4 → out 2
    ASSERT_TRUE(h.app->runner().waitFor(h.app->runner().submit(s), std::chrono::seconds(30)).has_value());
    before = h.sim([](const sim::SimSystem& sys) { return sys.memory(); });
    ASSERT_FALSE(before.wall.units.empty());
    ASSERT_EQ(before.wall.windows.size(), 1u);
    ASSERT_EQ(before.wall.saved.count(2), 1u);
    ASSERT_TRUE(h.wall().close());
  }
  struct stat st {};
  ASSERT_EQ(::stat(memory.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  Hosted again(dir);
  EXPECT_TRUE(again.demo().restored());
  EXPECT_EQ(again.sim([](const sim::SimSystem& s) { return s.memory(); }), before);
  // The saved mode is there: recalling it is not refused by the processor.
  Script recall;
  recall.send(kWallDevice, Bytes{0xFB, 0xB0, 0x11, 0xFF, 0xCA, 0x02, 0xAE});
  ASSERT_TRUE(again.app->runner().waitFor(again.app->runner().submit(recall), std::chrono::seconds(30)).has_value());
  EXPECT_EQ(again.sim([](const sim::SimSystem& s) { return s.wall().lastRecalledMode(); }), 2);
}

TEST(WallService, RollPollingStartsAndStopsWithItsSwitchKeptInTheSession) {
  TempDir dir;
  // One group of one item, polled every second.
  dir.write("Setting.ini", "[SETTING]\nRow=1\nCol=1\n[MatrixRoll]\nGroupCount=1\nspTime=1\n"
                           "[MatrixRoll0]\nEnable=1\nCount=1\nSubRoll_En0=1\nSubRoll_Name0=1\nSubRoll_In0=2\n"
                           "SubRoll_Out0=3\n");
  Hosted h(dir);
  int sent = 0;
  QObject context;
  QObject::connect(&h.app->runner(), &ScriptRunner::finished, &context,
                   [&](const ScriptReport& r) { sent += r.sent; });
  ASSERT_TRUE(h.wall().startRolling());
  EXPECT_TRUE(h.wall().rolling());
  EXPECT_TRUE(h.session->values().rollOnOff);
  EXPECT_EQ(h.wall().rollInterval(), 1);
  // The interval is the one the running wall holds: a file edited behind
  // its back does not slow it to once an hour.
  h.file->writeInt("MatrixRoll", "spTime", 3600);
  ASSERT_TRUE(waitUntil([&] { return sent >= 2; }));

  h.wall().stopRolling();
  EXPECT_FALSE(h.wall().rolling());
  EXPECT_FALSE(h.session->values().rollOnOff);
  ASSERT_TRUE(h.wall().startRolling()) << "and started again";
  EXPECT_TRUE(h.wall().rolling());
  h.wall().stopRolling();
}

// --- tours, on the virtual clock: the service's clock reads `h.clock`, and
// each tick is given that time.

// Plans 1, 2 and 4 saved (3 never), a quick recall (10 ms between its
// halves) and tour 1: plan 1 for 5 s, plan 2 for 3 s.
const std::string kTourWall =
    "[SETTING]\nRow=1\nCol=2\nCmdForm=0\nMatrixToScreenTime=1\n[System]\nBoardSel=6\n"
    "[Wall]\nWall_Mode0_En=1\nWall_Mode1_En=1\nWall_Mode3_En=1\n"
    "[Tour1]\nName=Lobby\nSteps=2\nPlan1=1\nDwell1=5\nPlan2=2\nDwell2=3\n";

// What each step of the running tour said, in order: "shown 1:1" (step 1,
// plan 1), "skipped 2:3", "stopped plan-recall" ...
struct TourLog {
  explicit TourLog(WallService& wall) {
    QObject::connect(&wall, &WallService::tourStep, &context,
                     [this](int, int step, int plan) { lines.push_back("shown " + pair(step, plan)); });
    QObject::connect(&wall, &WallService::tourStepSkipped, &context,
                     [this](int, int step, int plan, const QString&) { lines.push_back("skipped " + pair(step, plan)); });
    QObject::connect(&wall, &WallService::tourChanged, &context, [this](int, const QString& state, const QString& why) {
      lines.push_back(state.toStdString() + (why.isEmpty() ? "" : " " + why.toStdString()));
    });
  }
  static std::string pair(int step, int plan) { return std::to_string(step) + ":" + std::to_string(plan); }
  int count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  QObject context;
  std::vector<std::string> lines;
};

// A row of the operation table carried out as every front end does.
remote::ApiReply perform(remote::WallApi& api, const char* op, const std::vector<std::string>& words) {
  const OperationSpec* spec = findOperation(op);
  std::optional<remote::ApiReply> got;
  api.perform(*spec, parseWords(spec->args, words), remote::Role::Operator,
              [&](const remote::ApiReply& r) { got = r; });
  EXPECT_TRUE(waitUntil([&] { return got.has_value(); })) << op;
  return got.value_or(remote::ApiReply{0, {}});
}

int lastRecalled(Hosted& h) {
  return h.sim([](const sim::SimSystem& s) { return s.wall().lastRecalledMode(); });
}

CivilTime past8(int seconds) { return fromCivilSeconds(toCivilSeconds(CivilTime{2030, 6, 3, 8, 0, 0}) + seconds); }

// Every tick from `from` to `to` seconds past 08:00:00, one a second, as the
// clock runs. `settle`: what a tick sent has gone out, and its end reached
// the service, before the next second (recalls take milliseconds here).
void tickThrough(Hosted& h, int from, int to, bool settle = true) {
  for (int sec = from; sec <= to; ++sec) {
    h.clock = past8(sec);
    h.wall().tickAt(h.clock);
    if (!settle) continue;
    ASSERT_TRUE(h.app->runner().waitUntilIdle(std::chrono::seconds(30)));
    QCoreApplication::processEvents();
  }
}

TEST(WallService, ATourShowsEachPlanForItsDwellCountedFromTheEndOfItsRecall) {
  TempDir dir;
  dir.write("Setting.ini", kTourWall);
  Hosted h(dir);
  Events events(h);
  TourLog log(h.wall());

  ASSERT_EQ(perform(events.api, "tour-start", {"Lobby"}).status, 200);
  ASSERT_TRUE(waitUntil([&] { return log.count("shown") == 1; }));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"started", "shown 1:1"}));
  EXPECT_EQ(lastRecalled(h), 1);

  // Plan 1's 5 s: nothing at 1..4 s, plan 2 at 5 s.
  tickThrough(h, 1, 4);
  EXPECT_EQ(log.count("shown"), 1);
  // Plan 2's recall waits behind a long run (a recall of many units): its
  // dwell does not start until it went out.
  Script blocker;
  for (int i = 0; i < 600; ++i) blocker.pause(1000);
  const ScriptId held = h.app->runner().submit(blocker, ScriptKind::Sequence);
  tickThrough(h, 5, 20, false);
  EXPECT_EQ(log.count("shown"), 1) << "the recall of step 2 has not gone out";
  EXPECT_EQ(lastRecalled(h), 1);
  h.app->runner().cancel(held);
  ASSERT_TRUE(waitUntil([&] { return log.count("shown") == 2; }));
  EXPECT_EQ(log.lines.back(), "shown 2:2");
  EXPECT_EQ(lastRecalled(h), 2);
  // It went out "at" 20 s: 3 s of plan 2 end at 23 s, not at 8 s.
  tickThrough(h, 20, 22);
  EXPECT_EQ(log.count("shown"), 2);
  tickThrough(h, 23, 23);
  ASSERT_TRUE(waitUntil([&] { return log.count("shown") == 3; }));
  EXPECT_EQ(log.lines.back(), "shown 1:1") << "the tour loops";
  EXPECT_EQ(lastRecalled(h), 1);
  // Each shown step is an event, and the plan the API names current follows the wall.
  EXPECT_EQ(events.count("tour", "shown", true), 3);
  EXPECT_EQ(h.session->plans().onWall(), 0);

  // The running tour in GET /api/v1/tours.
  const QJsonObject tours = events.api.toursJson();
  ASSERT_TRUE(tours["running"].isObject());
  EXPECT_EQ(tours["running"]["name"].toString(), "Lobby");
  EXPECT_EQ(tours["running"]["step"].toInt(), 1);
  EXPECT_EQ(tours["running"]["nextPlan"].toInt(), 2);
  EXPECT_EQ(tours["running"]["state"].toString(), "running");
}

TEST(WallService, ATourStepThatCannotBeShownIsSkippedAndSaid) {
  TempDir dir;
  // Step 2 names plan 3, never saved.
  dir.write("Setting.ini", kTourWall + "[Tour2]\nName=Gaps\nSteps=3\nPlan1=1\nDwell1=5\nPlan2=3\nDwell2=5\n"
                                       "Plan3=4\nDwell3=5\n");
  Hosted h(dir);
  Events events(h);
  TourLog log(h.wall());
  ASSERT_EQ(perform(events.api, "tour-start", {"Gaps"}).status, 200);
  ASSERT_TRUE(waitUntil([&] { return log.count("shown") == 1; }));
  tickThrough(h, 1, 5);
  // Plan 3 is skipped at once: plan 4 follows without a gap of its own.
  ASSERT_TRUE(waitUntil([&] { return log.count("shown") == 2; }));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"started", "shown 1:1", "skipped 2:3", "shown 3:4"}));
  EXPECT_EQ(lastRecalled(h), 4);
  EXPECT_EQ(events.count("tour", "skipped", true), 1);
  EXPECT_EQ(events.count("tour", "plan", 3), 1);
  EXPECT_TRUE(h.wall().tour().running());
}

TEST(WallService, ATourThroughAClosedWallPortSkipsEveryStepAndWaitsInsteadOfSpinning) {
  TempDir dir;
  dir.write("Setting.ini", kTourWall + "[YbCommDevice1 Com Set]\nPortNo=1\nDevice=" + dir.file("no-such-tty") + "\n");
  Hosted h(dir, false);
  ASSERT_FALSE(h.app->ports().port(kWallDevice).isOpen());
  Events events(h);
  TourLog log(h.wall());
  ASSERT_EQ(perform(events.api, "tour-start", {"1"}).status, 200);
  // Both steps dropped: said once each, then the round waits plan 2's 3 s.
  ASSERT_TRUE(waitUntil([&] { return log.count("skipped") == 2; }));
  tickThrough(h, 0, 2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"started", "skipped 1:1", "skipped 2:2"}));
  EXPECT_EQ(h.wall().tour().state(), TourState::Dwelling);
  EXPECT_EQ(h.session->plans().onWall(), 0) << "nothing reached the wall";
  EXPECT_EQ(events.count("tour", "skipped", true), 2);
  tickThrough(h, 3, 5);
  EXPECT_EQ(log.count("skipped"), 4) << "the next round after plan 2's 3 s";
  EXPECT_EQ(h.wall().tour().state(), TourState::Dwelling);
  EXPECT_TRUE(h.wall().tour().running());
}

TEST(WallService, AnOperatorsOwnRecallOrSwitchStopsTheTourAndSaysSo) {
  struct Case {
    const char* name;
    const char* op;
    std::vector<std::string> words;
    int status;       // the operator's request's answer
    bool stops;       // the tour stops
  };
  const Case cases[] = {
      {"a recall", "plan-recall", {"4"}, 200, true},
      {"a switch", "switch", {"all", "HDMI"}, 200, true},
      {"a refused recall", "plan-recall", {"3"}, 409, false},
      {"power", "power", {"on", "all"}, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("Setting.ini", kTourWall);
    Hosted h(dir);
    Events events(h);
    TourLog log(h.wall());
    ASSERT_EQ(perform(events.api, "tour-start", {"Lobby"}).status, 200);
    ASSERT_TRUE(waitUntil([&] { return log.count("shown") == 1; }));

    EXPECT_EQ(perform(events.api, c.op, c.words).status, c.status);
    EXPECT_EQ(h.wall().tour().running(), !c.stops);
    EXPECT_EQ(log.count("stopped " + std::string(c.op)), c.stops ? 1 : 0);
    EXPECT_EQ(events.count("tour", "reason", QString::fromLatin1(c.op)), c.stops ? 1 : 0);
    tickThrough(h, 1, 30);
    // Shown at 0, 5, 8, 13, 16, 21, 24 and 29 s while it runs.
    EXPECT_EQ(log.count("shown"), c.stops ? 1 : 8) << "a stopped tour shows nothing more";
    if (c.stops && std::string(c.op) == "plan-recall") EXPECT_EQ(lastRecalled(h), 4);
  }
}

TEST(WallService, TheDesktopsRecallStopsTheTourByTheSameRowAndNothingRunsAfterARestart) {
  TempDir dir;
  dir.write("Setting.ini", kTourWall);
  {
    Hosted h(dir);
    TourLog log(h.wall());
    ASSERT_TRUE(h.wall().tourRequest({TourAction::Start, 1}).ok());
    ASSERT_TRUE(waitUntil([&] { return log.count("shown") == 1; }));
    h.wall().operatorActs("pip-open");
    EXPECT_TRUE(h.wall().tour().running()) << "a window is not a layout of the operator's";
    h.wall().operatorActs("plan-recall");
    EXPECT_FALSE(h.wall().tour().running());
    EXPECT_EQ(log.lines.back(), "stopped plan-recall");
    ASSERT_TRUE(h.wall().tourRequest({TourAction::Start, 1}).ok());
    ASSERT_TRUE(waitUntil([&] { return log.count("shown") == 2; }));
    ASSERT_TRUE(h.wall().close());
    EXPECT_EQ(log.lines.back(), "stopped");
  }
  Hosted again(dir);
  Events events(again);
  EXPECT_FALSE(again.wall().tour().running());
  EXPECT_TRUE(events.api.toursJson()["running"].isNull());
  EXPECT_EQ(events.api.toursJson()["count"].toInt(), 1);
}

TEST(WallService, APausedTourHoldsItsStepAndGoesOnWithWhatWasLeft) {
  TempDir dir;
  dir.write("Setting.ini", kTourWall);
  Hosted h(dir);
  Events events(h);
  TourLog log(h.wall());
  EXPECT_EQ(perform(events.api, "tour-pause", {}).status, 409) << "no tour runs";
  EXPECT_EQ(perform(events.api, "tour-stop", {}).status, 200) << "stopping nothing leaves nothing running";
  ASSERT_EQ(perform(events.api, "tour-start", {"Lobby"}).status, 200);
  ASSERT_TRUE(waitUntil([&] { return log.count("shown") == 1; }));
  tickThrough(h, 1, 2);
  const remote::ApiReply paused = perform(events.api, "tour-pause", {});
  EXPECT_EQ(paused.status, 200);
  EXPECT_EQ(paused.body["state"].toString(), "paused");
  tickThrough(h, 3, 60);
  EXPECT_EQ(log.count("shown"), 1) << "held";
  EXPECT_EQ(QJsonValue(events.api.toursJson()["running"])["state"].toString(), "paused");
  // Resumed at 100 s with 3 s of plan 1 left.
  h.clock = past8(100);
  EXPECT_EQ(perform(events.api, "tour-resume", {}).status, 200);
  tickThrough(h, 100, 102);
  EXPECT_EQ(log.count("shown"), 1);
  tickThrough(h, 103, 103);
  ASSERT_TRUE(waitUntil([&] { return log.count("shown") == 2; }));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"started", "shown 1:1", "paused", "resumed", "shown 2:2"}));
  EXPECT_EQ(events.count("tour", "state", QStringLiteral("paused")), 1);
  EXPECT_EQ(events.count("tour", "state", QStringLiteral("resumed")), 1);
}


TEST(WallService, ATimerEntryStartsAndStopsATourUnderTheTimerSystemsSwitch) {
  TempDir dir;
  dir.write("Setting.ini", kTourWall);
  Hosted h(dir);
  Events events(h);
  TourLog log(h.wall());
  h.clock = past8(0);
  const remote::ApiReply start =
      perform(events.api, "tour-timer-add", {"start", "2030-06-03 08:00:05", "--tour", "Lobby", "--repeat", "day"});
  ASSERT_EQ(start.status, 201) << start.body["error"].toString().toStdString();
  EXPECT_EQ(start.body["slot"].toInt(), 1);
  ASSERT_EQ(perform(events.api, "tour-timer-add", {"stop", "2030-06-03 08:00:20"}).status, 201);
  EXPECT_EQ(events.api.toursJson()["timers"].toArray().size(), 2);
  EXPECT_EQ(perform(events.api, "tour-timer-add", {"start", "2030-06-03 08:00:05", "--tour", "Night"}).status, 404);
  EXPECT_EQ(perform(events.api, "tour-timer-add", {"stop", "2030-06-03 08:00:05", "--tour", "Lobby"}).status, 400);

  // The master switch off: the entries wait.
  ASSERT_EQ(perform(events.api, "timer-system", {"off"}).status, 200);
  tickThrough(h, 0, 30);
  EXPECT_TRUE(log.lines.empty());
  // On the next day, with the switch on: started at 08:00:05, stopped at 08:00:20.
  ASSERT_EQ(perform(events.api, "timer-system", {"on"}).status, 200);
  tickThrough(h, 86400, 86400 + 4);
  EXPECT_TRUE(log.lines.empty());
  tickThrough(h, 86400 + 5, 86400 + 19);
  EXPECT_EQ(log.lines.front(), "started");
  EXPECT_TRUE(h.wall().tour().running());
  EXPECT_GE(log.count("shown"), 3) << "plan 1 at 5 s, plan 2 at 10 s, plan 1 at 13 s";
  tickThrough(h, 86400 + 20, 86400 + 20);
  EXPECT_FALSE(h.wall().tour().running());
  EXPECT_EQ(log.lines.back(), "stopped");
  EXPECT_EQ(events.count("tour", "state", QStringLiteral("stopped")), 1);

  // Deleting an entry: the next day only the stop comes, and stops nothing.
  ASSERT_EQ(perform(events.api, "tour-timer-delete", {"1"}).status, 200);
  EXPECT_EQ(perform(events.api, "tour-timer-delete", {"1"}).status, 404);
  const std::size_t before = log.lines.size();
  std::vector<int> fired;
  QObject::connect(&h.wall(), &WallService::tourTimerFired, &log.context, [&](int slot, bool) { fired.push_back(slot); });
  tickThrough(h, 2 * 86400, 2 * 86400 + 25);
  EXPECT_EQ(log.lines.size(), before) << "no start; the stop found nothing to stop";
  EXPECT_EQ(fired, std::vector<int>{2});
  EXPECT_FALSE(h.wall().tour().running());
}

}  // namespace
}  // namespace wall::test
