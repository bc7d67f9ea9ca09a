// Timer entries that start or stop a tour: their own sections (the classic
// timer table's lines untouched), what a hand edit leaves free, the checks
// before anything is written, firing (a one-off entry used up), and a
// deleted tour taking its start entries with it.
#include "core/schedule/tour_timer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../app/session_fixture.h"
#include "core/app/tour_operations.h"
#include "core/schedule/timer_watch.h"

namespace wall {
namespace {

// Fixture whose withTours builds a file with one classic timer entry and the tours Lobby (1) and
// Night (2), followed by any extra sections.
class TourTimerTest : public SessionFixture {
 protected:
  Session& withTours(const std::string& extra = {}) {
    return start("[SETTING]\nRow=2\nCol=2\n[NO.0]\nTimerSystem.bEnable=1\nTimerSystem.wHour=7\n"
                 "[Tour1]\nName=Lobby\nSteps=1\nPlan1=1\nDwell1=5\n[Tour2]\nName=Night\nSteps=1\nPlan1=2\nDwell1=5\n" +
                 extra);
  }
};

// Each case writes [TourTimer3] by hand; an entry that cannot be acted on loads as free rather
// than failing the load.
TEST_F(TourTimerTest, ReadsWhatTheFileHoldsAndLeavesWhatItCannotActOnFree) {
  struct Case {
    const char* name;
    const char* section;
    bool inUse;
    TourTimerAction action;
    int tour;
  };
  // A stop entry needs no Tour key, while a start with no Tour key or with Tour=17 leaves the slot
  // free.
  const Case cases[] = {
      {"a daily start", "Enable=1\nAction=start\nTour=2\nRepeat=3\nHour=8\n", true, TourTimerAction::Start, 2},
      {"a stop needs no tour", "Enable=1\nAction=stop\nRepeat=3\nHour=22\n", true, TourTimerAction::Stop, 1},
      {"an unknown action", "Enable=1\nAction=pause\nTour=1\n", false, TourTimerAction::Start, 1},
      {"a start without a tour", "Enable=1\nAction=start\n", false, TourTimerAction::Start, 1},
      {"a start of tour 17", "Enable=1\nAction=start\nTour=17\n", false, TourTimerAction::Start, 1},
      {"switched off", "Enable=0\nAction=start\nTour=1\n", false, TourTimerAction::Start, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // TearDown then SetUp gives each case a new file.
    TearDown();
    SetUp();
    Session& s = withTours(std::string("[TourTimer3]\n") + c.section);
    const TourTimer& t = s.tourTimers().at(3);
    EXPECT_EQ(t.inUse(), c.inUse);
    // asTimerTable puts tour timer n at zero-based index n - 1, here 3 at 2, so the watch sees the
    // same in-use state.
    EXPECT_EQ(s.tourTimers().asTimerTable().at(2).inUse(), c.inUse) << "what the watch sees";
    // A free entry's action and tour are not checked.
    if (!c.inUse) continue;
    EXPECT_EQ(t.action, c.action);
    EXPECT_EQ(t.tour, c.tour);
  }
}

TEST_F(TourTimerTest, AddingWritesASectionOfItsOwnAndReadsBack) {
  Session& s = withTours();
  const std::string before = savedText();
  TourTimerAddRequest r;
  r.action = TourTimerAction::Start;
  r.tour = "Night";
  // RepeatKind::Week is written as Repeat=4.
  r.repeatKind = static_cast<int>(RepeatKind::Week);
  r.at = CivilTime{2030, 1, 7, 22, 30, 0};
  r.dayOfWeek = 1;
  // The request names the tour, but the section stores its number: Night is 2.
  const TourTimerAddOutcome out = addTourTimer(s, r);
  ASSERT_TRUE(out.ok());
  // The file holds no tour timers, so slot 1 is the first free one.
  EXPECT_EQ(out.slot, 1);
  const std::string after = savedText();
  // The new section is appended after the unchanged classic text.
  ASSERT_EQ(after.compare(0, before.size(), before), 0) << "classic lines changed:\n" << after;
  std::string added = after.substr(before.size());
  added.erase(0, added.find_first_not_of('\n'));
  // Every field is written for a weekly entry too, in this order.
  EXPECT_EQ(added,
            "[TourTimer1]\nEnable=1\nAction=start\nTour=2\nRepeat=4\nYear=2030\nMonth=1\nDay=7\nDayOfWeek=1\n"
            "Hour=22\nMinute=30\nSecond=0\n");
  SettingsFile again(path_);
  TourTimerTable table;
  table.load(again);
  // Reloading from disk gives an entry equal to the one in the session.
  EXPECT_EQ(table.at(1), s.tourTimers().at(1));
  // The language 0 line holds the repeat text, time, weekday, action, tour name and #slot.
  EXPECT_EQ(tourTimerLine(table.at(1), 1, "Night", 0), "每周重复 22:30:00 星期一 启动 Night #1");
}

TEST_F(TourTimerTest, ARequestIsCheckedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    TourTimerAction action;
    const char* tour;
    int repeat;
    CivilTime at;
    TourTimerRefusal refusal;
  };
  // "5" is read as a number, but slot 5 holds no tour; a one-off date must exist, the hour must be
  // under 24, and repeat kind 7 is refused.
  const Case cases[] = {
      {"a tour no one defined", TourTimerAction::Start, "Morning", 3, {2030, 1, 1, 8, 0, 0}, TourTimerRefusal::NoSuchTour},
      {"a free slot's number", TourTimerAction::Start, "5", 3, {2030, 1, 1, 8, 0, 0}, TourTimerRefusal::NoSuchTour},
      {"a once on 30 February", TourTimerAction::Stop, "", 0, {2030, 2, 30, 8, 0, 0}, TourTimerRefusal::BadTime},
      {"hour 24", TourTimerAction::Stop, "", 3, {2030, 1, 1, 24, 0, 0}, TourTimerRefusal::BadTime},
      {"repeat kind 7", TourTimerAction::Stop, "", 7, {2030, 1, 1, 8, 0, 0}, TourTimerRefusal::BadKind},
  };
  Session& s = withTours();
  const std::string before = savedText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TourTimerAddRequest r;
    r.action = c.action;
    r.tour = c.tour;
    r.repeatKind = c.repeat;
    r.at = c.at;
    EXPECT_EQ(addTourTimer(s, r).refusal, c.refusal);
  }
  // None of the refused requests writes anything.
  EXPECT_EQ(savedText(), before);
  EXPECT_EQ(s.tourTimers().firstFree(), 1);

