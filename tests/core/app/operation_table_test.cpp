// The operation table: one reading of every request's arguments, and work
// that changes the session only once its script went out in full.
#include "core/app/operation_table.h"

#include <gtest/gtest.h>

#include "core/app/plan_operations.h"
#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "session_fixture.h"

namespace wall {
namespace {

// planWords follows the same path as the front ends: find the row by name, parse the words against
// its argument list, then plan against the session. parseWords throws ArgError on bad words, and
// refusalOf turns that into a message.
class OperationTableTest : public SessionFixture {
 protected:
  // The words as wallctl and the line protocol give them, checked and planned.
  WorkPlan planWords(const std::string& op, const std::vector<std::string>& words) {
    const OperationSpec* spec = findOperation(op);
    EXPECT_NE(spec, nullptr) << op;
    return planOperation(*spec, *session_, parseWords(spec->args, words));
  }
  // Returns the refusal text from either stage, an ArgError thrown while parsing or a refusal in
  // the plan. An empty string means the request was accepted.
  std::string refusalOf(const std::string& op, const std::vector<std::string>& words) {
    try {
      const WorkPlan p = planWords(op, words);
      return p.refusal ? p.refusal->error : std::string();
    } catch (const ArgError& e) {
      return e.message;
    }
  }
  // Builds a delivery that reports the whole script as gone out: the first three counts equal the
  // script's size, the fourth is 0 and the cancel flag is false. The failure cases below change
  // exactly these fields.
  static Delivery full(const Script& s) {
    const int n = static_cast<int>(s.size());
    return Delivery{n, n, n, 0, false, {}};
  }
};

// A 4×4 wall, large enough for every unit word and selection used below.
constexpr const char* kFourByFour = "[SETTING]\nRow=4\nCol=4\n";

// Words count from 1 and become 0-based corners: "2,3" gives {1,2,1,2}, "1,1,2,4" gives {0,0,1,3},
// and "all" spans the whole 4×4 wall.
TEST_F(OperationTableTest, UnitsCountFromOneInEveryForm) {
  start(kFourByFour);
  struct Case {
    std::string word;
    Selection expected;
  } cases[] = {
      {"all", {0, 0, 3, 3}},
      {"2,3", {1, 2, 1, 2}},
      {"1,1,2,4", {0, 0, 1, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unitsWord(c.word, 4, 4, "units"), c.expected) << c.word;
  }
  // Refused: a 0 or a 5 on a wall of 4, three numbers, a second corner before the first, a letter,
  // an empty word and an empty field.
  for (const char* bad : {"0,1", "5,1", "1,1,1", "2,2,1,1", "1,x", "", "1,,2"}) {
    EXPECT_THROW(unitsWord(bad, 4, 4, "units"), ArgError) << bad;
  }
}

TEST_F(OperationTableTest, NumbersAreDecimalAndNamesRefuseControlCharacters) {
  start(kFourByFour);
  // A leading zero is not octal: plan 010 is plan ten.
  EXPECT_EQ(decimalWord("010"), 10);
  // Hex, an exponent and a trailing space all give nullopt instead of a partial number.
  EXPECT_EQ(decimalWord("0x10"), std::nullopt);
  EXPECT_EQ(decimalWord("1e3"), std::nullopt);
  EXPECT_EQ(decimalWord("12 "), std::nullopt);
  // Each one holds a control character (newline, CR, an embedded NUL kept by the three-byte
  // constructor, a tab), is blank, or has 65 characters against the limit of 64.
  for (const std::string bad : {std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3), std::string("\tx"),
                                std::string("   "), std::string(65, 'x')}) {
    EXPECT_TRUE(nameRefusal(bad, 64).has_value()) << bad;
  }
  // Non-ASCII letters and inner spaces are allowed.
  EXPECT_FALSE(nameRefusal("大屏 方案 1", 64).has_value());
  // 64 Chinese characters are 64 characters, not 192 bytes.
  std::string wide;
  for (int i = 0; i < 64; ++i) wide += "屏";
  EXPECT_FALSE(nameRefusal(wide, 64).has_value());
}

// Each refusal text must name the argument or the rule it broke, whether the refusal came from
// parsing or from planning.
TEST_F(OperationTableTest, RefusalsNameTheArgument) {
  start(kFourByFour);
  struct Case {
    std::string op;
    std::vector<std::string> words;
    std::string contains;
  } cases[] = {
      {"power", {"on"}, "\"units\" is missing"},
      {"power", {"maybe", "all"}, "on or off"},
      {"plan-recall", {"0"}, "\"plan\" must be 1..48"},
      {"plan-recall", {"49"}, "\"plan\" must be 1..48"},
      {"switch", {"all", "NOPE"}, "no source \"NOPE\""},
      {"plan-rename", {"2", "a\x01z"}, "control character"},
      {"timer-add", {"plan", "2026-01-01 07:30:00"}, "\"plan\" is missing"},
      {"timer-add", {"power-on", "2026-01-01 07:30:00", "--plan", "1"}, "plan command only"},
      {"timer-add", {"reboot", "2026-01-01 07:30:00"}, "power-on|power-off|plan"},
      {"write", {"all", "no-such-command", "1"}, "no command named"},
      {"read", {"1,1,2,2", "0x10"}, "one unit"},
      {"pip-open", {"all", "10", "0"}, "\"size\" must be 0..9"},
      {"power", {"on", "all", "--units", "1,1"}, "given twice"},
  };
  for (const Case& c : cases) {
    const std::string why = refusalOf(c.op, c.words);
    EXPECT_NE(why.find(c.contains), std::string::npos) << c.op << ": " << why;
  }
}

// Tries source indices 0 through 19 and passes on the first whose script equals the named source's
// script; the test fails only if none of them matches.
TEST_F(OperationTableTest, ASourceByNameIsTheSourceByIndex) {
  start(kFourByFour);
  const WorkPlan byName = planWords("switch", {"all", "hdmi"});
  ASSERT_FALSE(byName.refusal) << byName.refusal->error;
  // The index of HDMI in the product's list gives the same bytes.
  for (int i = 0; i < 20; ++i) {
    const WorkPlan byIndex = planWords("switch", {"all", std::to_string(i)});
    if (!byIndex.refusal && byIndex.script == byName.script) return;
  }
  ADD_FAILURE() << "no source index sends what \"hdmi\" sends";
}

TEST_F(OperationTableTest, ARecallChangesNothingUntilItWentOutInFull) {
  Session& s = start(kFourByFour);
  // Plan 2 saved (its frames went out in full), plan 1 on the wall.
  const WorkPlan save = planWords("plan-save", {"2"});
  // Planning a save marks nothing. saved(1) refers to plan 2, because words count from 1.
  ASSERT_FALSE(save.refusal);
  EXPECT_FALSE(s.plans().saved(1)) << "a save is marked only once it went out";
  // Only a commit with a full delivery marks plan 2 as saved.
  ASSERT_TRUE(save.commit(s, full(save.script)).ok());
  ASSERT_TRUE(s.plans().saved(1));
  // Plan 1 (index 0) becomes both the wall's plan and the current plan, and Wall_Mode is read so
  // it can be compared later.
  s.plans().setOnWall(0);
  s.setCurrentPlan(0);
  const std::string before = reread().readString("Wall", "Wall_Mode", "");

  const WorkPlan recall = planWords("plan-recall", {"2"});
  ASSERT_FALSE(recall.refusal);
  struct Case {
    const char* what;
    Delivery delivery;
    int status;
  } failures[] = {
      {"dropped", Delivery{3, 3, 2, 1, false, {}}, 503},
      {"cancelled", Delivery{3, 1, 1, 0, true, {}}, 409},
  };
  // A dropped line gives 503, and a delivery cancelled part way gives 409. In both cases neither
  // onWall nor current may move.
  for (const Case& c : failures) {
    const OpResult r = recall.commit(s, c.delivery);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(s.plans().onWall(), 0) << c.what;
    EXPECT_EQ(s.plans().current(), 0) << c.what;
    // Forcing a save writes out anything pending, so the comparison would catch a Wall_Mode change
    // made by a failed commit.
    file_->saveNow();
    EXPECT_EQ(reread().readString("Wall", "Wall_Mode", ""), before) << c.what;
  }
  // Only the full delivery moves the wall to plan 2 (index 1).
  EXPECT_TRUE(recall.commit(s, full(recall.script)).ok());
  EXPECT_EQ(s.plans().onWall(), 1);
}

TEST_F(OperationTableTest, ARefusedRecallOrSaveThroughADeadPortMarksNothing) {
  Session& s = start(kFourByFour);
  // Never saved: refused before anything is sent, the wall's plan stays.
  const WorkPlan unsaved = planWords("plan-recall", {"5"});
  ASSERT_TRUE(unsaved.refusal);
  // The refusal is 409, and it comes before any script exists.
  EXPECT_EQ(unsaved.refusal->status, 409);
  EXPECT_EQ(s.plans().onWall(), 0);
  // A save whose frames a closed port dropped leaves the plan unsaved.
  const WorkPlan save = planWords("plan-save", {"4"});
  ASSERT_FALSE(save.refusal);
  // One line, none gone out, one dropped gives 503, and plan 4 (index 3) stays unsaved.
  EXPECT_EQ(save.commit(s, Delivery{1, 1, 0, 1, false, {}}).status, 503);
  EXPECT_FALSE(s.plans().saved(3));
}

TEST_F(OperationTableTest, PowerIsKnownForTheUnitsItReachedAndOnlyOnceSent) {
  Session& s = start(kFourByFour);
  // The words 1,1,2,2 select indices (0,0) through (1,1).
  const WorkPlan off = planWords("power", {"off", "1,1,2,2"});
  ASSERT_FALSE(off.refusal);
  // A failed delivery leaves power unknown (nullopt) instead of assuming the new state.
  EXPECT_EQ(off.commit(s, Delivery{1, 1, 0, 1, false, {}}).status, 503);
  EXPECT_EQ(s.unitPower(0, 0), std::nullopt);
  EXPECT_TRUE(off.commit(s, full(off.script)).ok());
  EXPECT_EQ(s.unitPower(0, 0), false);
  EXPECT_EQ(s.unitPower(1, 1), false);
  // (2,2) lies outside the selection and stays unknown after the full delivery.
  EXPECT_EQ(s.unitPower(2, 2), std::nullopt);
}

TEST_F(OperationTableTest, MatrixUseTakesEffectWithoutARestart) {
  Session& s = start(std::string(kFourByFour) + "[Matrix]\nMatrix_Use=1\nVGA_Company=1\n");
  const WorkPlan with = planWords("plan-save", {"1"});
  // setMatrixUse affects the next plan at once and writes Matrix_Use=0 to the file; the two saves
  // differ by the matrix presets.
  s.setMatrixUse(false);
  const WorkPlan without = planWords("plan-save", {"1"});
  ASSERT_FALSE(with.refusal);
  ASSERT_FALSE(without.refusal);
  EXPECT_NE(with.script, without.script) << "the matrix presets are still planned with Matrix_Use cleared";
  EXPECT_EQ(reread().readInt("Matrix", "Matrix_Use", 1), 0);
}

TEST_F(OperationTableTest, ATimerEntryWithoutDayOrUnitsTakesTheDatesWeekdayAndTheWholeWall) {
  Session& s = start(kFourByFour);
  // 2026-12-13 is a Sunday, 2026-12-16 a Wednesday.
  const WorkPlan add = planWords("timer-add", {"power-on", "2026-12-16 07:30:00", "--repeat", "week"});
  ASSERT_FALSE(add.refusal);
  // timer-add sends nothing, so an empty Delivery commits it, and 201 means the entry was created.
  const OpResult r = add.commit(s, Delivery{});
  ASSERT_EQ(r.status, 201) << r.error;
  const TimerEntry& e = s.timers().at(0);
  // Wednesday gives 3, so Sunday counts as 0. A weekly repeat is stored as 4. The wall corners are
  // 1-based, running 1 to 4 on this 4×4 wall.
  EXPECT_EQ(e.wDayOfWeek, 3);
  EXPECT_EQ(e.repeatTimeSel, 4);
  EXPECT_EQ(e.ucWallStartH, 1);
  EXPECT_EQ(e.ucWallStartL, 1);
  EXPECT_EQ(e.ucWallEndH, 4);
  EXPECT_EQ(e.ucWallEndL, 4);
}

// Every row needs a summary and a usage line that begins with its name. API rows must also be
// found again by their own method and path.
TEST_F(OperationTableTest, EveryRowHasAUsageAndApiRoutesFindTheirRow) {
  start(kFourByFour);
  for (const OperationSpec& op : operationTable()) {
    EXPECT_FALSE(op.summary.empty()) << op.name;
    EXPECT_EQ(usageOf(op).rfind(op.name, 0), 0u) << op.name;
    if (!(op.frontEnds & kApi)) continue;
    std::string path = op.path;
    // Each path parameter is filled with 7 so the route can be matched like a real request path.
    for (const char* arg : {"{plan}", "{slot}", "{tour}"}) {
      if (const auto at = path.find(arg); at != std::string::npos) path.replace(at, std::string(arg).size(), "7");
    }
    RawArgs raw;
    EXPECT_EQ(findOperationByRoute(op.method, path, raw), &op) << op.name;
  }
  RawArgs raw;
  // A match fills raw with the path's parameters by name. The same path under GET matches no row.
  const OperationSpec* recall = findOperationByRoute("POST", "/plans/12/recall", raw);
  ASSERT_NE(recall, nullptr);
  EXPECT_EQ(recall->name, "plan-recall");
  EXPECT_EQ(raw.at("plan").word, "12");
  EXPECT_EQ(findOperationByRoute("GET", "/plans/12/recall", raw), nullptr);
}

// The one rule for tours: the rows of an operator's own layout say that
// they take the wall from a running tour; the work carries the row's name
// and its rule to whichever front end runs it.
TEST_F(OperationTableTest, TheOperatorsOwnRecallAndSwitchTakeTheWallFromATour) {
  // Wall_Mode0_En marks plan 1 as saved so that plan-recall 1 is not refused. The session
  // reference is otherwise unused, which is why it is cast to void at the end.
  Session& s = start(std::string(kFourByFour) + "[Wall]\nWall_Mode0_En=1\n");
  struct Case {
    const char* op;
    std::vector<std::string> words;
    bool stopsTour;
  };
  const Case cases[] = {
      {"plan-recall", {"1"}, true},
      {"switch", {"all", "HDMI"}, true},
      {"power", {"on", "all"}, false},
      {"plan-save", {"2"}, false},
      {"pip-close", {"1,1"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    const WorkPlan w = planWords(c.op, c.words);
    ASSERT_FALSE(w.refusal) << w.refusal->error;
    EXPECT_EQ(w.operation, c.op);
    // The row's stopsTour flag is copied onto the plan along with the row's name in operation, so
    // whichever front end runs the work can stop a tour.
    EXPECT_EQ(w.stopsTour, c.stopsTour);
    EXPECT_EQ(findOperation(c.op)->stopsTour, c.stopsTour);
  }
  (void)s;
}

TEST_F(OperationTableTest, TourRowsDefineToursAndAskTheRunningWallForTheRest) {
  Session& s = start(kFourByFour);
  // Defining: created (201), then changed (200); refusals change nothing.
  const WorkPlan set = planWords("tour-set", {"Lobby", "1:10", "2:5"});
  ASSERT_FALSE(set.refusal);
  EXPECT_FALSE(set.tour);
  const OpResult made = set.commit(s, Delivery{});
  EXPECT_EQ(made.status, 201) << made.error;
  EXPECT_EQ(s.tours().at(1), (Tour{"Lobby", {{1, 10}, {2, 5}}}));
  // A first word of 1 names slot 1; the pairs replace the tour's list and keep its name, and a
  // change returns 200.
  EXPECT_EQ(planWords("tour-set", {"1", "3:30"}).commit(s, Delivery{}).status, 200);
  EXPECT_EQ(s.tours().at(1), (Tour{"Lobby", {{3, 30}}}));
  struct Refusal {
    std::vector<std::string> words;
    int status;
  };
  const Refusal refusals[] = {
      {{"Night", "1:2"}, 400},     // a dwell under 3 s
      {{"Night", "49:5"}, 400},    // no plan 49
      {{"Night", "1-5"}, 400},     // not PLAN:SECONDS
      {{"20", "1:5"}, 404},        // no slot 20
  };
  // Each refusal comes at plan time or at commit time. Either way the status must match, and the
  // tour count stays at 1.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.words.front() + " " + r.words.back());
    const WorkPlan w = planWords("tour-set", r.words);
    const OpResult out = w.refusal ? *w.refusal : w.commit(s, Delivery{});
    EXPECT_EQ(out.status, r.status) << out.error;
  }
  EXPECT_EQ(s.tours().count(), 1);

  // Running: a request to the running wall, by the tour's name or number.
  const WorkPlan start = planWords("tour-start", {"Lobby"});
  ASSERT_FALSE(start.refusal);
  // The local start now hides the fixture's start(). tour-start carries a Start request for slot 1
  // and no script, because the work is done by the running wall.
  ASSERT_TRUE(start.tour);
  EXPECT_EQ(start.tour->action, TourAction::Start);
  EXPECT_EQ(start.tour->tour, 1);
  EXPECT_TRUE(start.script.empty());
  EXPECT_EQ(planWords("tour-start", {"1"}).tour->tour, 1);
  const WorkPlan unknown = planWords("tour-start", {"Night"});
  ASSERT_TRUE(unknown.refusal);
  EXPECT_EQ(unknown.refusal->status, 404);
  // Stop, pause and resume take no words, and none of them counts as taking the wall from a tour.
  for (const auto& [op, action] : {std::pair{"tour-stop", TourAction::Stop}, std::pair{"tour-pause", TourAction::Pause},
                                   std::pair{"tour-resume", TourAction::Resume}}) {
    const WorkPlan w = planWords(op, {});
    ASSERT_TRUE(w.tour) << op;
    EXPECT_EQ(w.tour->action, action) << op;
    EXPECT_FALSE(w.stopsTour) << op;
  }
  // Deleted: no longer started.
  EXPECT_EQ(planWords("tour-delete", {"Lobby"}).commit(s, Delivery{}).status, 200);
  // The second delete of the same tour returns 404. After deletion, slot 1 can no longer be
  // started.
  EXPECT_EQ(planWords("tour-delete", {"Lobby"}).commit(s, Delivery{}).status, 404);
  EXPECT_TRUE(planWords("tour-start", {"1"}).refusal);
}

}  // namespace
}  // namespace wall
