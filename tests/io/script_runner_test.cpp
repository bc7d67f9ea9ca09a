/*
 * Tests a ScriptRunner that works through submitted scripts on a thread of its own, against a
 * ScriptPorts interface. RecordingPorts timestamps every accepted send and drops sends to devices
 * marked closed. GatedPorts stops the runner inside one chosen send until the test releases it.
 * RunnerLog gathers started, progress and finished signals on the runner's thread. Between them,
 * the tests check order of execution, report counts, real pauses, cancellation, teardown, delivery
 * to the caller's thread, real pseudo-terminal ports, and where a command may cut into a sequence.
 */
#include "io/script_runner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <condition_variable>
#include <mutex>
#include <set>

#include "io/port_bank.h"
#include "port_test_support.h"

namespace wall {
namespace {

using namespace std::chrono_literals;
using test::bytesOf;
using test::Clock;

// Ports that record what they are given, with the time; some devices can
// be marked closed.
class RecordingPorts : public ScriptPorts {
 public:
  // One accepted send. The time lets tests measure the gap a pause left between two sends.
  struct Sent {
    Clock::time_point at;
    int device;
    Bytes bytes;
  };

  explicit RecordingPorts(std::set<int> closed = {}) : closed_(std::move(closed)) {}

  // A closed device answers Dropped before the lock is taken, so it never appears in the record.
  // The stop flag is ignored because these sends return at once.
  SendOutcome send(int device, const Bytes& bytes, const std::atomic<bool>&) override {
    if (closed_.count(device)) return SendOutcome::Dropped;
    std::lock_guard lock(mutex_);
    sent_.push_back({Clock::now(), device, bytes});
    return SendOutcome::Sent;
  }

  // Returns a copy under the lock, so the test can inspect it while the runner thread may still be
  // appending.
  std::vector<Sent> sent() {
    std::lock_guard lock(mutex_);
    return sent_;
  }

  std::vector<Bytes> payloads() {
    std::vector<Bytes> out;
    for (const Sent& s : sent()) out.push_back(s.bytes);
    return out;
  }

 private:
  std::set<int> closed_;
  std::mutex mutex_;
  std::vector<Sent> sent_;
};

// What a runner said, collected on its own thread.
struct RunnerLog {
  // With DirectConnection the slots run on the thread that emits, which is the runner's, so every
  // member they touch is guarded by the same mutex.
  explicit RunnerLog(ScriptRunner& runner) {
    QObject::connect(&runner, &ScriptRunner::started, &runner,
                     [this](ScriptId id, int total) { add({id, -1, total}); }, Qt::DirectConnection);
    QObject::connect(&runner, &ScriptRunner::progress, &runner,
                     [this](ScriptId id, int done, int total) { add({id, done, total}); }, Qt::DirectConnection);
    QObject::connect(&runner, &ScriptRunner::finished, &runner,
                     [this](const ScriptReport& r) {
                       std::lock_guard lock(mutex);
                       reports.push_back(r);
                     },
                     Qt::DirectConnection);
  }
  struct Event {
    ScriptId id;
    int done;  // -1: started
    int total;
  };
  void add(Event e) {
    std::lock_guard lock(mutex);
    events.push_back(e);
  }
  std::vector<ScriptReport> finished() {
    std::lock_guard lock(mutex);
    return reports;
  }
  // Keeps arrival order, so the first entry for an id is its started event if one was emitted.
  std::vector<Event> progressOf(ScriptId id) {
    std::lock_guard lock(mutex);
    std::vector<Event> out;
    for (const Event& e : events) {
      if (e.id == id) out.push_back(e);
    }
    return out;
  }

