/*
 * Runs submitted scripts one at a time on a single worker thread; each step sends a package,
 * pauses, or polls for a reply through ScriptPorts. While a Sequence runs, waiting Commands are
 * slipped in between its steps, never between a step and the read that follows it. Each script has
 * its own atomic cancel flag, which run checks between steps and which pauses also watch. finish
 * emits the report, stores it in a bounded list that waitFor scans, and wakes waiters. All shared
 * state is under mutex_: wake_ wakes the worker and its sleeps, and changed_ wakes waitFor and
 * waitUntilIdle.
 */
#include "io/script_runner.h"

#include <sys/prctl.h>

#include <algorithm>
#include <variant>

namespace wall {

namespace {

using Clock = std::chrono::steady_clock;
// Progress is emitted at most this often, except around the steps forced at the bottom of run's
// loop.
constexpr auto kProgressEvery = std::chrono::milliseconds(25);
// waitFor finds a report only while it is among the last 64 finished.
constexpr std::size_t kReportsKept = 64;

// Lets std::visit take one lambda per step type.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

ScriptRunner::ScriptRunner(ScriptPorts& ports, QObject* parent)
    : QObject(parent), ports_(ports), thread_([this] { loop(); }) {}

// Setting every flag ends a send, pause or read in progress. The loop then stops, and its
// cancelAll reports the jobs still waiting as cancelled.
ScriptRunner::~ScriptRunner() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    stopRequested_ = true;
    cancelRunning_ = true;
    cancelInterleaved_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

ScriptId ScriptRunner::submit(Script script, ScriptKind kind) {
  ScriptId id = 0;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    waiting_.push_back(Job{id, std::move(script), kind});
  }
  wake_.notify_all();
  return id;
}

void ScriptRunner::cancel(ScriptId id) {
  std::optional<ScriptReport> dropped;
  {
    std::lock_guard lock(mutex_);
    if (id == runningId_) {
      cancelRunning_ = true;
    } else if (id == interleavedId_) {
      cancelInterleaved_ = true;
    } else {
      for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->id != id) continue;
        // A job that never started is reported with its step count as total, nothing done, and
        // cancelled set.
        dropped = ScriptReport{id, static_cast<int>(it->script.size()), 0, 0, 0, true, {}};
        waiting_.erase(it);
        break;
      }
    }
  }
  wake_.notify_all();
  // finish locks mutex_ itself, so it is called only after the lock above is let go.
  if (dropped) finish(*dropped);
}

void ScriptRunner::cancelAll() {
  std::deque<Job> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(waiting_);
    if (runningId_ != 0) cancelRunning_ = true;
    if (interleavedId_ != 0) cancelInterleaved_ = true;
  }
  wake_.notify_all();
  // Running scripts are not reported here; they report themselves once they notice their flag.
  for (const Job& job : dropped) finish(ScriptReport{job.id, static_cast<int>(job.script.size()), 0, 0, 0, true, {}});
}

std::optional<ScriptReport> ScriptRunner::waitFor(ScriptId id, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  std::optional<ScriptReport> found;
  // The predicate rescans the kept reports on each wake. It gives nothing on timeout or when the
  // report has already been pushed out.
  changed_.wait_for(lock, timeout, [&] {
    for (const ScriptReport& r : reports_) {
      if (r.id == id) found = r;
    }
    return found.has_value();
  });
  return found;
}

bool ScriptRunner::waitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [this] { return waiting_.empty() && runningId_ == 0; });
}

void ScriptRunner::loop() {
  // Pauses end when they are due, not up to 50 us later as the kernel may
  // let a sleeping thread run by default.
  ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  while (true) {
    Job job{0, {}, ScriptKind::Command};
    {
      std::unique_lock lock(mutex_);
      // stopping_ wins even when jobs wait; those jobs are reported as cancelled at the end of
      // loop.
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) break;
      job = std::move(waiting_.front());
      waiting_.pop_front();
      runningId_ = job.id;
      // A fresh flag for each job, so an earlier cancel does not end this one.
      cancelRunning_ = false;
    }
    finish(run(job, cancelRunning_));
  }
  cancelAll();
}

