// Alarms on the running wall, in process, on the virtual clock: a raise
// keeps what the wall shows and puts the alarm's layout up; a clear gives
// back exactly what was there — the very bytes switching back would send —
// except on the units an operator changed meanwhile; priorities stack; a
// hold time runs out; a running tour is held while an alarm is up. What
// reached the wall is read from the far end of a pseudo-terminal or from
// the simulated wall; waits are for events, with generous bounds.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "../io/pty_far_end.h"
#include "serve_fixture.h"
#include "core/app/session.h"
#include "core/matrix/matrix_kind.h"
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
    api = std::make_unique<remote::WallApi>(*app);
    hub = std::make_unique<remote::EventHub>(*api);
    hub->watchWall(app->wall());
    QObject::connect(hub.get(), &remote::EventHub::event, [this](const QByteArray& json) {
      const QJsonObject e = QJsonDocument::fromJson(json).object();
      if (e["event"].toString() == QLatin1String("alarm")) {
        alarmEvents.push_back(e["name"].toString().toStdString() + " " + e["state"].toString().toStdString() +
                              (e.contains("reason") ? " " + e["reason"].toString().toStdString() : ""));
      }
    });
  }
  ~Hosted() {
    hub.reset();
    api.reset();
    app.reset();
    session.reset();
  }
  WallService& wall() { return app->wall(); }
  template <typename F>
  auto sim(F&& f) {
    return app->wall().demo()->inspect(std::forward<F>(f));
  }
  // The wall input code each unit of the simulated wall shows, row-major.
  std::vector<int> simInputs() {
    return sim([](const sim::SimSystem& s) {
      std::vector<int> codes;
      for (int r = 0; r < s.wall().rows(); ++r) {
        for (int c = 0; c < s.wall().columns(); ++c) codes.push_back(s.wall().unit(r, c).inputCode);
      }
      return codes;
    });
  }
  // A row of the operation table, as every front end carries it out.
  remote::ApiReply perform(const char* op, const std::vector<std::string>& words) {
    const OperationSpec* spec = findOperation(op);
    std::optional<remote::ApiReply> got;
    api->perform(*spec, parseWords(spec->args, words), remote::Role::Admin,
                 [&](const remote::ApiReply& r) { got = r; });
    EXPECT_TRUE(waitUntil([&] { return got.has_value(); })) << op;
    EXPECT_TRUE(app->runner().waitUntilIdle(std::chrono::seconds(30)));
    QCoreApplication::processEvents();
    return got.value_or(remote::ApiReply{0, {}});
  }
  // Ticks of the virtual clock, one a second, `from` to `to` seconds past 08:00.
  void tickThrough(int from, int to) {
    for (int sec = from; sec <= to; ++sec) {
      clock = fromCivilSeconds(toCivilSeconds(CivilTime{2030, 6, 3, 8, 0, 0}) + sec);
      wall().tickAt(clock);
      ASSERT_TRUE(app->runner().waitUntilIdle(std::chrono::seconds(30)));
      QCoreApplication::processEvents();
    }
  }

  CivilTime clock{2030, 6, 3, 8, 0, 0};
  std::unique_ptr<SettingsFile> file;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> app;
  std::unique_ptr<remote::WallApi> api;
  std::unique_ptr<remote::EventHub> hub;
  std::vector<std::string> alarmEvents;
};

// Wall input codes of the simulated units.
constexpr int kVga = 0x0C, kAv = 0x00, kDvi = 0x0E, kHdmi = 0x0F;

// A 2 × 2 wall of the Bramble board (VGA, AV, AV2, DVI, HDMI).
const std::string kWall = "[SETTING]\nRow=2\nCol=2\nCmdForm=0\n[System]\nBoardSel=1\n";

// The bytes a script sends, all on the wall port.
Bytes sentBy(const Script& script) {
  Bytes out;
  for (const Step& step : script.steps()) {
    if (const auto* send = std::get_if<SendStep>(&step)) {
      EXPECT_EQ(send->device, kWallDevice);
      out.insert(out.end(), send->bytes.begin(), send->bytes.end());
    }
  }
  return out;
}

