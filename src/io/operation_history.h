#pragma once
// Records every operation in the history, whichever front end asked for it:
// the operation runner (the API, the line protocol, wallctl through the
// wall's owner, the running tour), the desktop's own actions and the timer
// system hand their requests here, with who asked.
//
// A request begins a ticket (the time, the arguments and, for an operation
// that changes the layout, what the touched units showed before); the ticket
// ends with the operation's answer and the script's report, and becomes one
// row: sent, refused, dropped, cancelled or partly sent, the bytes that
// reached the line and the time it took. Writing the row is the store's
// thread's work; here it costs a queue push.
//
// Undo puts back what the wall showed before a row that changed the layout
// (the units' sources, the current plan, a window it opened) as a new
// operation, recorded like any other, with what it undid.

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/operation_table.h"
#include "io/history_store.h"
#include "io/script_runner.h"

namespace wall {

class AppContext;
class OperationRunner;
class Session;

// Who asked: the front end ("desktop", "wallctl", "api", "line", "timer",
// "tour", "alarm") and, within it, who (a login level, a token's id, the
// local user ...). Never a secret.
struct OpCaller {
  QString frontEnd;
  QString who;
};

// A request on its way to its row.
struct HistoryTicket {
  bool active = false;
  HistoryEntry entry;
  QElapsedTimer clock;
  std::vector<qint64> stepBytes;  // bytes sent by the first N steps, N = 0..steps
};

// One step of an undo: an operation table row and its arguments.
struct UndoStep {
  std::string operation;
  RawArgs args;
};

// The rows whose layout change can be undone.
bool changesLayout(const QString& operation);

// What an entry's "before" asks to send to put the wall back, on the wall
// the session holds now; empty with `why` set when there is nothing to undo.
std::vector<UndoStep> undoSteps(const Session& session, const HistoryEntry& entry, QString* why);

// Switches that put a row's "before" sources back on the units that show
// something else now (what an undo sends after its recall, if any).
std::vector<UndoStep> restoreSources(const Session& session, const HistoryEntry& entry);

// A ticket for a request, made before it runs (what the touched units show
// now is its "before"): the same for every front end, wallctl on its own included.
HistoryTicket historyTicket(const Session& session, const OpCaller& caller, const std::string& operation,
                            const RawArgs& raw);
HistoryTicket historyTicket(const Session& session, const OpCaller& caller, const QString& operation,
                            const QJsonObject& args, const std::vector<int>& units = {});
// The row a ticket becomes with its answer and, when a script ran, its report.
HistoryEntry historyRow(HistoryTicket ticket, const OpResult& result, const ScriptReport* report);

// The result word of a row from an operation's answer and, when a script
// ran, its report (null: nothing was sent).
QString historyResult(const OpResult& result, const ScriptReport* report);

// The desktop as the history names it: its login level.
OpCaller desktopCaller(const Session& session);
// wallctl as the history names it, on its own or through the wall's owner
// (whose socket only its own user may open): the local user.
OpCaller wallctlCaller();

// A row as every front end shows it: {"id", "time" (ISO 8601, UTC), "timeMs",
// "frontEnd", "who", "operation", "args" (object), "result", "detail",
// "bytesSent", "durationMs", "undoable", "undoOf"}.
QJsonObject historyEntryJson(const HistoryEntry& entry);
// A time a caller gives: milliseconds since the epoch, ISO 8601 (local time
// unless it names its zone) or "YYYY-MM-DD HH:MM:SS" (local); nothing when
// it is none of them.
std::optional<qint64> historyTimeOf(const QString& text);

class OperationHistory : public QObject {
  Q_OBJECT
 public:
  OperationHistory(AppContext& app, QString databasePath, int retentionDays, QObject* parent = nullptr);
  ~OperationHistory() override;

  // The store, opened at first use.
  HistoryStore& store();

  // A request from `caller` for the row `operation` with its raw arguments
  // (checked here only to know the units it touches).
  HistoryTicket begin(const OpCaller& caller, const std::string& operation, const RawArgs& raw);
  // The same with arguments as the desktop has them, and the units it touches.
  HistoryTicket begin(const OpCaller& caller, const QString& operation, const QJsonObject& args,
                      const std::vector<int>& units = {});
  // The script the request sends (for the bytes that reached the line).
  static void setScript(HistoryTicket& ticket, const Script& script);
  // The row, once the request has its answer; `report` when a script ran.
  void finish(HistoryTicket ticket, const OpResult& result, const ScriptReport* report = nullptr);
  // The row once script `id` has run, its answer from its report alone (the
  // desktop's and the timer system's scripts).
  void track(ScriptId id, HistoryTicket ticket, const Script& script);
  // The desktop's request that is a script of its own (a camera move, a
  // remote key, a roaming window dragged): submitted on the runner and
  // recorded as `operation` with `args` once it has run. Its frames are
  // added to the arguments as "frames" when `args` has none.
  ScriptId submitRecorded(const OpCaller& caller, const QString& operation, QJsonObject args, const Script& script,
                          ScriptKind kind = ScriptKind::Command);

  // Undoes row `id` for `caller`: the row's "before" sent as operations, one
  // after another; `done` gets the answer (404 no such row, 409 nothing to
  // undo) once they have run. The undo is recorded as a row of its own.
  void undo(qint64 id, const OpCaller& caller, std::function<void(const OpResult&)> done);

 signals:
  // A row was written (on the caller's thread).
  void recorded(const wall::HistoryEntry& entry);
  // The history cannot be kept (said once).
  void unavailable(const QString& why);

 private:
  void scriptFinished(const ScriptReport& report);
  struct UndoRun;
  void undoNext(std::shared_ptr<UndoRun> run);

  AppContext& app_;
  QString path_;
  int retentionDays_;
  std::unique_ptr<HistoryStore> store_;
  QHash<ScriptId, HistoryTicket> tracked_;
  std::unique_ptr<OperationRunner> undoOps_;
};

}  // namespace wall