  std::mutex mutex;
  std::vector<Event> events;
  std::vector<ScriptReport> reports;
};

// Every text goes to device 1. With a nonzero pause, a pause follows each send, the last included.
// Three texts with pause 20 make six steps; with no pause they make three.
Script sends(std::initializer_list<const char*> texts, int pauseMs = 0) {
  Script s;
  for (const char* t : texts) {
    s.send(1, bytesOf(t));
    if (pauseMs) s.pause(pauseMs);
  }
  return s;
}

TEST(ScriptRunner, RunsScriptsOneAtATimeInTheOrderSubmitted) {
  RecordingPorts ports;
  ScriptRunner runner(ports);
  RunnerLog log(runner);
  const ScriptId a = runner.submit(sends({"a1", "a2", "a3"}, 20));
  const ScriptId b = runner.submit(sends({"b1", "b2"}, 5));
  const ScriptId c = runner.submit(sends({"c1"}));
  ASSERT_TRUE(runner.waitUntilIdle(5s));

  // The payloads come strictly a, then b, then c, so no script's sends interleave with another's.
  EXPECT_EQ(ports.payloads(), (std::vector<Bytes>{bytesOf("a1"), bytesOf("a2"), bytesOf("a3"), bytesOf("b1"),
                                                  bytesOf("b2"), bytesOf("c1")}));
  const auto reports = log.finished();
  ASSERT_EQ(reports.size(), 3u);
  // 6 is three sends plus three pauses, all done, 3 sent and none dropped. For b, two sends and
  // two pauses give 4. For c there is no pause, so 1.
  EXPECT_EQ(reports[0], (ScriptReport{a, 6, 6, 3, 0, false, {}}));
  EXPECT_EQ(reports[1], (ScriptReport{b, 4, 4, 2, 0, false, {}}));
  EXPECT_EQ(reports[2], (ScriptReport{c, 1, 1, 1, 0, false, {}}));
}

TEST(ScriptRunner, PausesAreRealAndTheCallerDoesNotWaitForThem) {
  RecordingPorts ports;
  ScriptRunner runner(ports);
  Script s;
  s.send(1, bytesOf("x")).pause(150).send(2, bytesOf("y"));
  const ScriptId id = runner.submit(s);
  // A zero wait returns nothing while the 150 ms pause is still running, so submit() came back
  // before the script ended.
  EXPECT_FALSE(runner.waitFor(id, 0ms)) << "submit() must return before the pause is over";
  auto report = runner.waitFor(id, 5s);
  ASSERT_TRUE(report);
  const auto sent = ports.sent();
  ASSERT_EQ(sent.size(), 2u);
  // Measured between the two recorded send times, so the pause lies between the sends rather than
  // before or after both.
  EXPECT_GE(sent[1].at - sent[0].at, 150ms);
  EXPECT_EQ(sent[1].device, 2);
}

TEST(ScriptRunner, ReportsProgressUpToTheTotal) {
  RecordingPorts ports;
  ScriptRunner runner(ports);
  RunnerLog log(runner);
  Script s = sends({"1", "2", "3", "4", "5"});
  // Total 11 is five sends, one 40 ms pause, then five sends. A progress event at 5 must therefore
  // come before the pause ends.
  s.pause(40).append(sends({"6", "7", "8", "9", "10"}));
  const ScriptId id = runner.submit(s);
  ASSERT_TRUE(runner.waitFor(id, 5s));

  const auto events = log.progressOf(id);
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front().done, -1) << "started comes first";
  EXPECT_EQ(events.front().total, 11);
  int last = 0;
  bool beforePause = false;
  // Starts at 1 to skip the started event. Each later done value must rise strictly, and the last
  // must reach 11.
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_GT(events[i].done, last);
    EXPECT_EQ(events[i].total, 11);
    last = events[i].done;
    beforePause = beforePause || events[i].done == 5;
  }
  EXPECT_EQ(last, 11);
  EXPECT_TRUE(beforePause) << "the bar must be right while the runner waits";
}