TEST(AlarmService, AClearSendsExactlyTheBytesOfSwitchingBackAndRestoresTheState) {
  TempDir dir;
  PtyFarEnd far;
  // A VGA matrix on the wall port: the units' matrix inputs are part of
  // what an alarm takes and gives back.
  dir.write("Setting.ini", kWall + "[Matrix]\nMatrix_Use=1\nVGA_Company=8\nVGA_ID=1\nMatrix_VGA_DelayTime=10\n"
                                   "[YbCommDevice1 Com Set]\nPortNo=1\nBaudRate=115200\nDevice=" + far.path() + "\n");
  Hosted h(dir, false);
  ASSERT_TRUE(h.app->ports().port(kWallDevice).isOpen());

  // The operator's wall: VGA input 3 on the top row, AV below. The bytes
  // of these two switches are what switching back sends.
  auto planned = [&](const std::vector<std::string>& words) {
    const OperationSpec* sw = findOperation("switch");
    return sentBy(planOperation(*sw, *h.session, parseWords(sw->args, words)).script);
  };
  const Bytes top = planned({"1,1,1,2", "VGA", "--input", "3"});
  ASSERT_EQ(h.perform("switch", {"1,1,1,2", "VGA", "--input", "3"}).status, 200);
  const Bytes bottom = planned({"2,1,2,2", "AV"});
  ASSERT_EQ(h.perform("switch", {"2,1,2,2", "AV"}).status, 200);
  ASSERT_EQ(far.waitForBytes(top.size() + bottom.size(), kWait).size(), top.size() + bottom.size());
  const std::vector<int> sources = h.session->units().sources();
  const auto vgaInputs = h.session->matrices().inputs(MatrixKind::VGA);
  ASSERT_EQ(vgaInputs[0], 3);

  // The alarm: VGA input 4 on the whole wall.
  ASSERT_EQ(h.perform("alarm-set", {"Door", "3", "--source", "VGA", "--input", "4"}).status, 201);
  std::size_t mark = far.received().size();
  const Bytes layout = planned({"1,1,2,2", "VGA", "--input", "4"});
  const remote::ApiReply raised = h.perform("alarm-raise", {"Door"});
  ASSERT_EQ(raised.status, 200) << raised.body["error"].toString().toStdString();
  EXPECT_EQ(raised.body["state"].toString(), "up");
  Bytes got = far.waitForBytes(mark + layout.size(), kWait);
  ASSERT_EQ(Bytes(got.begin() + static_cast<long>(mark), got.end()), layout) << "the layout is the switch's";
  EXPECT_EQ(h.session->matrices().inputs(MatrixKind::VGA)[0], 4) << "state follows the wire";

  // Raised again: nothing is sent, nothing kept anew.
  const remote::ApiReply again = h.perform("alarm-raise", {"Door"});
  EXPECT_EQ(again.status, 200);
  EXPECT_TRUE(again.body["again"].toBool());

  mark = far.received().size();
  const remote::ApiReply cleared = h.perform("alarm-clear", {"Door"});
  ASSERT_EQ(cleared.status, 200) << cleared.body["error"].toString().toStdString();
  Bytes back = top;
  back.insert(back.end(), bottom.begin(), bottom.end());
  got = far.waitForBytes(mark + back.size(), kWait);
  EXPECT_EQ(Bytes(got.begin() + static_cast<long>(mark), got.end()), back);
  EXPECT_EQ(h.session->units().sources(), sources);
  // The top row's VGA input is back; the bottom row shows AV again, and its
  // VGA outputs keep the route the alarm sent (no switching back sends it).
  EXPECT_EQ(h.session->matrices().inputs(MatrixKind::VGA)[0], vgaInputs[0]);
  EXPECT_EQ(h.session->matrices().inputs(MatrixKind::VGA)[1], vgaInputs[1]);
  EXPECT_EQ(h.session->matrices().inputs(MatrixKind::VGA)[2], 4);
  EXPECT_EQ(h.alarmEvents, (std::vector<std::string>{"Door raised", "Door cleared"}));

  // Cleared again: nothing to give back, and it says so.
  const remote::ApiReply twice = h.perform("alarm-clear", {"Door"});
  EXPECT_EQ(twice.status, 200);
  EXPECT_TRUE(twice.body["again"].toBool());
  EXPECT_EQ(far.received().size(), mark + back.size());
}

