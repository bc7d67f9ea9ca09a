#pragma once
// The running tour, as a state machine without a clock of its own: the
// host tells it when a step's recall went out (or failed) and what time it
// is, and asks it what to send next and when.
//
//   start ──► Sending ──stepSent──► Dwelling ──due──► Sending (next step) ...
//                │                      │
//                └──stepFailed──► Sending (the step after, at once)
//
// A step's dwell counts from the moment its recall went out in full, so a
// long recall does not eat into it. A failed step is skipped: the tour goes
// straight on to the next one, except after a whole round of failures (the
// wall port is down), when it waits the failed step's dwell before trying
// again rather than spinning. Pausing holds the dwell where it stands;
// resuming gives it back what was left. A pause during a recall takes
// effect once the recall has gone out: the whole dwell is then left.

#include <optional>
#include <string>

#include "core/plans/tour_store.h"

namespace wall {

// What a front end asks of the running tour.
enum class TourAction { Start, Stop, Pause, Resume };
struct TourRequest {
  TourAction action = TourAction::Stop;
  int tour = 0;  // Start: the tour's number, from 1
};

enum class TourState { Stopped, Sending, Dwelling, Paused };

class TourPlayer {
 public:
  // Starts `tour` (number from 1) at its first step: state Sending.
  void start(int number, const Tour& tour);
  void stop();

  TourState state() const { return state_; }
  bool running() const { return state_ != TourState::Stopped; }
  bool paused() const { return state_ == TourState::Paused || pauseAsked_; }
  int number() const { return number_; }
  const Tour& tour() const { return tour_; }
  // The step shown or being sent (0-based), and the one after it.
  int step() const { return step_; }
  int nextStep() const;
  const TourStep& current() const { return tour_.steps[static_cast<std::size_t>(step_)]; }

  // The current step's recall went out in full at `nowMs`: its dwell starts
  // (or, when a pause was asked meanwhile, waits whole for the resume).
  void stepSent(long long nowMs);
  // The current step's recall was refused or did not go out: the next step
  // is to be sent (state Sending), at once or, after a whole round of
  // failures, once the failed step's dwell has passed (state Dwelling).
  void stepFailed(long long nowMs);
  // When the dwell ends; nothing unless Dwelling.
  std::optional<long long> dueAt() const;
  // Dwelling and the dwell is over: moves to the next step (state Sending)
  // and says true. Else changes nothing.
  bool advanceIfDue(long long nowMs);

  // False when there is nothing to pause or resume.
  bool pause(long long nowMs);
  bool resume(long long nowMs);

 private:
  void moveOn();
  void holdStep(long long nowMs);

  TourState state_ = TourState::Stopped;
  int number_ = 0;
  Tour tour_;
  int step_ = 0;
  long long dueAt_ = 0;
  long long leftMs_ = 0;    // Paused: what is left of the dwell
  bool pauseAsked_ = false;  // Sending: pause once the recall went out
  int failuresInRow_ = 0;
};

}  // namespace wall
