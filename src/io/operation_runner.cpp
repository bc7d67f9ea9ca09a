#include "io/operation_runner.h"

#include "core/app/session.h"
#include "io/app_context.h"
#include "io/operation_history.h"
#include "io/wall_service.h"

namespace wall {

Delivery deliveryOf(const ScriptReport& report) {
  return Delivery{report.total, report.done, report.sent, report.dropped, report.cancelled, report.reads};
}

OperationRunner::OperationRunner(AppContext& app, QObject* parent) : QObject(parent), app_(app) {
  connect(&app.runner(), &ScriptRunner::finished, this, &OperationRunner::finished);
}

void OperationRunner::run(const OperationSpec& op, const RawArgs& raw, Done done) {
  const QString name = QString::fromStdString(op.name);
  run(planOperation(op, app_.session(), raw), [this, name, done = std::move(done)](const OpResult& r) {
    if (r.ok()) emit applied(name, r);
    done(r);
  });
}

void OperationRunner::run(WorkPlan work, Done done) { start(std::move(work), std::move(done), nullptr); }

void OperationRunner::run(WorkPlan work, Done done, HistoryTicket ticket) {
  if (!ticket.active) {
    start(std::move(work), std::move(done), nullptr);
    return;
  }
  OperationHistory::setScript(ticket, work.script);
  start(std::move(work), std::move(done), std::make_shared<HistoryTicket>(std::move(ticket)));
}

void OperationRunner::cancelAll() {
  for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) app_.runner().cancel(it.key());
}

void OperationRunner::record(const std::shared_ptr<HistoryTicket>& ticket, const OpResult& r, const ScriptReport* report) {
  if (ticket) app_.history().finish(std::move(*ticket), r, report);
}

void OperationRunner::start(WorkPlan work, Done done, std::shared_ptr<HistoryTicket> ticket) {
  if (work.refusal) {
    record(ticket, *work.refusal, nullptr);
    done(*work.refusal);
    return;
  }
  // An undo is the history's: it records itself.
  if (work.undoEntry) {
    const OpCaller caller = ticket ? OpCaller{ticket->entry.frontEnd, ticket->entry.who} : OpCaller{};
    if (work.stopsTour) app_.wall().operatorActs(work.operation);
    app_.history().undo(*work.undoEntry, caller, std::move(done));
    return;
  }
  // A request to the running tour is the running wall's.
  if (work.tour) {
    const OpResult r = app_.wall().tourRequest(*work.tour);
    record(ticket, r, nullptr);
    done(r);
    return;
  }
  // A request to the raised alarms is the running wall's too.
  if (work.alarm) {
    // The answer may come after this runner is gone (the wall's own work
    // outlives a front end): the history is the application's.
    app_.wall().alarmRequest(*work.alarm, [&history = app_.history(), ticket, done = std::move(done)](const OpResult& r) {
      if (ticket) history.finish(std::move(*ticket), r, nullptr);
      done(r);
    });
    return;
  }
  // Accepted: an operator's own layout takes the wall back from a tour
  // before it goes out, and its units from a raised alarm.
  if (work.stopsTour) app_.wall().operatorActs(work.operation);
  if (!work.touches.empty()) app_.wall().operatorChanged(work.touches);
  if (work.script.empty()) {
    const OpResult r = work.commit ? work.commit(app_.session(), Delivery{}) : OpResult{};
    record(ticket, r, nullptr);
    done(r);
    return;
  }
  const ScriptId id = app_.runner().submit(std::move(work.script), work.sequence ? ScriptKind::Sequence : ScriptKind::Command);
  pending_.insert(id, Pending{std::move(work.commit), std::move(done), std::move(ticket)});
}

void OperationRunner::finished(const ScriptReport& report) {
  auto it = pending_.find(report.id);
  if (it == pending_.end()) return;
  Pending p = std::move(it.value());
  pending_.erase(it);
  const Delivery d = deliveryOf(report);
  OpResult r = p.commit ? p.commit(app_.session(), d) : deliveryRefusal(d).value_or(OpResult{});
  // How far the script got, first: a caller sees what reached the line.
  std::vector<std::pair<std::string, ResultValue>> fields{{"steps", static_cast<long long>(report.total)},
                                                          {"done", static_cast<long long>(report.done)},
                                                          {"sent", static_cast<long long>(report.sent)},
                                                          {"dropped", static_cast<long long>(report.dropped)},
                                                          {"cancelled", report.cancelled}};
  fields.insert(fields.end(), r.fields.begin(), r.fields.end());
  r.fields = std::move(fields);
  record(p.ticket, r, &report);
  p.done(r);
}

}  // namespace wall