TEST(ScriptRunner, CancelEndsAPauseAndSkipsTheRest) {
  RecordingPorts ports;
  ScriptRunner runner(ports);
  Script s;
  // The 10 s pause far outlasts the 2 s waits below, so the report can only arrive in time if
  // cancel cuts the pause short.
  s.send(1, bytesOf("before")).pause(10'000).send(1, bytesOf("after"));
  const ScriptId id = runner.submit(s);
  const ScriptId next = runner.submit(sends({"next"}));
  // Waits until "before" is out, so the cancel lands during the pause and not before the script
  // starts.
  ASSERT_TRUE(test::eventually([&] { return ports.sent().size() == 1; }, 2s));
  runner.cancel(id);
  auto report = runner.waitFor(id, 2s);
  ASSERT_TRUE(report) << "a cancelled pause must end at once";
  // Total 3, done 1 and sent 1: only the first send counts, and the cut pause is not counted as
  // done.
  EXPECT_EQ(*report, (ScriptReport{id, 3, 1, 1, 0, true, {}}));
  ASSERT_TRUE(runner.waitFor(next, 2s));
  EXPECT_EQ(ports.payloads(), (std::vector<Bytes>{bytesOf("before"), bytesOf("next")}));
}

TEST(ScriptRunner, ACancelledWaitingScriptNeverStarts) {
  RecordingPorts ports;
  ScriptRunner runner(ports);
  RunnerLog log(runner);
  Script blocker;
  blocker.pause(10'000);
  const ScriptId first = runner.submit(blocker);
  const ScriptId second = runner.submit(sends({"never"}));
  // The second script is cancelled while it waits behind the 10 s blocker. Its report must still
  // come within 1 s, with nothing done.
  runner.cancel(second);
  auto report = runner.waitFor(second, 1s);
  ASSERT_TRUE(report);
  EXPECT_EQ(*report, (ScriptReport{second, 1, 0, 0, 0, true, {}}));
  // The blocker holds only a pause, so after it ends nothing at all has been sent.
  runner.cancel(first);
  ASSERT_TRUE(runner.waitUntilIdle(2s));
  EXPECT_TRUE(ports.sent().empty());
  EXPECT_TRUE(log.progressOf(second).empty()) << "a script that never ran never started";
}

TEST(ScriptRunner, SendsToAClosedPortAreDroppedAndCounted) {
  // Device 3 is closed, so "b" and "c" are dropped. done still counts all four sends, and sent
  // plus dropped equals done.
  RecordingPorts ports({3});
  ScriptRunner runner(ports);
  Script s;
  s.send(1, bytesOf("a")).send(3, bytesOf("b")).send(3, bytesOf("c")).send(1, bytesOf("d"));
  auto report = runner.waitFor(runner.submit(s), 2s);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->sent, 2);
  EXPECT_EQ(report->dropped, 2);
  EXPECT_EQ(report->done, 4);
  EXPECT_FALSE(report->cancelled);
  EXPECT_EQ(ports.payloads(), (std::vector<Bytes>{bytesOf("a"), bytesOf("d")}));
}

TEST(ScriptRunner, DestroyingTheRunnerCancelsWhatIsLeft) {
  RecordingPorts ports;
  std::vector<ScriptReport> reports;
  std::mutex mutex;
  {
    ScriptRunner runner(ports);
    QObject::connect(&runner, &ScriptRunner::finished, &runner,
                     [&](const ScriptReport& r) {
                       std::lock_guard lock(mutex);
                       reports.push_back(r);
                     },
                     Qt::DirectConnection);
    Script blocker;
    blocker.send(1, bytesOf("one")).pause(10'000);
    runner.submit(blocker);
    runner.submit(sends({"two"}));
    ASSERT_TRUE(test::eventually([&] { return ports.sent().size() == 1; }, 2s));
  }
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[0].cancelled);
  EXPECT_TRUE(reports[1].cancelled);
  EXPECT_EQ(ports.sent().size(), 1u);
}

TEST(ScriptRunner, SignalsReachAReceiverOnTheCallersThread) {
  // The desktop program connects with the default type: queued to its own
  // thread, so the report must travel through the event loop.
  RecordingPorts ports;
  ScriptRunner runner(ports);
  // receiver belongs to the test thread, and that thread is where the slots must run.
  QObject receiver;
  std::vector<int> progress;
  std::optional<ScriptReport> report;
  QObject::connect(&runner, &ScriptRunner::progress, &receiver, [&](ScriptId, int done, int) {
    EXPECT_EQ(QThread::currentThread(), receiver.thread());
    progress.push_back(done);
  });
  QObject::connect(&runner, &ScriptRunner::finished, &receiver, [&](const ScriptReport& r) { report = r; });
  const ScriptId id = runner.submit(sends({"a", "b"}, 10));
  // processEvents() runs the queued slot calls on this thread. Without it the report would never
  // be set here.
  ASSERT_TRUE(test::eventually(
      [&] {
        QCoreApplication::processEvents();
        return report.has_value();
      },
      5s));
  // Two sends and two 10 ms pauses give 4 steps. The last progress seen must be 4 as well.
  EXPECT_EQ(*report, (ScriptReport{id, 4, 4, 2, 0, false, {}}));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 4);
}

TEST(ScriptRunner, RunsOnRealPortsAndDropsSendsToAClosedOne) {
  test::PtyFarEnd far;
  PortBank bank;
  bank.port(1).setSettings(test::settingsOn(far.path()));
  // Only port 1 is opened, so the send to device 2 is counted as dropped rather than sent.
  ASSERT_TRUE(bank.port(1).open());
  ScriptRunner runner(bank);
  Script s;
  s.send(1, bytesOf("AB")).pause(100).send(2, bytesOf("lost")).send(1, bytesOf("CD"));
  auto report = runner.waitFor(runner.submit(s), 5s);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->sent, 2);
  EXPECT_EQ(report->dropped, 1);
  far.waitForBytes(4, 2s);
  // packagesByQuiet splits what arrived wherever the line stayed quiet for kPackageQuietMs. "AB"
  // and "CD" come out as two packages only if such a gap lay between them.
  const auto packages = test::packagesByQuiet(far.arrivals(), std::chrono::milliseconds(kPackageQuietMs));
  EXPECT_EQ(packages, (std::vector<Bytes>{bytesOf("AB"), bytesOf("CD")}));
}

// Ports that log each send and each read poll, and hold the first send of
// `holdOn` until the test lets it go: the test then knows where the runner
// stands without timing anything.
class GatedPorts : public ScriptPorts {
 public:
  explicit GatedPorts(Bytes holdOn) : holdOn_(std::move(holdOn)) {}

