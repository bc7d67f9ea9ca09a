// wallctl's verbs for the operator's actions (power, switch, plan-recall,
// timer-add ...): one verb per row of the operation table, its words read by
// the same parser as the line protocol's, so a request means the same
// thing in every front end. `wallctl op NAME ...` reaches every row,
// including the ones whose name an older verb already has (read, script).
//
// While another program owns the wall (its lock beside the settings file),
// the request is carried out by that program, over its local socket: the
// change takes effect there at once and nothing is written behind its back.
// Otherwise wallctl opens the ports itself, sends, and applies what went out.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <iostream>
#include <set>

#include "cli/cli_context.h"
#include "cli/cli_registry.h"
#include "cli/operation_verbs.h"
#include "cli/script_sender.h"
#include "cli/usage_error.h"
#include "core/app/operation_table.h"
#include "core/app/session.h"
#include "io/history_store.h"
#include "io/operation_history.h"
#include "io/operation_runner.h"
#include "io/port_owner_lock.h"

namespace wall::cli {
namespace {

// The longest a request carried out by the owner may take: a whole-wall
// plan recall on four matrices runs for minutes.
constexpr int kOwnerAnswerMs = 15 * 60 * 1000;

// The history of a wall no program holds: wallctl writes its own rows.
class OwnHistory {
 public:
  explicit OwnHistory(CliContext& ctx) : app_(ensureCoreApplication()), store_(HistoryStore::pathBeside(QString::fromStdString(ctx.settingsPath()))) {}
  void record(HistoryTicket ticket, const OpResult& r, const ScriptReport* report) {
    store().record(historyRow(std::move(ticket), r, report));
    store_.flush(kFlushMs);
  }
  HistoryStore& store() {
    if (!opened_) {
      store_.open();
      store_.waitOpen(kFlushMs);
      opened_ = true;
    }
    return store_;
  }

