// The timer system's operations on a session over a real settings file:
// adding, deleting, the master switch, firing, the recall notice, and the
// firings of a span of time against the tick-by-tick watch.
#include "core/app/schedule_operations.h"

#include <gtest/gtest.h>

#include "core/app/plan_operations.h"
#include "core/schedule/timer_watch.h"
#include "session_fixture.h"

namespace wall {
namespace {

class ScheduleOperationsTest : public SessionFixture {
 protected:
  Session& wall(const std::string& more = {}) {
    // A 2×2 wall with CmdForm 0 and Matrix_Use 0; `more` adds further sections such as saved plans
    // or the timer master switch.
    return start("[SETTING]\nRow=2\nCol=2\nCmdForm=0\n[System]\nBoardSel=6\n[Matrix]\nMatrix_Use=0\n" + more);
  }
};

TimerAddRequest request(TimerCommand command, int kind, CivilTime at, int planIndex = 0) {
  TimerAddRequest r;
  r.command = command;
  r.repeatKind = kind;
  r.at = at;
  r.planIndex = planIndex;
  // The selection always covers the whole 2×2 wall, so the fired frames are addressed to block
  // 11-22.
  r.selection = Selection{0, 0, 1, 1};
  return r;
}

TEST_F(ScheduleOperationsTest, AddWritesTheSlotAndTheNextStartLoadsIt) {
  Session& s = wall();
  int notices = 0;
  // Counts only the notices that carry the schedule change, so the add must raise exactly one.
  s.listen([&](Changes c) { notices += c.has(Change::schedule) ? 1 : 0; });
  const TimerAddOutcome out = addTimerEntry(s, request(TimerCommand::PowerOff, 3, CivilTime{2024, 5, 6, 22, 0, 0}));
  ASSERT_TRUE(out.ok());
  // An empty table hands out slot 0, which is saved under the section NO.0.
  EXPECT_EQ(out.slot, 0);
  EXPECT_EQ(notices, 1);
  {
    SettingsFile f = reread();
    EXPECT_EQ(f.readInt("NO.0", "TimerSystem.bEnable", -1), 1);
    EXPECT_EQ(f.readInt("NO.0", "TimerSystem.wHour", -1), 22);
    EXPECT_EQ(f.readInt("NO.0", "TimerSystem.ucWallEndL", -1), 2);
    EXPECT_EQ(f.readInt("NO.0", "TimerSystem.ucCommandParameter", -1), 0);
  }
  // The entry is copied before start(), because the next start replaces the session that `s`
  // refers to.
  const TimerEntry added = s.timers().at(0);  // `s` ends with the next start
  Session& again = start();
  EXPECT_EQ(again.timers().at(0), added);
  EXPECT_TRUE(deleteTimerEntry(again, 0));
  // A slot that is already free cannot be deleted again, and slot 50 is refused as well.
  EXPECT_FALSE(deleteTimerEntry(again, 0));
  EXPECT_FALSE(deleteTimerEntry(again, 50));
  SettingsFile f = reread();
  EXPECT_EQ(f.readInt("NO.0", "TimerSystem.bEnable", -1), 0);
  // Deleting clears only bEnable and leaves the rest of the slot's keys in the file.
  EXPECT_EQ(f.readInt("NO.0", "TimerSystem.wHour", -1), 22);  // the other keys stay
}

TEST_F(ScheduleOperationsTest, Refusals) {
  // Only plan 1 is saved, so plan 0 is refused as not saved while plan 1 can be used below.
  Session& s = wall("[Wall]\nWall_Mode1_En=1\n");
  const CivilTime t{2024, 5, 6, 7, 30, 0};
  struct Case {
    TimerAddRequest r;
    TimerRefusal refusal;
  } cases[] = {
      {request(TimerCommand::Plan, 3, t, 0), TimerRefusal::PlanNotSaved},
      {request(TimerCommand::Plan, 3, t, 48), TimerRefusal::PlanOutOfRange},
      {request(TimerCommand::PowerOn, 7, t), TimerRefusal::BadKind},
      {request(TimerCommand::PowerOn, 0, CivilTime{2023, 2, 29, 0, 0, 0}), TimerRefusal::BadTime},
      {request(TimerCommand::PowerOn, 3, CivilTime{2024, 5, 6, 24, 0, 0}), TimerRefusal::BadTime},
      {request(TimerCommand::PowerOn, 5, CivilTime{2024, 4, 32, 8, 0, 0}), TimerRefusal::BadTime},
      {request(TimerCommand::PowerOn, 6, CivilTime{2024, 4, 31, 8, 0, 0}), TimerRefusal::BadTime},
  };
  // Kind 7 is rejected as a repeat kind; hour 24, 29 February 2023 for a one-off, day 32 for kind
  // 5 and 31 April for kind 6 are all bad times.
  for (const Case& c : cases) EXPECT_EQ(addTimerEntry(s, c.r).refusal, c.refusal);
  // Refused requests leave no slot in use.
  EXPECT_EQ(s.timers().inUseCount(), 0);
  // Filling the table takes slots 0, 1, 2 and so on in order, up to kTimerSlots.
  for (int i = 0; i < kTimerSlots; ++i) ASSERT_EQ(addTimerEntry(s, request(TimerCommand::Plan, 3, t, 1)).slot, i);
  EXPECT_EQ(addTimerEntry(s, request(TimerCommand::PowerOn, 3, t)).refusal, TimerRefusal::TableFull);
  ASSERT_TRUE(deleteTimerEntry(s, 17));
  // After slot 17 is freed it is the only free slot, so the next add takes it.
  EXPECT_EQ(addTimerEntry(s, request(TimerCommand::PowerOn, 3, t)).slot, 17);
}

// Only the fields of the repeat kind count: the month a monthly entry also
// carries (the dialog's hidden date picker) never refuses its day.
TEST_F(ScheduleOperationsTest, MonthlyAndYearlyDaysAreTakenWhateverTheOtherFields) {
  Session& s = wall();
  struct Case {
    int kind;
    CivilTime at;
  } cases[] = {
      {5, CivilTime{2024, 4, 31, 8, 0, 0}},   // day 31 with April showing
      {5, CivilTime{2023, 2, 30, 8, 0, 0}},   // day 30 with February showing
      {6, CivilTime{2023, 2, 29, 8, 0, 0}},   // 29 February, a common year showing
      {3, CivilTime{2023, 2, 31, 8, 0, 0}},   // a daily entry ignores the date
  };
  for (const Case& c : cases) {
    const TimerAddOutcome out = addTimerEntry(s, request(TimerCommand::PowerOn, c.kind, c.at));
    ASSERT_TRUE(out.ok()) << c.kind << " " << c.at.month << "/" << c.at.day;
    // The day is stored as given even where the month shown beside it has no such day.
    EXPECT_EQ(s.timers().at(out.slot).wDay, c.at.day);
  }
}

TEST_F(ScheduleOperationsTest, MasterSwitchIsWrittenAtOnce) {
  Session& s = wall();
  // The master switch is saved at once under TimerSystem/Enable, as the reread shows, without any
  // separate save step.
  setTimerSystem(s, true);
  EXPECT_TRUE(s.timerSystemEnabled());
  EXPECT_TRUE(reread().readBool("TimerSystem", "Enable", false));
  setTimerSystem(s, false);
  EXPECT_FALSE(reread().readBool("TimerSystem", "Enable", true));
}

TEST_F(ScheduleOperationsTest, OneOffFiresOnceAndIsFreed) {
  Session& s = wall();
  // Repeat kind 0 is the one-off, which frees its own slot when it fires.
  const TimerAddOutcome out = addTimerEntry(s, request(TimerCommand::PowerOn, 0, CivilTime{2024, 5, 6, 7, 30, 0}));
  ASSERT_TRUE(out.ok());
  EXPECT_EQ(fireTimerEntry(s, out.slot).toText(), "send 1 FB B0 11 22 10 01 AE\n");
  EXPECT_FALSE(s.timers().at(out.slot).inUse());
  // The freed state is saved, so the next start sees the slot as unused.
  EXPECT_EQ(reread().readInt("NO.0", "TimerSystem.bEnable", -1), 0);
  EXPECT_FALSE(start().timers().at(0).inUse());
}

TEST_F(ScheduleOperationsTest, PlanEntryRecallsTheMatricesFirst) {
  // VGA brand 27 needs the preamble; the plan's routing re-sends output 1.
  Session& s = start(
      "[SETTING]\nRow=1\nCol=1\nCmdForm=0\n[System]\nBoardSel=6\n[Wall]\nWall_Mode0_En=1\n"
      "[Matrix]\nWall_Mode0Matrix_VGA_InputStr0=3\nMatrix_Use=1\nVGA_Company=27\nVGA_ID=1\n"
      "Matrix_VGA_DelayTime=50\nMatrix_VGA_OutputStr0=1\n");
  // Kind 6 for plan 0, which the file marks as saved with Wall_Mode0_En.
  const TimerAddOutcome out = addTimerEntry(s, request(TimerCommand::Plan, 6, CivilTime{2024, 5, 6, 7, 30, 0}, 0));
  ASSERT_TRUE(out.ok());
  const std::string text = fireTimerEntry(s, out.slot).toText();
  const std::string tail = "pause 200\nsend 1 FB B0 11 22 CA 01 AE\npause 1000\nsend 1 F2 00 00 22 00 01 00 23\npause 200\n";
  // The text must be longer than the tail, so that substr is valid and a matrix part precedes the
  // tail.
  ASSERT_GT(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
  const std::string matrixPart = text.substr(0, text.size() - tail.size());
  EXPECT_NE(matrixPart.find("send 1 "), std::string::npos) << "the plan's route goes out first:\n" << text;
  EXPECT_EQ(matrixPart.find("FB B0"), std::string::npos) << "the matrices go before the wall frame";
  // A repeating entry stays in use after it fires, and firing makes plan 0 the current plan.
  EXPECT_TRUE(s.timers().at(out.slot).inUse());
  EXPECT_EQ(s.plans().current(), 0);

  // Unsaved at firing time: the wall frame still goes, the recall sends nothing.
  TimerEntry e = s.timers().at(out.slot);
  // Set to 2, a plan that was never saved, the parameter changes the wall frame's byte, but the
  // recall adds no matrix part before it.
  e.ucCommandParameter = 2;
  EXPECT_EQ(buildTimerFiring(s, e).toText(),
            "pause 200\nsend 1 FB B0 11 22 CA 02 AE\npause 1000\nsend 1 F2 00 00 22 00 01 00 23\npause 200\n");
}

TEST_F(ScheduleOperationsTest, RecallNoticeRecallsSavedPlansOnly) {
  Session& s = wall("[Wall]\nWall_Mode2_En=1\n");
  const RecallNoticeOutcome ok = actOnRecallNotice(s, 2);
  EXPECT_EQ(ok.refusal, PlanRefusal::None);
  EXPECT_EQ(ok.script.toText(), "pause 200\n");  // no matrix in use, no wall frame
  EXPECT_EQ(s.plans().current(), 2);
  // Plan 1 was never saved, and 48 and 200 are out of range; none of these refusals moves the
  // current plan away from 2.
  EXPECT_EQ(actOnRecallNotice(s, 1).refusal, PlanRefusal::NotSaved);
  EXPECT_EQ(actOnRecallNotice(s, 48).refusal, PlanRefusal::OutOfRange);
  EXPECT_EQ(actOnRecallNotice(s, 200).refusal, PlanRefusal::OutOfRange);
  EXPECT_EQ(s.plans().current(), 2);
}

TEST_F(ScheduleOperationsTest, DueFiringsAgreeWithTheTickingWatch) {
  // The master switch starts on, so entries can come due.
  Session& s = wall("[TimerSystem]\nEnable=1\n");
  const CivilTime t{2024, 2, 28, 23, 59, 0};
  // One entry per repeat kind, alternating power off and power on, all at 23:59 on 28 February
  // 2024 with day of week 4, which lets each kind's own rule decide whether it fires in the span.
  for (int kind = 0; kind < kRepeatKinds; ++kind) {
    TimerAddRequest r = request(kind % 2 ? TimerCommand::PowerOn : TimerCommand::PowerOff, kind, t);
    r.at.year = 2024;
    r.dayOfWeek = 4;
    ASSERT_TRUE(addTimerEntry(s, r).ok());
  }
  // A daily entry at midnight; its date is ignored, so it fires at 00:00 on 29 February and on 1
  // March.
  ASSERT_TRUE(addTimerEntry(s, request(TimerCommand::PowerOn, 3, CivilTime{2024, 1, 1, 0, 0, 0})).ok());
  const CivilSeconds from = toCivilSeconds(CivilTime{2024, 2, 28, 23, 0, 0});
  // The span runs from 23:00 on 28 February to 00:30 on 1 March and so crosses the leap day.
  const CivilSeconds to = toCivilSeconds(CivilTime{2024, 3, 1, 0, 30, 0});
  std::vector<std::pair<CivilSeconds, int>> due;
  forEachDueFiring(s, from, to, [&](CivilSeconds at, int slot, const Script& script) {
    due.emplace_back(at, slot);
    EXPECT_FALSE(script.empty());
  });
  std::vector<std::pair<CivilSeconds, int>> ticked;
  TimerWatch watch;
  // The watch is ticked once a second over the same span, ends included, with the system enabled;
  // its firings must match forEachDueFiring in both time and order.
  for (CivilSeconds now = from; now <= to; ++now)
    for (int slot : watch.tick(s.timers(), true, now)) ticked.emplace_back(now, slot);
  EXPECT_EQ(due, ticked);
  EXPECT_GT(due.size(), 90u);  // the minute entry alone fires 91 times

  // With the master switch off, forEachDueFiring produces no firings over the same span.
  setTimerSystem(s, false);
  int none = 0;
  forEachDueFiring(s, from, to, [&](CivilSeconds, int, const Script&) { ++none; });
  EXPECT_EQ(none, 0);
}

}  // namespace
}  // namespace wall
