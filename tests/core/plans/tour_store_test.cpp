// Tours in the settings file: reading (with the hand edits a file may hold),
// writing (sections of their own, every classic key and line untouched),
// the limits, the steps' text, and finding a tour by its name or number.
#include "core/plans/tour_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../app/session_fixture.h"
#include "core/app/tour_operations.h"
#include "core/settings/settings_file.h"

namespace wall {
namespace {

// Fixture from SessionFixture: start(text) opens a session on a settings file holding that text,
// savedText() returns what the file holds now, and path_ names the file so it can be read back
// independently.
class TourStoreTest : public SessionFixture {};

// Each case writes one [Tour1] section by hand and checks what loading keeps: the steps, whether
// the slot counts as in use (exactly when a step survives), and the stored name.
TEST_F(TourStoreTest, ReadsWhatTheFileHoldsAndMendsWhatAHandEditBroke) {
  struct Case {
    const char* name;
    const char* section;  // the text of [Tour1]
    std::vector<TourStep> steps;
    const char* storedName;
  };
  const Case cases[] = {
      {"two steps", "Name=Lobby\nSteps=2\nPlan1=4\nDwell1=10\nPlan2=7\nDwell2=30\n", {{4, 10}, {7, 30}}, "Lobby"},
      {"a plan that no product has drops its step",
       "Name=A\nSteps=4\nPlan1=0\nDwell1=5\nPlan2=49\nDwell2=5\nPlan3=x\nDwell3=5\nPlan4=48\nDwell4=5\n",
       {{48, 5}},
       "A"},
      {"a step the count names but the file lacks", "Name=B\nSteps=3\nPlan1=2\nDwell1=4\nPlan3=5\nDwell3=6\n",
       {{2, 4}, {5, 6}},
       "B"},
      {"dwells brought into 3..86400, a dwell that is no number takes 10",
       "Name=C\nSteps=4\nPlan1=1\nDwell1=1\nPlan2=2\nDwell2=100000\nPlan3=3\nDwell3=abc\nPlan4=4\n",
       {{1, 3}, {2, 86400}, {3, 10}, {4, 10}},
       "C"},
      {"hexadecimal as the INI reader reads it", "Name=D\nSteps=$1\nPlan1=0x0A\nDwell1=$1E\n", {{10, 30}}, "D"},
      {"a negative count is no tour", "Name=E\nSteps=-3\nPlan1=1\nDwell1=5\n", {}, ""},
      {"a deleted tour", "Name=\nSteps=0\nPlan1=1\nDwell1=5\n", {}, ""},
      {"no name: the default one is shown", "Steps=1\nPlan1=3\nDwell1=9\n", {{3, 9}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // TearDown then SetUp resets the fixture, so each case starts from a new file instead of the
    // previous case's session.
    TearDown();
    SetUp();
    // A classic [SETTING] section comes first, and the hand-written tour section follows it.
    Session& s = start(std::string("[SETTING]\nRow=2\nCol=2\n[Tour1]\n") + c.section);
    // at() takes the one-based tour number, so [Tour1] is read into at(1).
    const Tour& tour = s.tours().at(1);
    EXPECT_EQ(tour.steps, c.steps);
    // A tour that ends with no steps also keeps no name: in the negative-count case the name E is
    // dropped, as the empty expected name shows.
    EXPECT_EQ(tour.inUse(), !c.steps.empty());
    // With no Name key nothing is stored; the default name is what find and checkTour treat as the
    // tour's name, as later tests show.
    EXPECT_EQ(tour.name, c.storedName);
  }
}

// Steps=60 exceeds the 48-step limit, so steps 49 to 60 are ignored rather than refused.
TEST_F(TourStoreTest, ACountPastTheLimitReadsTheFirst48Steps) {
  std::string text = "[Tour16]\nName=Long\nSteps=60\n";
  // Plan k is k % 48 + 1, so every plan is in 1..48 and no step is dropped for its plan; step 48
  // gets 48 % 48 + 1 = 1.
  for (int k = 1; k <= 60; ++k) text += "Plan" + std::to_string(k) + "=" + std::to_string(k % 48 + 1) + "\nDwell" + std::to_string(k) + "=5\n";
  Session& s = start(text);
  ASSERT_EQ(s.tours().at(16).steps.size(), 48u);
  EXPECT_EQ(s.tours().at(16).steps.back(), (TourStep{48 % 48 + 1, 5}));
  // Only Tour16 is defined, so one tour counts and slot 1 is still the first free one.
  EXPECT_EQ(s.tours().count(), 1);
  EXPECT_EQ(s.tours().firstFree(), 1);
}

TEST_F(TourStoreTest, WritingLeavesEveryClassicLineAsItWasAndReadsBack) {
  // Classic sections, a comment, a key of odd case and a timer entry.
  const std::string classic =
      "[SETTING]\nRow=2\nCol=2\n; the operator's note\n[Wall]\nWall_Mode0_En=1\nwall_mode1=Night\n"
      "[NO.0]\nTimerSystem.bEnable=1\nTimerSystem.wHour=7\n";
  // The file holds no tour section, so the first tour that is set goes to slot 1.
  Session& s = start(classic);
  // This snapshot is taken before any tour write; every later write must keep it as an exact
  // prefix of the file.
  const std::string before = savedText();

  // setTour with a name that no tour has creates a tour; created and number report which slot it
  // took.
  const TourSetOutcome made = setTour(s, "Lobby", {{1, 10}, {2, 3}});
  ASSERT_TRUE(made.ok());
  EXPECT_TRUE(made.created);
  EXPECT_EQ(made.number, 1);
  const std::string after = savedText();
  // The classic text must survive byte for byte at the start of the file, including the comment
  // line, the odd-case key and the timer section.
  ASSERT_EQ(after.compare(0, before.size(), before), 0) << "classic lines changed:\n" << after;
  std::string added = after.substr(before.size());
  // Blank lines between the old text and the new section are dropped before comparing, so the
  // check does not fix how many separate them.
  added.erase(0, added.find_first_not_of('\n'));
  // Each step is written as a PlanN and DwellN pair numbered from 1, after the Steps count.
  EXPECT_EQ(added, "[Tour1]\nName=Lobby\nSteps=2\nPlan1=1\nDwell1=10\nPlan2=2\nDwell2=3\n") << "the section's own keys";

  // Fewer steps: the count says how many hold.
  ASSERT_TRUE(setTour(s, "1", {{2, 20}}).ok());
  {
    // A fresh SettingsFile and TourStore read the file back, so the check covers what was written
    // and not the session's memory.
    SettingsFile again(path_);
    TourStore store;
    store.load(again);
    // Addressing the tour by "1" replaced its steps but kept the name Lobby.
    EXPECT_EQ(store.at(1), (Tour{"Lobby", {{2, 20}}}));
  }
  // Deleting by name frees the slot both in the session and, as the reload below shows, on disk.
  ASSERT_TRUE(deleteTour(s, "Lobby"));
  EXPECT_FALSE(s.tours().at(1).inUse());
  SettingsFile again(path_);
  TourStore store;
  store.load(again);
  EXPECT_FALSE(store.at(1).inUse());
  // Even after the delete, the classic prefix is unchanged.
  EXPECT_EQ(savedText().compare(0, before.size(), before), 0);
}

TEST_F(TourStoreTest, TheLimitsAreCheckedBeforeAnythingIsWritten) {
  // Dahlia: 16 plans.
  Session& s = start("[SETTING]\nRow=2\nCol=2\n[System]\nBoardSel=3\n");
  // BoardSel=3 gives this session 16 plans, the bound that the BadPlan cases test.
  ASSERT_EQ(s.planCount(), 16);
  // Day holds slot 1 for the rest of the test, so the Night cases go to another slot and the
  // RepeatedName checks below have a name to collide with.
  ASSERT_TRUE(setTour(s, "Day", {{1, 5}}).ok());
  const std::vector<TourStep> fortyNine(49, TourStep{1, 5});
  // Forty-eight steps, each at plan 16 and the longest dwell, make the largest tour that is
  // accepted.
  const std::vector<TourStep> fortyEight(48, TourStep{16, kMaxDwellSeconds});
  struct Case {
    const char* what;
    std::string tour;
    std::vector<TourStep> steps;
    TourRefusal refusal;
  };
  // The bounds shown are 1..48 steps, plans 1..16 here, dwells from 3 to kMaxDwellSeconds, names
  // of at most 64 characters with no tab and no trailing blank, and tour numbers 1..16.
  const Case cases[] = {
      {"no steps", "Night", {}, TourRefusal::NoSteps},
      {"49 steps", "Night", fortyNine, TourRefusal::TooManySteps},
      {"48 steps at the longest dwell", "Night", fortyEight, TourRefusal::None},
      {"plan 0", "Night", {{0, 5}}, TourRefusal::BadPlan},
      {"a plan past the product's 16", "Night", {{17, 5}}, TourRefusal::BadPlan},
      {"a dwell under 3 seconds", "Night", {{1, 2}}, TourRefusal::BadDwell},
      {"a dwell over a day", "Night", {{1, kMaxDwellSeconds + 1}}, TourRefusal::BadDwell},
      {"the shortest dwell", "Night", {{1, 3}}, TourRefusal::None},
      {"a tab in the name", "Ni\tght", {{1, 5}}, TourRefusal::BadName},
      {"a blank at the end", "Night ", {{1, 5}}, TourRefusal::BadName},
      {"65 characters", std::string(65, 'x'), {{1, 5}}, TourRefusal::BadName},
      {"64 characters", std::string(64, 'x'), {{1, 5}}, TourRefusal::None},
      {"slot 17", "17", {{1, 5}}, TourRefusal::NoSuchTour},
      {"slot 0", "0", {{1, 5}}, TourRefusal::NoSuchTour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = savedText();
    const TourSetOutcome out = setTour(s, c.tour, c.steps);
    EXPECT_EQ(out.refusal, c.refusal);
    if (out.ok()) {
      // Deleting each accepted tour by its number leaves the next case the same free slots and no
      // earlier Night.
      ASSERT_TRUE(deleteTour(s, std::to_string(out.number)));
    } else {
      // Refused cases are checked against the snapshot taken at the start of that case.
      EXPECT_EQ(savedText(), before) << "a refused tour writes nothing";
    }
  }
  // Names are unique, and a defined tour's number is not a name.
  Tour other{"Day", {{2, 5}}};
  // checkTour tests a candidate for slot 2 against the table without writing it; with Day already
  // in slot 1, the same name is refused.
  EXPECT_EQ(checkTour(s.tours(), 2, other, 16, 0), TourRefusal::RepeatedName);
  other.name = "2";
  // A name spelled as a tour number is refused with NumberName.
  EXPECT_EQ(checkTour(s.tours(), 2, other, 16, 0), TourRefusal::NumberName);
  // The default name of a nameless tour is taken too.
  ASSERT_TRUE(setTour(s, "5", {{1, 5}}).ok());
  other.name = "轮巡5";
  EXPECT_EQ(checkTour(s.tours(), 2, other, 16, 0), TourRefusal::RepeatedName);
  // Sixteen tours fill the table.
  for (int n = 1; n <= kTourSlots; ++n) ASSERT_TRUE(setTour(s, std::to_string(n), {{1, 5}}).ok());
  // A new name needs a free slot, and none is left.
  EXPECT_EQ(setTour(s, "One more", {{1, 5}}).refusal, TourRefusal::TableFull);
}

// Pairs are plan:dwell, separated by blanks or commas with empty pieces skipped; one bad pair
// fails the whole text and leaves no steps, even when earlier pairs were good.
TEST(TourSteps, TheStepsTextReadsPlanAndDwell) {
  struct Case {
    const char* text;
    std::vector<TourStep> steps;
    bool ok;
  };
  const Case cases[] = {
      {"4:10 7:30", {{4, 10}, {7, 30}}, true},
      {"4:10,7:30", {{4, 10}, {7, 30}}, true},
      {" 4:10 ,, 7:30 ", {{4, 10}, {7, 30}}, true},
      {"", {}, true},
      {"4", {}, false},
      {"4:", {}, false},
      {":5", {}, false},
      {"-1:5", {}, false},
      {"4:10 x:5", {}, false},
      {"4:1.5", {}, false},
      {"99999999999:5", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TourStepsParse p = parseTourSteps(c.text);
    // On a mismatch, p.error is printed.
    EXPECT_EQ(p.ok(), c.ok) << p.error;
    EXPECT_EQ(p.steps, c.steps);
    // Text that tourStepsText makes from accepted steps parses back to the same steps.
    if (c.ok) EXPECT_EQ(parseTourSteps(tourStepsText(p.steps)).steps, p.steps);
  }
}

// find takes a number or a name and returns the slot only when that slot holds a defined tour.
TEST_F(TourStoreTest, ATourIsFoundByItsNumberOrTheNameTheOperatorReads) {
  Session& s = start("[Tour2]\nName=Lobby\nSteps=1\nPlan1=1\nDwell1=5\n[Tour4]\nSteps=1\nPlan1=2\nDwell1=5\n");
  const TourStore& t = s.tours();
  EXPECT_EQ(t.find("2", 0), 2);
  EXPECT_EQ(t.find("Lobby", 0), 2);
  EXPECT_EQ(t.find("lobby", 0), std::nullopt) << "names are exact";
  EXPECT_EQ(t.find("3", 0), std::nullopt) << "a free slot is no tour";
  // Tour 4 has no Name, so it is found under its default name with the second argument 0, and as
  // "Tour4" only with 1.
  EXPECT_EQ(t.find("轮巡4", 0), 4);
  EXPECT_EQ(t.find("Tour4", 1), 4);
  EXPECT_EQ(t.find("Tour4", 0), std::nullopt);
  // Leading zeros are allowed, so "02" reads as number 2.
  EXPECT_EQ(t.find("02", 0), 2);
  EXPECT_EQ(t.find("", 0), std::nullopt);
}

}  // namespace
}  // namespace wall