 private:
  static constexpr int kFlushMs = 10000;
  std::unique_ptr<QCoreApplication> app_;  // Qt SQL's driver is a plugin
  HistoryStore store_;
  bool opened_ = false;
};

// What a request is about besides its delivery counts: the read value, the
// timer slot ...
void printFields(const std::vector<std::pair<std::string, std::string>>& fields) {
  static const std::set<std::string> counts = {"steps", "done", "sent", "dropped", "cancelled"};
  for (const auto& [name, value] : fields) {
    if (!counts.count(name)) std::cout << name << " " << value << "\n";
  }
}

int finish(const std::string& op, int status, const std::string& error,
           const std::vector<std::pair<std::string, std::string>>& fields) {
  if (status >= 300) {
    std::cerr << "wallctl: " << op << ": " << error << "\n";
    return 2;
  }
  printFields(fields);
  return 0;
}

int viaOwner(const std::string& settingsPath, const std::string& owner, const OperationSpec& op,
             const std::vector<std::string>& words) {
  const QJsonObject answer = askOwner(settingsPath, owner, operationRequest(op, words));
  const QJsonObject body = answer["body"].toObject();
  std::vector<std::pair<std::string, std::string>> fields;
  for (auto it = body.begin(); it != body.end(); ++it) {
    if (it.key() == "error") continue;
    const QJsonValue v = it.value();
    if (v.isObject() || v.isArray()) continue;  // the views a reply carries
    fields.emplace_back(it.key().toStdString(), v.isBool()     ? (v.toBool() ? "true" : "false")
                                                 : v.isDouble() ? std::to_string(v.toInteger())
                                                                : v.toString().toStdString());
  }
  return finish(op.name, answer["status"].toInt(), body["error"].toString().toStdString(), fields);
}


int undoResult(int status, const std::string& error, long long operations) {
  if (status >= 300) {
    std::cerr << "wallctl: history undo: " << error << "\n";
    return 2;
  }
  std::cout << "undone with " << operations << " operation(s)\n";
  return 0;
}

// One step of an undo on wallctl's own ports: false, with the answer, when
// it did not go out in full.
bool runUndoStep(CliContext& ctx, const UndoStep& step, OpResult& answer, qint64& bytes) {
  const OperationSpec* op = findOperation(step.operation);
  Session& session = ctx.session();
  WorkPlan work = planOperation(*op, session, step.args);
  if (work.refusal) {
    answer = *work.refusal;
    return false;
  }
  Delivery delivered;
  if (!work.script.empty()) {
    try {
      delivered = deliveryOf(runScript(ctx, work.script, {}));
    } catch (const CommandFailure& e) {
      answer = OpResult{503, e.what(), {}};
      return false;
    }
    for (const auto& s : work.script.steps()) {
      if (const auto* send = std::get_if<SendStep>(&s)) bytes += static_cast<qint64>(send->bytes.size());
    }
  }
  answer = work.commit ? work.commit(session, delivered) : deliveryRefusal(delivered).value_or(OpResult{});
  return answer.ok();
}

int undoOnOwnWall(CliContext& ctx, qint64 id) {
  OwnHistory history(ctx);
  if (!history.store().available()) throw CommandFailure("the history cannot be read; nothing was changed", 2);
  Session& session = ctx.session();
  HistoryTicket ticket = historyTicket(session, wallctlCaller(), QStringLiteral("history-undo"), QJsonObject{{"entry", id}});
  ticket.entry.undoOf = id;
  const std::optional<HistoryEntry> entry = history.store().entry(id);
  QString why;
  std::vector<UndoStep> steps;
  if (entry) steps = undoSteps(session, *entry, &why);
  if (!entry || (steps.empty() && !why.isEmpty())) {
    const OpResult refusal{entry ? 409 : 404, entry ? why.toStdString() : "no history entry " + std::to_string(id), {}};
    history.record(std::move(ticket), refusal, nullptr);
    return undoResult(refusal.status, refusal.error, 0);
  }
  qint64 bytes = 0;
  long long ran = 0;
  OpResult answer;
  bool restored = false;
  for (std::size_t i = 0; i <= steps.size(); ++i) {
    if (i == steps.size()) {
      if (restored) break;
      // After a recall, the units that still differ are switched back.
      restored = true;
      for (UndoStep& s : restoreSources(session, *entry)) steps.push_back(std::move(s));
      if (i == steps.size()) break;
    }
    if (!runUndoStep(ctx, steps[i], answer, bytes)) {
      ScriptReport part;
      part.total = static_cast<int>(steps.size());
      part.done = part.sent = static_cast<int>(ran);
      part.dropped = 1;
      ticket.stepBytes.assign(steps.size() + 1, bytes);
      ticket.stepBytes[0] = 0;
      history.record(std::move(ticket), answer, &part);
      return undoResult(answer.status, answer.error, ran);
    }
    ++ran;
  }
  ScriptReport whole;
  whole.total = whole.done = whole.sent = 1;
  ticket.stepBytes = {0, bytes};
  OpResult done;
  done.with("undone", static_cast<long long>(id)).with("operations", ran);
  history.record(std::move(ticket), done, &whole);
  return undoResult(200, {}, ran);
}

int onOwnWall(CliContext& ctx, const OperationSpec& op, const std::vector<std::string>& words) {
  RawArgs raw;
  try {
    raw = parseWords(op.args, words);
  } catch (const ArgError& e) {
    throw UsageError(op.name + ": " + e.message + " (usage: " + usageOf(op) + ")");
  }
  Session& session = ctx.session();
  // The request is the history's, refused or not.
  OwnHistory history(ctx);
  HistoryTicket ticket = historyTicket(session, wallctlCaller(), op.name, raw);
  WorkPlan work = planOperation(op, session, raw);
  OperationHistory::setScript(ticket, work.script);
  if (work.refusal) {
    history.record(std::move(ticket), *work.refusal, nullptr);
    return finish(op.name, work.refusal->status, work.refusal->error, {});
  }
  // The undo of a history entry: its own operations, recorded as one row.
  if (work.undoEntry) return undoOnOwnWall(ctx, *work.undoEntry);
  if (work.tour) {
    // A tour runs in the program that holds the wall, and none does.
    const OpResult none{409, "no program runs this wall: tours run in wallcontrol or wallctl serve", {}};
    history.record(std::move(ticket), none, nullptr);
    return finish(op.name, none.status, none.error, {});
  }
  if (work.alarm) {
    // Raised alarms live in the program that holds the wall, and none does.
    return finish(op.name, 409, "no program runs this wall: alarms are raised in wallcontrol or wallctl serve", {});
  }
  for (const std::string& line : work.log) std::cerr << "wallctl: " << line << "\n";
  Delivery delivered;
  std::optional<ScriptReport> report;
  if (!work.script.empty()) {
    try {
      report = runScript(ctx, work.script, {});
      delivered = deliveryOf(*report);
    } catch (const CommandFailure& e) {
      // Not all of it reached the line: nothing is applied.
      ScriptReport lost;
      lost.total = static_cast<int>(work.script.size());
      lost.dropped = 1;
      history.record(std::move(ticket), OpResult{503, e.what(), {}}, &lost);
      throw CommandFailure(std::string(e.what()) + "; nothing was changed", 2);
    }
  }
  const OpResult r = work.commit ? work.commit(session, delivered) : deliveryRefusal(delivered).value_or(OpResult{});
  history.record(std::move(ticket), r, report ? &*report : nullptr);
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& [name, value] : r.fields) fields.emplace_back(name, fieldText(value));
  return finish(op.name, r.status, r.error, fields);
}

}  // namespace