ScriptReport ScriptRunner::run(const Job& job, std::atomic<bool>& cancel) {
  const auto& steps = job.script.steps();
  ScriptReport report{job.id, static_cast<int>(steps.size()), 0, 0, 0, false, {}};
  emit started(job.id, report.total);
  auto lastProgress = Clock::now();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // A query and the read of its reply stay together.
    if (job.kind == ScriptKind::Sequence && i > 0 && !std::holds_alternative<ReadStep>(steps[i])) {
      runWaitingCommands();
    }
    if (cancel) {
      report.cancelled = true;
      break;
    }
    const bool carriedOut = std::visit(
        Overloaded{[&](const SendStep& s) {
                     switch (ports_.send(s.device, s.bytes, cancel)) {
                       case SendOutcome::Sent:
                         ++report.sent;
                         // Marks the device as having sent since the last look, for devices 0 to
                         // 31, so that linesClearAt asks only those lines.
                         if (s.device >= 0 && s.device < 32) linesSent_ |= 1U << s.device;
                         return true;
                       case SendOutcome::Dropped:
                         ++report.dropped;
                         report.droppedBytes += s.bytes.size();
                         return true;
                       // A cancelled send is not counted as done; the check below marks the report
                       // cancelled.
                       case SendOutcome::Cancelled: return false;
                     }
                     return false;
                   },
                   [&](const PauseStep& p) { return pause(p.ms, cancel); },
                   [&](const ReadStep& r) {
                     report.reads.push_back(read(r, static_cast<int>(report.reads.size())));
                     emit replyRead(job.id, report.reads.back());
                     return true;
                   }},
        steps[i]);
    if (!carriedOut) {
      report.cancelled = true;
      break;
    }
    ++report.done;
    const bool last = i + 1 == steps.size();
    // When the next step is a pause or a read, progress goes out now, so the display is current
    // while that step waits.
    const bool pauseNext = !last && !std::holds_alternative<SendStep>(steps[i + 1]);
    const auto now = Clock::now();
    if (last || pauseNext || now - lastProgress >= kProgressEvery) {
      emit progress(job.id, report.done, report.total);
      lastProgress = now;
    }
  }
  return report;
}

Clock::time_point ScriptRunner::linesClearAt(const std::atomic<bool>& cancel) {
  auto clear = Clock::now();
  for (int device = 0; device < 32; ++device) {
    // Never earlier than now; otherwise the latest clear time among the lines that have sent.
    if ((linesSent_ & (1U << device)) != 0) clear = std::max(clear, ports_.lineClearAt(device, cancel));
  }
  // Reset, so the next pause waits only for sends made after this one.
  linesSent_ = 0;
  return clear;
}

bool ScriptRunner::pause(int ms, const std::atomic<bool>& cancel) {
  // The quiet a device needs begins when the last byte before it has left
  // the line, not when it was queued: on a 9600-baud line a long send is
  // still going out long after the send step returned.
  const auto deadline = linesClearAt(cancel) + std::chrono::milliseconds(ms);
  std::unique_lock lock(mutex_);
  // True when the deadline passes; false when cancelled or stopping.
  return !wake_.wait_until(lock, deadline, [&] { return cancel.load() || stopping_; });
}

void ScriptRunner::runWaitingCommands() {
  while (true) {
    Job command{0, {}, ScriptKind::Command};
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      // Commands are taken in submission order; other Sequences stay in line for loop.
      const auto it = std::find_if(waiting_.begin(), waiting_.end(),
                                   [](const Job& j) { return j.kind == ScriptKind::Command; });
      if (it == waiting_.end()) return;
      command = std::move(*it);
      waiting_.erase(it);
      interleavedId_ = command.id;
      cancelInterleaved_ = false;
    }
    // Each interleaved command has its own flag, cancelInterleaved_, so cancelling it leaves the
    // outer Sequence running.
    finish(run(command, cancelInterleaved_));
  }
}

ReadResult ScriptRunner::read(const ReadStep& step, int index) {
  ReadResult r{index, std::nullopt, 0};
  // The device cannot answer a query still on its way: the polls count from
  // when it has left the line.
  const auto queryOut = linesClearAt(stopRequested_);
  if (queryOut > Clock::now() && !sleepUnlessStopping(queryOut)) return r;
  // Polls keep their 10 ms rhythm from there, so the time spent looking at a
  // package does not stretch the wait.
  auto next = Clock::now();
  for (int poll = 0; poll < step.polls; ++poll) {
    ++r.polls;
    // receive takes the package, so one that does not decode as the expected reply is used up by
    // this poll.
    if (auto package = ports_.receive(step.device, kReplyFetchBytes); package && decodeReply(step.expect, *package)) {
      r.reply = std::move(package);
      break;
    }
    // Each deadline is one kReadPollMs after the previous deadline, not after the work done, so
    // polls at t, t+10, t+20 stay on that grid.
    next += std::chrono::milliseconds(kReadPollMs);
    if (!sleepUnlessStopping(next)) return r;
  }
  // waitMs runs after the polls, whether a reply came or not.
  if (step.waitMs > 0) sleepUnlessStopping(Clock::now() + std::chrono::milliseconds(step.waitMs));
  return r;
}

bool ScriptRunner::sleepUnlessStopping(Clock::time_point until) {
  std::unique_lock lock(mutex_);
  return !wake_.wait_until(lock, until, [this] { return stopping_; });
}

void ScriptRunner::finish(const ScriptReport& report) {
  // Signal first, so that whoever waits for the script (waitFor) finds every
  // receiver connected directly already served.
  emit finished(report);
  {
    std::lock_guard lock(mutex_);
    if (report.id == runningId_) runningId_ = 0;
    if (report.id == interleavedId_) interleavedId_ = 0;
    reports_.push_back(report);
    // Oldest dropped first.
    if (reports_.size() > kReportsKept) reports_.pop_front();
  }
  changed_.notify_all();
}

}  // namespace wall
