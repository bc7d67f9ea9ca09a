/*
 * Checks a take on a PreviewWall copy of the session and runs it through its own OperationRunner,
 * one member at a time. start stores the members and the callback. next plans and runs the member
 * at report_.done, and that run's answer either counts the member and calls next again or ends the
 * take. end hands the report to done once and clears the state, so that another take can start.
 */
#include "io/take_runner.h"

#include "core/app/preview_wall.h"
#include "core/app/session.h"
#include "io/app_context.h"
#include "io/operation_runner.h"

namespace wall {

TakeRunner::TakeRunner(AppContext& app, QObject* parent) : QObject(parent), app_(app), ops_(new OperationRunner(app, this)) {}

TakeRunner::~TakeRunner() = default;

std::optional<std::pair<int, OpResult>> TakeRunner::check(const std::vector<TakeMember>& members, Session& session) {
  return forecast(members, session).refusal;
}

TakeRunner::Forecast TakeRunner::forecast(const std::vector<TakeMember>& members, Session& session) {
  Forecast f;
  // A copy, so checking changes nothing real; each member lands on the copy after the ones before
  // it.
  PreviewWall copy(session);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const TakeMember& m = members[i];
    // A layout is staged (its cost counts); any other row only checked.
    auto refusal = PreviewWall::stageable(*m.op) ? copy.stage(*m.op, m.raw) : copy.tryOn(*m.op, m.raw);
    // The first refusal stops the forecast, and cost and changedUnits stay at their defaults.
    if (refusal) {
      f.refusal = std::make_pair(static_cast<int>(i), *refusal);
      return f;
    }
  }
  f.cost = copy.cost();
  f.changedUnits = copy.changedUnits(session);
  return f;
}

void TakeRunner::start(std::vector<TakeMember> members, OpCaller caller, Done done) {
  // A second take is answered at once with 409, its total and done 0, and leaves the running
  // take's stored state untouched.
  if (running_) {
    TakeReport busy;
    busy.total = static_cast<int>(members.size());
    busy.failure = OpResult{409, "a take is going out", {}};
    done(busy);
    return;
  }
  running_ = true;
  cancelAsked_ = false;
  members_ = std::move(members);
  caller_ = std::move(caller);
  done_ = std::move(done);
  report_ = TakeReport{};
  report_.total = static_cast<int>(members_.size());
  next();
}

void TakeRunner::cancel() {
  if (!running_) return;
  cancelAsked_ = true;
  ops_->cancelAll();
}

void TakeRunner::next() {
  const int i = report_.done;
  // report_.done doubles as the index of the next member; once it reaches total, the take ends
  // without a failure.
  if (i == report_.total) return end();
  if (cancelAsked_) {
    // Asked between two members: the next one is not started.
    report_.cancelled = true;
    report_.failure = OpResult{409, "cancelled", {}};
    return end();
  }
  emit progress(i, report_.total);
  const TakeMember& m = members_[static_cast<std::size_t>(i)];
  const std::string name = m.op->name;
  HistoryTicket ticket = app_.history().begin(caller_, name, m.raw);
  // Planned against the live session at the moment this member starts, so it sees what the
  // previous member left.
  ops_->run(planOperation(*m.op, app_.session(), m.raw), [this, name](const OpResult& r) {
    report_.answers.emplace_back(name, r);
    if (!r.ok()) {
      report_.failure = r;
      // The take counts as cancelled when cancel was asked or when the run's own error reads
      // "cancelled".
      report_.cancelled = cancelAsked_ || r.error == "cancelled";
      return end();
    }
    ++report_.done;
    next();
  }, std::move(ticket));
}

void TakeRunner::end() {
  running_ = false;
  // done_, members_ and report_ are taken out before the callback, so a callback that starts a new
  // take finds running_ false and a clean state.
  Done done = std::move(done_);
  done_ = nullptr;
  members_.clear();
  const TakeReport report = std::move(report_);
  if (done) done(report);
}

}  // namespace wall