std::string fieldText(const ResultValue& v) {
  if (const auto* n = std::get_if<long long>(&v)) return std::to_string(*n);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const auto* t = std::get_if<std::string>(&v)) return *t;
  std::string all;
  for (const auto& e : std::get<std::vector<std::optional<std::string>>>(v)) all += (all.empty() ? "" : "; ") + e.value_or("-");
  return all;
}

QJsonObject operationRequest(const OperationSpec& op, const std::vector<std::string>& words) {
  QJsonArray list;
  for (const std::string& w : words) list.append(QString::fromStdString(w));
  return QJsonObject{{"op", QString::fromStdString(op.name)}, {"words", list}};
}

QJsonObject askOwner(const std::string& settingsPath, const std::string& owner, const QJsonObject& request) {
  const auto app = ensureCoreApplication();
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(PortOwnerLock::socketPathFor(settingsPath)));
  if (!socket.waitForConnected(5000)) {
    throw CommandFailure(owner + " owns the wall but does not take requests (" + socket.errorString().toStdString() +
                             "); nothing was sent or changed",
                         2);
  }
  socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + "\n");
  socket.flush();
  QByteArray reply;
  while (!reply.contains('\n')) {
    if (!socket.waitForReadyRead(kOwnerAnswerMs)) break;
    reply += socket.readAll();
  }
  const QJsonObject answer = QJsonDocument::fromJson(reply).object();
  if (!answer.contains("status")) throw CommandFailure(owner + " did not answer the request", 2);
  return answer;
}

int runUndo(CliContext& ctx, qint64 id) {
  return runOperation(ctx, *findOperation("history-undo"), {std::to_string(id)});
}

int onTheWall(CliContext& ctx, const std::string& what, const std::function<int(const std::string& owner)>& viaOwner,
              const std::function<int()>& onOwnWall) {
  const std::string path = ctx.settingsPath();
  if (const auto owner = PortOwnerLock::ownerOf(path)) return viaOwner(*owner);
  PortOwnerLock lock;
  if (const auto refusal = lock.acquire(path, what)) {
    if (const auto owner = PortOwnerLock::ownerOf(path)) return viaOwner(*owner);
    throw CommandFailure(*refusal, 2);
  }
  ctx.holdsTheLock = true;
  return onOwnWall();
}

int runOperation(CliContext& ctx, const OperationSpec& op, const std::vector<std::string>& words) {
  const std::string path = ctx.settingsPath();
  return onTheWall(
      ctx, "wallctl " + op.name, [&](const std::string& owner) { return viaOwner(path, owner, op, words); },
      [&] { return onOwnWall(ctx, op, words); });
}

std::optional<QJsonObject> ownerView(CliContext& ctx, const std::string& view) {
  const std::string path = ctx.settings().path();
  const auto owner = PortOwnerLock::ownerOf(path);
  if (!owner) return std::nullopt;
  const QJsonObject answer = askOwner(path, *owner, QJsonObject{{"get", QString::fromStdString(view)}});
  if (answer["status"].toInt() != 200) throw CommandFailure(*owner + " did not answer the request", 2);
  return answer["body"].toObject();
}

namespace {

std::string rowsHelp() {
  std::string h = "Operations (UNITS: all, ROW,COL or TOP,LEFT,BOTTOM,RIGHT, from 1):\n";
  for (const OperationSpec& op : operationTable()) {
    if (!(op.frontEnds & kWallctl)) continue;
    h += "  " + usageOf(op) + "\n      " + op.summary + "\n";
  }
  return h;
}

void install(Verb tool, CliContext& ctx, int& status) {
  Verb generic = tool.subcommand("op", "Carry out an operator's action (any row of the operation table)");
  generic.takeTheRest();
  generic.footer([] { return rowsHelp(); });
  generic.run([generic, &ctx, &status] {
    std::vector<std::string> words = generic.remaining();
    if (words.empty()) throw UsageError("op: name an operation (wallctl op --help lists them)");
    const OperationSpec* op = findOperation(words.front());
    if (!op || !(op->frontEnds & kWallctl)) throw UsageError("op: no operation \"" + words.front() + "\"");
    words.erase(words.begin());
    status = runOperation(ctx, *op, words);
  });
  // Older verbs keep their names: their rows are reached through `op`.
  static const std::set<std::string> taken = {"read", "script"};
  for (const OperationSpec& row : operationTable()) {
    if (!(row.frontEnds & kWallctl) || taken.count(row.name)) continue;
    Verb verb = tool.subcommand(row.name, row.summary);
    verb.takeTheRest();
    verb.footer("usage: wallctl " + usageOf(row));
    const OperationSpec* op = &row;
    verb.run([verb, op, &ctx, &status] { status = runOperation(ctx, *op, verb.remaining()); });
  }
}

const CommandRegistrar registrar({"op", 12, install});

}  // namespace
}  // namespace wall::cli
