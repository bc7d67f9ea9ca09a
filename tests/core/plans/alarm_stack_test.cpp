// The raised alarms as a stack by priority: who goes up, who waits, what a
// clear gives back (and what it leaves to the operator), hold times, and
// the switches that give a block of units back.
#include "core/plans/alarm_stack.h"

#include <gtest/gtest.h>

namespace wall {
namespace {

WallSnapshot snap(std::map<int, UnitShown> units, std::optional<int> plan = std::nullopt) {
  WallSnapshot s;
  s.units = std::move(units);
  s.plan = plan;
  return s;
}

const UnitShown vga{0, 1};
const UnitShown av{2, 3};
const UnitShown hdmi{11, 2};
const UnitShown dvi{10, 1};

TEST(AlarmStackTest, ALowerAlarmWaitsAndGoesUpWhenTheHigherIsCleared) {
  AlarmStack stack;
  EXPECT_EQ(stack.raise(1, "Fire", 1, 0), RaiseOutcome::GoesUp);
  stack.wentUp(1, snap({{0, vga}, {1, vga}}, 3));
  stack.shown(1, 1000);
  EXPECT_EQ(stack.raise(2, "Door", 5, 0), RaiseOutcome::Waits);
  // Equal priority: the first raised stays up.
  EXPECT_EQ(stack.raise(3, "Smoke", 1, 0), RaiseOutcome::Waits);
  ASSERT_EQ(stack.raised().size(), 3u);
  EXPECT_EQ(stack.raised()[0].number, 1);
  EXPECT_EQ(stack.raised()[1].number, 3);
  EXPECT_EQ(stack.raised()[2].number, 2);
  // Raised again: nothing changes, no second snapshot.
  EXPECT_EQ(stack.raise(1, "Fire", 1, 0), RaiseOutcome::Again);
  EXPECT_EQ(stack.find(1)->saved, snap({{0, vga}, {1, vga}}, 3));

  Restore r;
  EXPECT_EQ(stack.clear(1, &r), ClearOutcome::Restores);
  EXPECT_EQ(r.saved, snap({{0, vga}, {1, vga}}, 3));
  ASSERT_NE(stack.top(), nullptr);
  EXPECT_EQ(stack.top()->number, 3);
  EXPECT_FALSE(stack.top()->wentUp) << "the next one is to be put up";
  // A waiting alarm cleared sends nothing.
  EXPECT_EQ(stack.clear(2, &r), ClearOutcome::Passed);
  EXPECT_EQ(stack.clear(2, &r), ClearOutcome::NotRaised);
}

TEST(AlarmStackTest, AHigherAlarmCoversAndItsClearBringsTheLowerBack) {
  AlarmStack stack;
  ASSERT_EQ(stack.raise(2, "Door", 5, 0), RaiseOutcome::GoesUp);
  stack.wentUp(2, snap({{0, vga}, {1, vga}}));
  ASSERT_EQ(stack.raise(1, "Fire", 1, 0), RaiseOutcome::GoesUp);
  // Fire's snapshot is Door's layout.
  stack.wentUp(1, snap({{0, hdmi}, {1, hdmi}, {2, av}}, 4));
  Restore r;
  ASSERT_EQ(stack.clear(1, &r), ClearOutcome::Restores);
  EXPECT_EQ(r.saved.units.at(0), hdmi) << "Door's layout comes back";
  EXPECT_TRUE(stack.top()->wentUp) << "Door is back by that restore, nothing more to put up";
  ASSERT_EQ(stack.clear(2, &r), ClearOutcome::Restores);
  EXPECT_EQ(r.saved, snap({{0, vga}, {1, vga}}));
}

TEST(AlarmStackTest, ACoveredAlarmClearedHandsItsSnapshotToTheOneAbove) {
  AlarmStack stack;
  ASSERT_EQ(stack.raise(2, "Door", 5, 0), RaiseOutcome::GoesUp);
  stack.wentUp(2, snap({{0, vga}, {1, av}}));
  // The operator takes unit 1 while Door is up.
  stack.operatorChanged({1}, false);
  ASSERT_EQ(stack.raise(1, "Fire", 1, 0), RaiseOutcome::GoesUp);
  stack.wentUp(1, snap({{1, dvi}, {2, av}}, 4));  // unit 1 shows the operator's DVI
  Restore r;
  ASSERT_EQ(stack.clear(2, &r), ClearOutcome::Passed) << "covered: nothing is sent";
  ASSERT_EQ(stack.clear(1, &r), ClearOutcome::Restores);
  // Unit 0 goes back to what it showed before Door; unit 1 keeps the
  // operator's DVI; unit 2 what it showed before Fire.
  EXPECT_EQ(r.saved.units, (std::map<int, UnitShown>{{0, vga}, {1, dvi}, {2, av}}));
  EXPECT_EQ(r.saved.plan, 4);
}

TEST(AlarmStackTest, OperatorChangesAreKeptUnitByUnit) {
  AlarmStack stack;
  stack.raise(1, "Fire", 1, 0);
  stack.operatorChanged({0}, false);  // before it went up: not its business
  stack.wentUp(1, snap({{0, vga}, {1, vga}, {2, vga}}, 2));
  stack.operatorChanged({1, 7}, false);
  Restore r;
  ASSERT_EQ(stack.clear(1, &r), ClearOutcome::Restores);
  EXPECT_EQ(r.changed, (std::set<int>{1, 7}));
  EXPECT_FALSE(r.planChanged);
  const std::map<int, UnitShown> now{{0, hdmi}, {1, dvi}, {2, hdmi}};
  EXPECT_EQ(restoreTargets(r, now), (std::map<int, UnitShown>{{0, vga}, {1, dvi}, {2, vga}}));

  stack.raise(1, "Fire", 1, 0);
  stack.wentUp(1, snap({{0, vga}}, 2));
  stack.operatorChanged({0}, true);
  ASSERT_EQ(stack.clear(1, &r), ClearOutcome::Restores);
  EXPECT_TRUE(r.planChanged);
}

TEST(AlarmStackTest, HoldTimesCountFromTheLayoutGoingOut) {
  AlarmStack stack;
  stack.raise(1, "Fire", 1, 30);
  stack.raise(2, "Door", 5, 10);  // waits: its hold has not begun
  stack.wentUp(1, {});
  EXPECT_EQ(stack.nextDue(), std::nullopt) << "not out yet";
  stack.shown(1, 5000);
  EXPECT_EQ(stack.nextDue(), 35000);
  EXPECT_TRUE(stack.due(34999).empty());
  EXPECT_EQ(stack.due(35000), std::vector<int>{1});
  Restore r;
  stack.clear(1, &r);
  EXPECT_EQ(stack.nextDue(), std::nullopt);
  stack.wentUp(2, {});
  stack.shown(2, 40000);
  EXPECT_EQ(stack.due(50000), std::vector<int>{2});
}

TEST(AlarmStackTest, SwitchesBackGroupNeighboursThatTakeTheSame) {
  // A wall 4 wide. Rows of units:  0 1 2 3 / 4 5 6 7 / 8 9 10 11
  struct Case {
    const char* what;
    std::map<int, UnitShown> want;
    std::map<int, UnitShown> now;
    std::vector<SwitchBack> switches;
  };
  const Case cases[] = {
      {"one block of one source",
       {{1, vga}, {2, vga}, {5, vga}, {6, vga}},
       {{1, hdmi}, {2, hdmi}, {5, hdmi}, {6, hdmi}},
       {{{0, 1, 1, 2}, vga}}},
      {"units that show what they should are left alone",
       {{1, vga}, {2, vga}, {5, vga}, {6, vga}},
       {{1, vga}, {2, hdmi}, {5, vga}, {6, hdmi}},
       {{{0, 2, 1, 2}, vga}}},
      {"two sources side by side",
       {{0, vga}, {1, av}, {4, vga}, {5, av}},
       {{0, hdmi}, {1, hdmi}, {4, hdmi}, {5, hdmi}},
       {{{0, 0, 1, 0}, vga}, {{0, 1, 1, 1}, av}}},
      {"the same source on another matrix input is another switch",
       {{0, vga}, {1, UnitShown{0, 2}}},
       {{0, hdmi}, {1, hdmi}},
       {{{0, 0, 0, 0}, vga}, {{0, 1, 0, 1}, UnitShown{0, 2}}}},
      {"rows of unequal runs are not stacked",
       {{0, vga}, {1, vga}, {4, vga}},
       {},
       {{{0, 0, 0, 1}, vga}, {{1, 0, 1, 0}, vga}}},
      {"a run does not wrap to the next row", {{3, vga}, {4, vga}}, {}, {{{0, 3, 0, 3}, vga}, {{1, 0, 1, 0}, vga}}},
      {"nothing to do", {{0, vga}}, {{0, vga}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(switchesBack(c.want, c.now, 4), c.switches);
  }
}

}  // namespace
}  // namespace wall