  // Sixteen entries fill the table; the seventeenth is refused.
  TourTimerAddRequest stop;
  stop.action = TourTimerAction::Stop;
  stop.at = CivilTime{2030, 1, 1, 8, 0, 0};
  // Each stop takes the next slot in turn, from 1 to kTourTimerSlots.
  for (int k = 1; k <= kTourTimerSlots; ++k) ASSERT_EQ(addTourTimer(s, stop).slot, k);
  EXPECT_EQ(addTourTimer(s, stop).refusal, TourTimerRefusal::TableFull);
}

TEST_F(TourTimerTest, FiringAsksTheTourAndAUsedUpOneOffEntryIsFreed) {
  Session& s = withTours("[TourTimer1]\nEnable=1\nAction=start\nTour=2\nRepeat=0\nYear=2030\nMonth=1\nDay=1\nHour=8\n"
                         "[TourTimer2]\nEnable=1\nAction=stop\nRepeat=3\nHour=22\n");
  // fireTourTimer returns the tour action to take, or nothing for a free slot.
  const auto start = fireTourTimer(s, 1);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->action, TourAction::Start);
  EXPECT_EQ(start->tour, 2);
  // Firing a one-off entry (Repeat=0) frees it.
  EXPECT_FALSE(s.tourTimers().at(1).inUse()) << "a one-off entry is used up";
  // reread reads the file anew; Enable=0 is on disk, and -1 is what would come back if the key
  // were missing.
  EXPECT_EQ(reread().readInt("TourTimer1", "Enable", -1), 0);
  const auto stop = fireTourTimer(s, 2);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->action, TourAction::Stop);
  // A daily entry stays armed after firing.
  EXPECT_TRUE(s.tourTimers().at(2).inUse()) << "a daily entry stays";
  EXPECT_FALSE(fireTourTimer(s, 1)) << "a free slot fires nothing";
}

TEST_F(TourTimerTest, DeletingATourDeletesTheEntriesThatWouldStartIt) {
  // Entry 1 starts Lobby, entry 2 starts Night, and entry 3 is a stop.
  Session& s = withTours("[TourTimer1]\nEnable=1\nAction=start\nTour=1\nRepeat=3\nHour=8\n"
                         "[TourTimer2]\nEnable=1\nAction=start\nTour=2\nRepeat=3\nHour=9\n"
                         "[TourTimer3]\nEnable=1\nAction=stop\nRepeat=3\nHour=22\n");
  // Only the entry that starts tour 1 is freed; the start of another tour and the stop remain.
  ASSERT_TRUE(deleteTour(s, "Lobby"));
  EXPECT_FALSE(s.tourTimers().at(1).inUse());
  EXPECT_TRUE(s.tourTimers().at(2).inUse());
  EXPECT_TRUE(s.tourTimers().at(3).inUse());
  // A new tour in slot 1 is not started by the old entry after a restart.
  ASSERT_TRUE(setTour(s, "Other", {{3, 5}}).ok());
  SettingsFile again(path_);
  TourTimerTable table;
  table.load(again);
  EXPECT_FALSE(table.at(1).inUse());
}

TEST_F(TourTimerTest, TheWatchSeesTheEntriesByTheClassicCalendarRules) {
  // Repeat=3 at Hour 22 with the date keys left out; the watch fires it when 22:00:00 is reached.
  Session& s = withTours("[TourTimer4]\nEnable=1\nAction=stop\nRepeat=3\nHour=22\nMinute=0\nSecond=0\n");
  TimerWatch watch;
  // One second before the occurrence, so the watch has seen the entry coming before it fires.
  const CivilSeconds before = toCivilSeconds(CivilTime{2030, 1, 1, 21, 59, 59});
  EXPECT_TRUE(watch.tick(s.tourTimers().asTimerTable(), true, before).empty());
  // TourTimer4 appears as index 3.
  EXPECT_EQ(watch.tick(s.tourTimers().asTimerTable(), true, before + 1), std::vector<int>{3});
  // The second after firing yields nothing.
  EXPECT_TRUE(watch.tick(s.tourTimers().asTimerTable(), true, before + 2).empty()) << "once per occurrence";
}

}  // namespace
}  // namespace wall
