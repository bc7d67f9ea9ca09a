#pragma once
// Carries out the operation table's work on the application's script
// runner: sends the work's script and, once it has run, commits what went
// out and answers. Every front end of a running wall (the API, the line
// protocol, wallctl through the wall's owner, wallctl on its own) goes
// through this, so a change becomes current only when its command has left.

#include <QHash>
#include <QObject>
#include <functional>

#include "core/app/operation_table.h"
#include "io/operation_history.h"
#include "io/script_runner.h"

namespace wall {

class AppContext;

// The runner's report as the core's delivery.
Delivery deliveryOf(const ScriptReport& report);

class OperationRunner : public QObject {
  Q_OBJECT
 public:
  using Done = std::function<void(const OpResult&)>;

  explicit OperationRunner(AppContext& app, QObject* parent = nullptr);

  // Checks, plans and runs `raw` for `op`; `done` is called exactly once, at
  // once for a refusal or a request without a script, else when the
  // script has run and its change was committed.
  void run(const OperationSpec& op, const RawArgs& raw, Done done);
  void run(WorkPlan work, Done done);
  // The same, recorded in the history as the ticket says once it has its answer.
  void run(WorkPlan work, Done done, HistoryTicket ticket);
  // Cancels the scripts of this runner's requests still going out; each is
  // answered as its script ends (what went out stays applied).
  void cancelAll();

 signals:
  // A request's work was applied (after its commit), with its result.
  void applied(const QString& operation, const wall::OpResult& result);

 private:
  void finished(const ScriptReport& report);

  AppContext& app_;
  struct Pending {
    std::function<OpResult(Session&, const Delivery&)> commit;
    Done done;
    std::shared_ptr<HistoryTicket> ticket;
  };
  void start(WorkPlan work, Done done, std::shared_ptr<HistoryTicket> ticket);
  void record(const std::shared_ptr<HistoryTicket>& ticket, const OpResult& r, const ScriptReport* report);
  QHash<ScriptId, Pending> pending_;
};

}  // namespace wall
