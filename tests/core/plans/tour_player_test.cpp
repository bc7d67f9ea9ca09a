// The running tour's timeline, without a clock of its own: the dwell counts
// from the end of each recall's sending, a failed step is skipped, a round
// of failures waits instead of spinning, and a pause holds what is left.
#include "core/plans/tour_player.h"

#include <gtest/gtest.h>

namespace wall {
namespace {

const Tour kThree{"Lobby", {{4, 10}, {7, 3}, {2, 5}}};

TEST(TourPlayer, EachDwellCountsFromTheEndOfItsRecallAndTheTourLoops) {
  TourPlayer p;
  p.start(3, kThree);
  ASSERT_EQ(p.state(), TourState::Sending);
  EXPECT_EQ(p.number(), 3);
  EXPECT_EQ(p.current().plan, 4);
  EXPECT_EQ(p.nextStep(), 1);
  EXPECT_FALSE(p.advanceIfDue(1'000'000)) << "nothing is due while the recall is sent";

  // Step by step: when its recall ended, when the dwell is over.
  struct Step {
    long long sentAt;
    int plan;
    long long dueAt;
  };
  const Step timeline[] = {{2'500, 4, 12'500}, {13'900, 7, 16'900}, {20'000, 2, 25'000}, {26'000, 4, 36'000}};
  for (const Step& s : timeline) {
    SCOPED_TRACE(s.sentAt);
    ASSERT_EQ(p.state(), TourState::Sending);
    EXPECT_EQ(p.current().plan, s.plan);
    p.stepSent(s.sentAt);
    ASSERT_EQ(p.dueAt(), s.dueAt);
    EXPECT_FALSE(p.advanceIfDue(s.dueAt - 1));
    EXPECT_EQ(p.state(), TourState::Dwelling);
    // The host may look late (a recall of the matrices ran meanwhile).
    EXPECT_TRUE(p.advanceIfDue(s.dueAt + 700));
  }
  EXPECT_EQ(p.step(), 1) << "after the last step the first came again";
  p.stop();
  EXPECT_FALSE(p.running());
  EXPECT_FALSE(p.advanceIfDue(1'000'000));
}

TEST(TourPlayer, AFailedStepIsSkippedAndARoundOfFailuresWaitsItsDwell) {
  TourPlayer p;
  p.start(1, kThree);
  p.stepFailed(1'000);
  ASSERT_EQ(p.state(), TourState::Sending) << "the next step at once";
  EXPECT_EQ(p.current().plan, 7);
  p.stepSent(2'000);
  EXPECT_EQ(p.dueAt(), 5'000);
  ASSERT_TRUE(p.advanceIfDue(5'000));
  // Now every step fails (the port went down): one round, then a wait.
  p.stepFailed(6'000);  // plan 2
  p.stepFailed(6'000);  // plan 4
  ASSERT_EQ(p.state(), TourState::Sending);
  p.stepFailed(6'000);  // plan 7: the whole round failed
  ASSERT_EQ(p.state(), TourState::Dwelling);
  EXPECT_EQ(p.dueAt(), 9'000) << "the failed step's own dwell";
  ASSERT_TRUE(p.advanceIfDue(9'000));
  EXPECT_EQ(p.current().plan, 2);
  // A step that goes out again starts the count of failures afresh.
  p.stepSent(9'500);
  ASSERT_TRUE(p.advanceIfDue(14'500));
  p.stepFailed(15'000);
  EXPECT_EQ(p.state(), TourState::Sending);
}

TEST(TourPlayer, APauseHoldsWhatIsLeftOfTheDwell) {
  TourPlayer p;
  p.start(1, kThree);
  EXPECT_FALSE(p.resume(0)) << "nothing is held";
  p.stepSent(1'000);  // due at 11'000
  ASSERT_TRUE(p.pause(4'000));
  EXPECT_TRUE(p.paused());
  EXPECT_FALSE(p.pause(5'000)) << "already held";
  EXPECT_FALSE(p.advanceIfDue(60'000));
  ASSERT_TRUE(p.resume(100'000));
  EXPECT_EQ(p.dueAt(), 107'000) << "7 s were left";

  // Held while the recall is sent: the whole dwell waits for the resume.
  ASSERT_TRUE(p.advanceIfDue(107'000));
  ASSERT_TRUE(p.pause(107'100));
  EXPECT_EQ(p.state(), TourState::Sending);
  EXPECT_TRUE(p.paused());
  p.stepSent(108'000);
  EXPECT_EQ(p.state(), TourState::Paused);
  ASSERT_TRUE(p.resume(200'000));
  EXPECT_EQ(p.dueAt(), 203'000);

  // Asked to go on before the recall ended: nothing is held.
  ASSERT_TRUE(p.advanceIfDue(203'000));
  ASSERT_TRUE(p.pause(203'100));
  ASSERT_TRUE(p.resume(203'200));
  p.stepSent(204'000);
  EXPECT_EQ(p.dueAt(), 209'000);
}

TEST(TourPlayer, ATourWithoutStepsDoesNotRun) {
  TourPlayer p;
  p.start(2, Tour{"Empty", {}});
  EXPECT_FALSE(p.running());
  EXPECT_FALSE(p.pause(0));
}

}  // namespace
}  // namespace wall