TEST(AlarmService, AUnitTheOperatorChangedKeepsTheOperatorsChoice) {
  TempDir dir;
  dir.write("Setting.ini", kWall);
  Hosted h(dir);
  ASSERT_EQ(h.perform("switch", {"all", "VGA"}).status, 200);
  ASSERT_EQ(h.perform("alarm-set", {"Fire", "1", "--source", "HDMI"}).status, 201);
  ASSERT_EQ(h.perform("alarm-raise", {"Fire"}).status, 200);
  EXPECT_EQ(h.simInputs(), (std::vector<int>{kHdmi, kHdmi, kHdmi, kHdmi}));
  // GET /api/v1/alarms: the alarm on the wall and the units it covers.
  const QJsonObject view = h.api->alarmsJson();
  EXPECT_EQ(view["shown"].toString(), "Fire");
  EXPECT_EQ(view["units"].toArray().size(), 4);
  EXPECT_EQ(view["raised"].toArray()[0].toObject()["state"].toString(), "up");

  // The operator puts DVI on the bottom-right unit while the alarm is up.
  ASSERT_EQ(h.perform("switch", {"2,2", "DVI"}).status, 200);
  ASSERT_EQ(h.perform("alarm-clear", {"Fire"}).status, 200);
  EXPECT_EQ(h.simInputs(), (std::vector<int>{kVga, kVga, kVga, kDvi}));
  EXPECT_EQ(h.session->units().source(1, 1), 10);
  EXPECT_EQ(h.session->units().source(0, 0), 0);
}

TEST(AlarmService, AlarmsStackByPriority) {
  TempDir dir;
  dir.write("Setting.ini", kWall);
  Hosted h(dir);
  ASSERT_EQ(h.perform("switch", {"all", "VGA"}).status, 200);
  ASSERT_EQ(h.perform("alarm-set", {"Fire", "1", "--source", "HDMI", "--units", "1,1,1,2"}).status, 201);
  ASSERT_EQ(h.perform("alarm-set", {"Door", "5", "--source", "AV", "--units", "1,2,2,2"}).status, 201);
  const std::vector<int> before{kVga, kVga, kVga, kVga};

  // The less urgent first, the more urgent over it, cleared in turn.
  ASSERT_EQ(h.perform("alarm-raise", {"Door"}).status, 200);
  EXPECT_EQ(h.simInputs(), (std::vector<int>{kVga, kAv, kVga, kAv}));
  ASSERT_EQ(h.perform("alarm-raise", {"Fire"}).status, 200);
  EXPECT_EQ(h.simInputs(), (std::vector<int>{kHdmi, kHdmi, kVga, kAv}));
  EXPECT_EQ(h.api->alarmsJson()["raised"].toArray()[1].toObject()["state"].toString(), "covered");
  ASSERT_EQ(h.perform("alarm-clear", {"Fire"}).status, 200);
  EXPECT_EQ(h.simInputs(), (std::vector<int>{kVga, kAv, kVga, kAv})) << "Door's layout is back";
  ASSERT_EQ(h.perform("alarm-clear", {"Door"}).status, 200);
  EXPECT_EQ(h.simInputs(), before);

  // The more urgent first: the other waits, touching nothing, and goes up
  // when the first is cleared.
  ASSERT_EQ(h.perform("alarm-raise", {"Fire"}).status, 200);
  const remote::ApiReply waits = h.perform("alarm-raise", {"Door"});
  EXPECT_EQ(waits.status, 200);
  EXPECT_EQ(waits.body["state"].toString(), "waiting");
  EXPECT_EQ(h.simInputs(), (std::vector<int>{kHdmi, kHdmi, kVga, kVga}));
  ASSERT_EQ(h.perform("alarm-clear", {"Fire"}).status, 200);
  ASSERT_TRUE(waitUntil([&] { return h.wall().alarms().top() && h.wall().alarms().top()->shown; }));
  ASSERT_TRUE(h.app->runner().waitUntilIdle(std::chrono::seconds(30)));
  EXPECT_EQ(h.simInputs(), (std::vector<int>{kVga, kAv, kVga, kAv}));

  // A covered alarm cleared first: clearing the top then goes straight back.
  ASSERT_EQ(h.perform("alarm-raise", {"Fire"}).status, 200);
  ASSERT_EQ(h.perform("alarm-clear", {"Door"}).status, 200);
  EXPECT_EQ(h.simInputs(), (std::vector<int>{kHdmi, kHdmi, kVga, kAv})) << "nothing sent for a covered alarm";
  ASSERT_EQ(h.perform("alarm-clear", {"Fire"}).status, 200);
  EXPECT_EQ(h.simInputs(), before);
  EXPECT_TRUE(h.wall().alarms().empty());
  EXPECT_EQ(std::count(h.alarmEvents.begin(), h.alarmEvents.end(), "Door waiting"), 1);
}

