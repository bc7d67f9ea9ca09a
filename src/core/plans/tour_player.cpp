/*
 * Runs a tour as a state machine driven by the host: start makes the first step Sending, the host
 * reports stepSent or stepFailed, then polls advanceIfDue with its own millisecond clock until the
 * dwell ends and moveOn makes the next step Sending. Pause and resume save and restore the dwell
 * left, or set a flag that holdStep acts on once a recall has gone out.
 */
#include "core/plans/tour_player.h"

namespace wall {

namespace {
constexpr long long kMsPerSecond = 1000;
}

void TourPlayer::start(int number, const Tour& tour) {
  // Stopping first clears any earlier tour's failures and pause flag; an empty tour leaves the
  // player Stopped.
  stop();
  if (tour.steps.empty()) return;
  number_ = number;
  tour_ = tour;
  state_ = TourState::Sending;
}

void TourPlayer::stop() {
  state_ = TourState::Stopped;
  number_ = 0;
  tour_ = Tour{};
  step_ = 0;
  dueAt_ = 0;
  leftMs_ = 0;
  pauseAsked_ = false;
  failuresInRow_ = 0;
}

int TourPlayer::nextStep() const {
  const int n = static_cast<int>(tour_.steps.size());
  // Wraps to the first step: with three steps, step 2 is followed by step 0.
  return n == 0 ? 0 : (step_ + 1) % n;
}

void TourPlayer::moveOn() {
  step_ = nextStep();
  state_ = TourState::Sending;
}

void TourPlayer::stepSent(long long nowMs) {
  if (state_ != TourState::Sending) return;
  holdStep(nowMs);
}

void TourPlayer::stepFailed(long long nowMs) {
  if (state_ != TourState::Sending) return;
  ++failuresInRow_;
  // With three steps, the first two failures in a row move on at once and the third holds the
  // dwell.
  if (failuresInRow_ < static_cast<int>(tour_.steps.size()) && !pauseAsked_) {
    moveOn();
    return;
  }
  // A whole round and nothing went out (or a pause waits): hold this
  // step's dwell before the next try.
  holdStep(nowMs);
}

void TourPlayer::holdStep(long long nowMs) {
  // The step's dwell starts now, or is kept whole for a pause asked meanwhile.
  failuresInRow_ = 0;
  const long long dwell = static_cast<long long>(current().dwell) * kMsPerSecond;
  if (pauseAsked_) {
    pauseAsked_ = false;
    leftMs_ = dwell;
    state_ = TourState::Paused;
    return;
  }
  dueAt_ = nowMs + dwell;
  state_ = TourState::Dwelling;
}

std::optional<long long> TourPlayer::dueAt() const {
  if (state_ != TourState::Dwelling) return std::nullopt;
  return dueAt_;
}

bool TourPlayer::advanceIfDue(long long nowMs) {
  if (state_ != TourState::Dwelling || nowMs < dueAt_) return false;
  moveOn();
  return true;
}

bool TourPlayer::pause(long long nowMs) {
  switch (state_) {
    case TourState::Sending:
      if (pauseAsked_) return false;
      pauseAsked_ = true;
      return true;
    case TourState::Dwelling:
      // A dwell already due leaves 0, so after a resume the next advanceIfDue at the same time
      // moves on.
      leftMs_ = dueAt_ > nowMs ? dueAt_ - nowMs : 0;
      state_ = TourState::Paused;
      return true;
    case TourState::Stopped:
    case TourState::Paused: break;
  }
  return false;
}

bool TourPlayer::resume(long long nowMs) {
  if (state_ == TourState::Sending && pauseAsked_) {
    pauseAsked_ = false;
    return true;
  }
  if (state_ != TourState::Paused) return false;
  dueAt_ = nowMs + leftMs_;
  leftMs_ = 0;
  state_ = TourState::Dwelling;
  return true;
}

}  // namespace wall
