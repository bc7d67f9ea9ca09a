#include "io/operation_runner.h"

#include "core/app/session.h"
#include "io/app_context.h"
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

void OperationRunner::run(WorkPlan work, Done done) {
  if (work.refusal) {
    done(*work.refusal);
    return;
  }
  // A request to the running tour is the running wall's.
  if (work.tour) {
    done(app_.wall().tourRequest(*work.tour));
    return;
  }
  // A request to the raised alarms is the running wall's too.
  if (work.alarm) {
    app_.wall().alarmRequest(*work.alarm, std::move(done));
    return;
  }
  // Accepted: an operator's own layout takes the wall back from a tour
  // before it goes out, and its units from a raised alarm.
  if (work.stopsTour) app_.wall().operatorActs(work.operation);
  if (!work.touches.empty()) app_.wall().operatorChanged(work.touches);
  if (work.script.empty()) {
    done(work.commit ? work.commit(app_.session(), Delivery{}) : OpResult{});
    return;
  }
  const ScriptId id = app_.runner().submit(std::move(work.script), work.sequence ? ScriptKind::Sequence : ScriptKind::Command);
  pending_.insert(id, Pending{std::move(work.commit), std::move(done)});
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
  p.done(r);
}

}  // namespace wall