// A timer entry that comes due while an alarm is up is held, not fired
// under it, and said; once the alarm is cleared the next one fires.
TEST(AlarmService, ATimerEntryDueDuringAnAlarmIsHeldAndSaid) {
  TempDir dir;
  // Slot 0: every minute at second 30, the whole wall to power off.
  dir.write("Setting.ini", kWall + "[TimerSystem]\nEnable=1\n"
                                   "[NO.0]\nTimerSystem.bEnable=1\nTimerSystem.RepeatTimeSel=1\nTimerSystem.wSecond=30\n"
                                   "TimerSystem.ucWallStartH=1\nTimerSystem.ucWallStartL=1\n"
                                   "TimerSystem.ucWallEndH=2\nTimerSystem.ucWallEndL=2\n"
                                   "TimerSystem.ucCommand=16\nTimerSystem.ucCommandParameter=0\n");
  Hosted h(dir);
  std::vector<std::pair<int, QString>> held;
  std::vector<int> fired;
  QObject::connect(&h.wall(), &WallService::timerHeld, &h.wall(),
                   [&](int slot, const QString& alarm) { held.emplace_back(slot, alarm); });
  QObject::connect(&h.wall(), &WallService::timerFired, &h.wall(), [&](int slot) { fired.push_back(slot); });
  ASSERT_EQ(h.perform("switch", {"all", "AV"}).status, 200);
  ASSERT_EQ(h.perform("alarm-set", {"Fire", "1", "--source", "DVI"}).status, 201);
  h.tickThrough(0, 0);
  ASSERT_EQ(h.perform("alarm-raise", {"Fire"}).status, 200);
  h.tickThrough(1, 40);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0], std::make_pair(0, QStringLiteral("Fire")));
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(h.simInputs(), (std::vector<int>{kDvi, kDvi, kDvi, kDvi})) << "the alarm's layout stays";
  ASSERT_EQ(h.perform("alarm-clear", {"Fire"}).status, 200);
  h.tickThrough(41, 90);
  EXPECT_EQ(fired, std::vector<int>{0}) << "the next minute's entry fires";
  EXPECT_EQ(held.size(), 1u);
}

TEST(AlarmService, AHoldTimeRunningOutClearsTheAlarm) {
  TempDir dir;
  dir.write("Setting.ini", kWall);
  Hosted h(dir);
  ASSERT_EQ(h.perform("switch", {"all", "AV"}).status, 200);
  ASSERT_EQ(h.perform("alarm-set", {"Gate", "2", "--source", "DVI", "--hold", "10"}).status, 201);
  h.tickThrough(0, 0);
  ASSERT_EQ(h.perform("alarm-raise", {"Gate"}).status, 200);
  EXPECT_EQ(h.api->alarmsJson()["raised"].toArray()[0].toObject()["holdLeft"].toInt(), 10);
  h.tickThrough(1, 9);
  EXPECT_EQ(h.simInputs(), (std::vector<int>{kDvi, kDvi, kDvi, kDvi})) << "held for 10 s";
  h.tickThrough(10, 10);
  ASSERT_TRUE(waitUntil([&] { return h.wall().alarms().empty(); }));
  ASSERT_TRUE(h.app->runner().waitUntilIdle(std::chrono::seconds(30)));
  EXPECT_EQ(h.simInputs(), (std::vector<int>{kAv, kAv, kAv, kAv}));
  EXPECT_EQ(h.alarmEvents.back(), "Gate cleared hold");
}