  // Only the first send whose bytes equal holdOn_ blocks. After release(), released_ stays true,
  // so equal bytes later pass. wait() gives up the mutex, so log() and release() still work while
  // the send is held.
  SendOutcome send(int, const Bytes& bytes, const std::atomic<bool>&) override {
    std::unique_lock lock(mutex_);
    log_.push_back("send " + std::string(bytes.begin(), bytes.end()));
    if (bytes == holdOn_ && !released_) {
      held_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
    }
    return SendOutcome::Sent;
  }
  // Never yields a reply. Each poll is logged, so the log shows where reads fall between sends.
  std::optional<Bytes> receive(int, std::size_t) override {
    std::lock_guard lock(mutex_);
    log_.push_back("read");
    return std::nullopt;
  }

  // Bounded at 10 s, so a runner that never reaches the held send fails the test instead of
  // hanging it.
  bool waitUntilHeld() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [this] { return held_; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  std::vector<std::string> log() {
    std::lock_guard lock(mutex_);
    return log_;
  }

 private:
  const Bytes holdOn_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
  std::vector<std::string> log_;
};

// Each case holds a long script on its first send and submits a two-send command meanwhile. The
// expected log shows where the command got in.
TEST(ScriptRunner, ACommandGoesOutAtTheNextStepBoundaryOfASequence) {
  struct Case {
    const char* what;
    ScriptKind longKind;
    Script longScript;
    std::vector<std::string> expected;
  };
  const ReplyExpect any{};
  const std::vector<Case> cases = {
      {"a unit-by-unit run: between its units",
       ScriptKind::Sequence,
       Script().send(1, bytesOf("U1")).pause(1).send(1, bytesOf("U2")).pause(1).send(1, bytesOf("U3")),
       {"send U1", "send C1", "send C2", "send U2", "send U3"}},
      {"a read: never between a query and its reply's read",
       ScriptKind::Sequence,
       Script().send(1, bytesOf("Q1")).read(1, 1, any, 0).send(1, bytesOf("Q2")).read(1, 1, any, 0),
       {"send Q1", "read", "send C1", "send C2", "send Q2", "read"}},
      {"a command runs whole, in order",
       ScriptKind::Command,
       Script().send(1, bytesOf("U1")).pause(1).send(1, bytesOf("U2")),
       {"send U1", "send U2", "send C1", "send C2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Held on its first send, so the command comes while that step runs.
    GatedPorts ports(std::get<SendStep>(c.longScript.steps().front()).bytes);
    ScriptRunner runner(ports);
    const ScriptId longId = runner.submit(c.longScript, c.longKind);
    ASSERT_TRUE(ports.waitUntilHeld());
    // Submitted without a kind. The third case shows that such a script runs after a Command
    // script, not inside it.
    const ScriptId commandId = runner.submit(Script().send(1, bytesOf("C1")).send(1, bytesOf("C2")));
    ports.release();
    const auto command = runner.waitFor(commandId, 10s);
    const auto longRun = runner.waitFor(longId, 10s);
    ASSERT_TRUE(command && longRun);
    EXPECT_FALSE(command->cancelled);
    EXPECT_EQ(command->sent, 2);
    // The long script still finishes every step, so the command was put between its steps rather
    // than replacing them.
    EXPECT_EQ(longRun->done, longRun->total);
    EXPECT_EQ(ports.log(), c.expected);
  }
}

TEST(ScriptRunner, CancellingASequenceLeavesTheCommandsBetweenItsSteps) {
  GatedPorts ports(bytesOf("U1"));
  ScriptRunner runner(ports);
  const ScriptId sequence =
      runner.submit(Script().send(1, bytesOf("U1")).pause(1).send(1, bytesOf("U2")), ScriptKind::Sequence);
  ASSERT_TRUE(ports.waitUntilHeld());
  // The command cancels the sequence as it runs (as a "取消" click would).
  QObject::connect(&runner, &ScriptRunner::started, &runner,
                   [&](ScriptId id, int) {
                     // The sequence's own started signal already fired before this connect. Any
                     // later start is the command's, and it cancels the sequence from the runner's
                     // thread as the command begins.
                     if (id != sequence) runner.cancel(sequence);
                   },
                   Qt::DirectConnection);
  const ScriptId command = runner.submit(Script().send(1, bytesOf("C1")));
  ports.release();
  const auto c = runner.waitFor(command, 10s);
  const auto s = runner.waitFor(sequence, 10s);
  ASSERT_TRUE(c && s);
  EXPECT_FALSE(c->cancelled);
  EXPECT_TRUE(s->cancelled);
  // U2 never goes out, so the cancel took effect at the step boundary the command occupied.
  EXPECT_EQ(ports.log(), (std::vector<std::string>{"send U1", "send C1"}));
  // The cancelled sequence must still leave the runner idle, with no leftover work.
  EXPECT_TRUE(runner.waitUntilIdle(10s));
}

}  // namespace
}  // namespace wall
