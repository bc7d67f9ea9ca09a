// Alarms in the settings file: reading (with the hand edits a file may
// hold), writing (sections of their own, every classic line untouched), the
// limits, and the alarm-set row that defines them from every front end.
#include "core/plans/alarm_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../app/session_fixture.h"
#include "core/app/alarm_operations.h"
#include "core/app/operation_table.h"
#include "core/settings/settings_file.h"

namespace wall {
namespace {

// SessionFixture supplies start(), which returns a Session over the given settings text. It also
// supplies savedText() and path_, which these tests use to read the file back.
class AlarmStoreTest : public SessionFixture {};

TEST_F(AlarmStoreTest, ReadsWhatTheFileHoldsAndMendsWhatAHandEditBroke) {
  struct Case {
    const char* what;
    const char* section;  // the text of [Alarm1]
    // Alarm fields go in the order name, priority, plan, source, units, input, hold, as in
    // {"Door", 5, 0, "HDMI", "1,1,2,2", 3, 120}.
    Alarm alarm;          // empty name: no alarm
  };
  // Reading mends values instead of rejecting them. Priority 12 becomes 9, 0 becomes 1 and "high"
  // becomes 5. A hold of 999999 becomes kMaxAlarmHoldSeconds and -5 becomes 0. "$2" and "0x0A"
  // read as 2 and 10. A source without Units gets "all", and input 999 becomes 0. A plan beside a
  // source keeps the plan and drops source and units. Plan 49 without a source, an empty name, or
  // a quoted name ending in a blank all read as an empty Alarm.
  const Case cases[] = {
      {"a plan alarm", "Name=Fire\nPriority=1\nPlan=4\nHold=0\n", {"Fire", 1, 4, "", "", 0, 0}},
      {"a source alarm", "Name=Door\nPriority=5\nPlan=0\nSource=HDMI\nUnits=1,1,2,2\nInput=3\nHold=120\n",
       {"Door", 5, 0, "HDMI", "1,1,2,2", 3, 120}},
      {"a source without units covers the wall", "Name=D\nSource=VGA\n", {"D", 5, 0, "VGA", "all", 0, 0}},
      {"priority and hold brought into range", "Name=E\nPriority=12\nPlan=2\nHold=999999\n",
       {"E", 9, 2, "", "", 0, kMaxAlarmHoldSeconds}},
      {"priority 0 and a negative hold", "Name=F\nPriority=0\nPlan=2\nHold=-5\n", {"F", 1, 2, "", "", 0, 0}},
      {"a priority that is no number takes 5", "Name=G\nPriority=high\nPlan=2\n", {"G", 5, 2, "", "", 0, 0}},
      {"hexadecimal as the INI reader reads it", "Name=H\nPriority=$2\nPlan=0x0A\n", {"H", 2, 10, "", "", 0, 0}},
      {"a plan past 48 and no source shows nothing", "Name=I\nPlan=49\n", {}},
      {"an input out of range is the stored choice", "Name=J\nSource=AV\nInput=999\n", {"J", 5, 0, "AV", "all", 0, 0}},
      {"a plan wins over a source", "Name=K\nPlan=3\nSource=AV\nUnits=1,1\n", {"K", 5, 3, "", "", 0, 0}},
      {"a deleted alarm", "Name=\nPlan=0\nSource=\nPriority=1\n", {}},
      {"a name with blanks at its end is no alarm", "Name=\"Fire \"\nPlan=1\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The loop runs inside one TEST_F, so each case rebuilds the fixture to start from its own
    // file instead of the previous case's session.
    TearDown();
    SetUp();
    // The case's text follows a 2x2 wall, so [Alarm1] is the file's last section.
    Session& s = start(std::string("[SETTING]\nRow=2\nCol=2\n[Alarm1]\n") + c.section);
    EXPECT_EQ(s.alarms().at(1), c.alarm);
    // count() counts only slots in use, so a section that reads as no alarm gives 0.
    EXPECT_EQ(s.alarms().count(), c.alarm.inUse() ? 1 : 0);
  }
}

TEST_F(AlarmStoreTest, WritingLeavesEveryClassicLineAsItWasAndReadsBack) {
  const std::string classic =
      "[SETTING]\nRow=2\nCol=2\n; the operator's note\n[Wall]\nWall_Mode0_En=1\nwall_mode1=Night\n"
      "[Tour1]\nName=Lobby\nSteps=1\nPlan1=1\nDwell1=5\n";
  Session& s = start(classic);
  // The text as the session saved it before any alarm exists is the reference for every later
  // prefix check.
  const std::string before = savedText();
  const Alarm fire{"Fire", 1, 2, "", "", 0, 30};
  const AlarmSetOutcome made = setAlarm(s, fire);
  ASSERT_TRUE(made.ok());
  EXPECT_TRUE(made.created);
  EXPECT_EQ(made.number, 1);
  const std::string after = savedText();
  // The whole earlier text must be an exact prefix of the new one. The comment line and mixed-case
  // keys such as wall_mode1 survive because the alarm is only appended.
  ASSERT_EQ(after.compare(0, before.size(), before), 0) << "classic lines changed:\n" << after;
  std::string added = after.substr(before.size());
  // Leading newlines are stripped, so a blank separator line before the new section does not fail
  // the comparison.
  added.erase(0, added.find_first_not_of('\n'));
  // All eight keys are written in this order, even when source and units are empty.
  EXPECT_EQ(added, "[Alarm1]\nName=Fire\nPriority=1\nPlan=2\nSource=\nUnits=\nInput=0\nHold=30\n");

  // The same name again changes the alarm in its slot; a new name takes the next.
  const Alarm door{"Door", 4, 0, "HDMI", "1,2", 2, 0};
  // Reusing the name "Fire" rewrites slot 1 with new values instead of taking a slot. That is why
  // Door becomes number 2.
  ASSERT_TRUE(setAlarm(s, Alarm{"Fire", 2, 0, "VGA", "all", 0, 0}).ok());
  const AlarmSetOutcome second = setAlarm(s, door);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second.number, 2);
  {
    // A fresh SettingsFile and AlarmStore read the file at path_, so these checks prove the values
    // reached the file and not only the session.
    SettingsFile again(path_);
    AlarmStore store;
    store.load(again);
    EXPECT_EQ(store.at(1), (Alarm{"Fire", 2, 0, "VGA", "all", 0, 0}));
    EXPECT_EQ(store.at(2), door);
    EXPECT_EQ(store.find("Door"), 2);
    // find accepts a slot number as text as well as a name. Slot 3 holds nothing, so "3" finds
    // nothing.
    EXPECT_EQ(store.find("2"), 2);
    EXPECT_EQ(store.find("3"), std::nullopt);
  }
  ASSERT_TRUE(deleteAlarm(s, "Fire"));
  // The second delete finds no alarm named Fire and returns false without touching the file.
  EXPECT_FALSE(deleteAlarm(s, "Fire"));
  SettingsFile again(path_);
  AlarmStore store;
  store.load(again);
  EXPECT_FALSE(store.at(1).inUse());
  // The freed slot is the lowest again, and the classic lines are still an untouched prefix after
  // the delete.
  EXPECT_EQ(store.firstFree(), 1);
  EXPECT_EQ(savedText().compare(0, before.size(), before), 0);
}

TEST_F(AlarmStoreTest, TheLimitsAreCheckedBeforeAnythingIsWritten) {
  // Dahlia: 16 plans.
  Session& s = start("[SETTING]\nRow=2\nCol=2\n[System]\nBoardSel=3\n");
  // BoardSel=3 gives this session 16 plans, which sets where plan numbers stop being valid.
  ASSERT_EQ(s.planCount(), 16);
  // Fire holds slot 1 through all cases, so each accepted Door goes to another slot and the table
  // is partly filled later.
  ASSERT_TRUE(setAlarm(s, Alarm{"Fire", 1, 1, "", "", 0, 0}).ok());
  struct Case {
    const char* what;
    Alarm alarm;
    AlarmRefusal refusal;
  };
  // The bounds come from these rows: priority 1 to 9, a hold within 0 to kMaxAlarmHoldSeconds, and
  // a plan up to planCount. Exactly one of plan or source is allowed, units only with a source,
  // and input 257 is refused. A name may have at most 64 characters, with no tab or trailing
  // blank. A name made only of digits addresses a slot: a free "7" is defined as "Alarm7", while 0
  // and 17 are NoSuchAlarm.
  const Case cases[] = {
      {"priority 0", {"Door", 0, 1, "", "", 0, 0}, AlarmRefusal::BadPriority},
      {"priority 10", {"Door", 10, 1, "", "", 0, 0}, AlarmRefusal::BadPriority},
      {"priority 9", {"Door", 9, 1, "", "", 0, 0}, AlarmRefusal::None},
      {"a hold over a day", {"Door", 1, 1, "", "", 0, kMaxAlarmHoldSeconds + 1}, AlarmRefusal::BadHold},
      {"a negative hold", {"Door", 1, 1, "", "", 0, -1}, AlarmRefusal::BadHold},
      {"plan 17 of 16", {"Door", 1, 17, "", "", 0, 0}, AlarmRefusal::BadPlan},
      {"neither plan nor source", {"Door", 1, 0, "", "", 0, 0}, AlarmRefusal::NoLayout},
      {"both plan and source", {"Door", 1, 2, "HDMI", "all", 0, 0}, AlarmRefusal::NoLayout},
      {"units with a plan", {"Door", 1, 2, "", "1,1", 0, 0}, AlarmRefusal::BadInput},
      {"an input past 256", {"Door", 1, 0, "AV", "all", 257, 0}, AlarmRefusal::BadInput},
      {"a line break in the source", {"Door", 1, 0, "AV\n[SETTING]", "all", 0, 0}, AlarmRefusal::NoLayout},
      {"a tab in the name", {"Do\tor", 1, 1, "", "", 0, 0}, AlarmRefusal::BadName},
      {"a blank at the end", {"Door ", 1, 1, "", "", 0, 0}, AlarmRefusal::BadName},
      {"65 characters", {std::string(65, 'x'), 1, 1, "", "", 0, 0}, AlarmRefusal::BadName},
      {"64 characters", {std::string(64, 'x'), 1, 1, "", "", 0, 0}, AlarmRefusal::None},
      {"a free slot's number defines it under a default name", {"7", 1, 1, "", "", 0, 0}, AlarmRefusal::None},
      {"slot 17", {"17", 1, 1, "", "", 0, 0}, AlarmRefusal::NoSuchAlarm},
      {"slot 0", {"0", 1, 1, "", "", 0, 0}, AlarmRefusal::NoSuchAlarm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The text is taken before each attempt, so a refusal can be shown to have written nothing.
    const std::string before = savedText();
    const AlarmSetOutcome out = setAlarm(s, c.alarm);
    EXPECT_EQ(out.refusal, c.refusal);
    if (out.ok()) {
      if (c.alarm.name == "7") EXPECT_EQ(s.alarms().at(7).name, "Alarm7");
      // Each accepted alarm is deleted again, so every case meets the same table with only Fire
      // defined.
      ASSERT_TRUE(deleteAlarm(s, c.alarm.name));
    } else {
      EXPECT_EQ(savedText(), before) << "a refused alarm wrote";
    }
  }
  // Sixteen alarms fill the table; a seventeenth is refused.
  for (int k = 2; k <= kAlarmSlots; ++k) ASSERT_TRUE(setAlarm(s, Alarm{"A" + std::to_string(k), 5, 1, "", "", 0, 0}).ok());
  EXPECT_EQ(setAlarm(s, Alarm{"One more", 5, 1, "", "", 0, 0}).refusal, AlarmRefusal::TableFull);
  // ... while a defined one can still be changed, by name or number.
  EXPECT_TRUE(setAlarm(s, Alarm{"Fire", 3, 2, "", "", 0, 0}).ok());
  // The three-argument form addresses the slot by "1". The name passed inside the Alarm is not
  // stored, and created stays false because the slot already existed.
  const AlarmSetOutcome byNumber = setAlarm(s, "1", Alarm{"ignored", 4, 2, "", "", 0, 0});
  ASSERT_TRUE(byNumber.ok());
  EXPECT_FALSE(byNumber.created);
  EXPECT_EQ(s.alarms().at(1), (Alarm{"Fire", 4, 2, "", "", 0, 0})) << "the name stays";
}

// The alarm-set row as wallctl, the API and the line protocol reach it: the
// source and units are the input switch's, checked against the wall, and
// kept in one spelling.
TEST_F(AlarmStoreTest, TheSetRowTakesTheSwitchsSourcesAndUnits) {
  // The wall is 3 rows by 4 columns, which is why units "4,1" are refused and a sourced alarm
  // without units is stored as "all".
  Session& s = start("[SETTING]\nRow=3\nCol=4\n[System]\nBoardSel=1\n");
  const OperationSpec* set = findOperation("alarm-set");
  ASSERT_NE(set, nullptr);
  // Defining an alarm needs Admin, while raising and clearing need only Operator.
  EXPECT_EQ(set->right, OpRight::Admin);
  EXPECT_EQ(findOperation("alarm-raise")->right, OpRight::Operator);
  EXPECT_EQ(findOperation("alarm-clear")->right, OpRight::Operator);
  struct Case {
    const char* what;
    std::vector<std::string> words;
    int status;
    Alarm stored;  // in slot 1 after the request
  };
  // Words are the name and the priority followed by options. A definition answers 201 and a
  // refusal 400. The source is matched without regard to case ("hdmi" is stored as "HDMI"), and
  // index 0 becomes "VGA". A refused case leaves slot 1 empty, hence the default Alarm.
  const Case cases[] = {
      {"a plan", {"Fire", "1", "--plan", "3", "--hold", "60"}, 201, {"Fire", 1, 3, "", "", 0, 60}},
      {"a source by name, in any case", {"Door", "4", "--source", "hdmi", "--units", "2,2,3,4"}, 201,
       {"Door", 4, 0, "HDMI", "2,2,3,4", 0, 0}},
      {"a source by index, without units: the whole wall, whatever its shape", {"Gate", "2", "--source", "0", "--input", "5"}, 201,
       {"Gate", 2, 0, "VGA", "all", 5, 0}},
      {"units past the wall", {"X", "2", "--source", "VGA", "--units", "4,1"}, 400, {}},
      {"a source the product lacks", {"X", "2", "--source", "SDI"}, 400, {}},
      {"priority 10", {"X", "10", "--plan", "1"}, 400, {}},
      {"plan and source", {"X", "1", "--plan", "1", "--source", "VGA"}, 400, {}},
      {"units without a source", {"X", "1", "--plan", "1", "--units", "1,1"}, 400, {}},
      {"nothing to show", {"X", "1"}, 400, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every slot in use is deleted first, so an accepted alarm always lands in slot 1, where the
    // check looks.
    for (int k = 1; k <= kAlarmSlots; ++k) {
      if (s.alarms().at(k).inUse()) ASSERT_TRUE(deleteAlarm(s, std::to_string(k)));
    }
    OpResult r;
    try {
      // A WorkPlan either holds a refusal or is committed. Any ArgError thrown from parsing,
      // planning or committing becomes a 400, so argument errors and refusals are checked alike.
      WorkPlan work = planOperation(*set, s, parseWords(set->args, c.words));
      r = work.refusal ? *work.refusal : work.commit(s, Delivery{});
    } catch (const ArgError& e) {
      r = OpResult{400, e.message, {}};
    }
    EXPECT_EQ(r.status, c.status) << r.error;
    EXPECT_EQ(s.alarms().at(1), c.stored);
  }
}

}  // namespace
}  // namespace wall