TEST(AlarmService, APlanAlarmHoldsTheTourAndTheTourGoesOnAfter) {
  TempDir dir;
  dir.write("Setting.ini", kWall + "[Wall]\nWall_Mode0_En=1\nWall_Mode1_En=1\nWall_Mode3_En=1\n"
                                   "[Tour1]\nName=Lobby\nSteps=2\nPlan1=1\nDwell1=5\nPlan2=2\nDwell2=5\n");
  Hosted h(dir);
  auto recalled = [&] { return h.sim([](const sim::SimSystem& s) { return s.wall().lastRecalledMode(); }); };
  ASSERT_EQ(h.perform("alarm-set", {"Fire", "1", "--plan", "4"}).status, 201);
  ASSERT_EQ(h.perform("tour-start", {"Lobby"}).status, 200);
  ASSERT_TRUE(waitUntil([&] { return recalled() == 1; }));
  h.tickThrough(1, 2);

  ASSERT_EQ(h.perform("alarm-raise", {"Fire"}).status, 200);
  EXPECT_EQ(recalled(), 4);
  EXPECT_TRUE(h.wall().tour().paused()) << "held, not stopped";
  EXPECT_TRUE(h.wall().tour().running());
  EXPECT_EQ(h.perform("tour-resume", {}).status, 409) << "not over the alarm";
  h.tickThrough(3, 30);
  EXPECT_EQ(recalled(), 4) << "no tour step covers the alarm";

  ASSERT_EQ(h.perform("alarm-clear", {"Fire"}).status, 200);
  EXPECT_EQ(recalled(), 1) << "the plan that was on the wall comes back";
  EXPECT_EQ(h.session->plans().onWall(), 0);
  EXPECT_FALSE(h.wall().tour().paused()) << "the tour goes on";
  // Plan 1 had shown 2 of its 5 s: plan 2 follows 3 s later.
  h.tickThrough(31, 32);
  EXPECT_EQ(recalled(), 1);
  h.tickThrough(33, 33);
  ASSERT_TRUE(waitUntil([&] { return recalled() == 2; }));
}

TEST(AlarmService, AnOperatorsRecallDuringAPlanAlarmIsKept) {
  TempDir dir;
  dir.write("Setting.ini", kWall + "[Wall]\nWall_Mode0_En=1\nWall_Mode1_En=1\nWall_Mode3_En=1\n");
  Hosted h(dir);
  auto recalled = [&] { return h.sim([](const sim::SimSystem& s) { return s.wall().lastRecalledMode(); }); };
  ASSERT_EQ(h.perform("plan-recall", {"1"}).status, 200);
  ASSERT_EQ(h.perform("alarm-set", {"Fire", "1", "--plan", "4"}).status, 201);
  ASSERT_EQ(h.perform("alarm-raise", {"Fire"}).status, 200);
  ASSERT_EQ(h.perform("plan-recall", {"2"}).status, 200);
  ASSERT_EQ(h.perform("alarm-clear", {"Fire"}).status, 200);
  EXPECT_EQ(recalled(), 2) << "the operator's plan stays";
  EXPECT_EQ(h.session->plans().onWall(), 1);
}

TEST(AlarmService, ALayoutThatCannotGoUpIsRefusedAndTheAlarmIsNotRaised) {
  TempDir dir;
  dir.write("Setting.ini", kWall);
  Hosted h(dir);
  // Plan 4 was never saved.
  ASSERT_EQ(h.perform("alarm-set", {"Fire", "1", "--plan", "4"}).status, 201);
  const remote::ApiReply r = h.perform("alarm-raise", {"Fire"});
  EXPECT_EQ(r.status, 409);
  EXPECT_TRUE(h.wall().alarms().empty());
  EXPECT_EQ(h.alarmEvents.size(), 1u);
  EXPECT_EQ(h.alarmEvents.front().rfind("Fire failed", 0), 0u);
  EXPECT_EQ(h.perform("alarm-raise", {"Nobody"}).status, 404);
  // Raising and clearing are an operator's; defining is an administrator's.
  const OperationSpec* set = findOperation("alarm-set");
  std::optional<remote::ApiReply> got;
  h.api->perform(*set, parseWords(set->args, {"Door", "2", "--plan", "1"}), remote::Role::Operator,
                 [&](const remote::ApiReply& reply) { got = reply; });
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->status, 403);
}

}  // namespace
}  // namespace wall::test
