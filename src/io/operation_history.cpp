/*
 * Turns operations into history rows and undoes them. A ticket is begun before an operation runs;
 * it holds the caller, the arguments as compact JSON and, for operations that change the layout, a
 * snapshot of the sources the wall showed. Finishing the ticket works out the result, duration,
 * bytes and detail, and queues the row on a HistoryStore that is made and opened on first use.
 * Scripts submitted through submitRecorded stay tracked by id until the runner's finished signal
 * closes their ticket. Undo reads a row back, plans a plan recall and a window close from its
 * snapshot, and runs them one at a time through an OperationRunner of its own. It then switches
 * back any units whose source still differs and records the undo as a row of its own.
 */
#include "io/operation_history.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <map>
#include <set>

#include "core/app/session.h"
#include "core/matrix/source_list.h"
#include "io/app_context.h"
#include "io/operation_runner.h"

namespace wall {

namespace {

// How long undo waits for queued rows to be committed before it looks its entry up.
constexpr int kFlushMs = 5000;

// Each argument kind maps to its JSON type, and a list of numbers becomes an array.
QJsonValue jsonOf(const RawArg& a) {
  switch (a.kind) {
    case RawArg::Kind::Word: return QString::fromStdString(a.word);
    case RawArg::Kind::Number: return a.number;
    case RawArg::Kind::Boolean: return a.boolean;
    case RawArg::Kind::Numbers: {
      QJsonArray list;
      for (double n : a.numbers) list.append(n);
      return list;
    }
  }
  return {};
}

// Inverse of jsonOf, used to turn a stored window's units back into an argument. Anything that is
// not a boolean, number or array becomes a word made from QJsonValue::toString.
RawArg rawOf(const QJsonValue& v) {
  if (v.isBool()) return RawArg::ofBoolean(v.toBool());
  if (v.isDouble()) return RawArg::ofNumber(v.toDouble());
  if (v.isArray()) {
    std::vector<double> n;
    for (const QJsonValue& e : v.toArray()) n.push_back(e.toDouble());
    return RawArg::ofNumbers(std::move(n));
  }
  return RawArg::ofWord(v.toString().toStdString());
}

QString compact(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// The units a request touches, as unit indices row × columns + column.
std::vector<int> unitsOf(const Selection& s, int columns) {
  // Example: rows 1 to 2 and columns 2 to 3 of a 10-column wall give 12, 13, 22, 23.
  std::vector<int> units;
  for (int r = s.top; r <= s.bottom; ++r) {
    for (int c = s.left; c <= s.right; ++c) units.push_back(r * columns + c);
  }
  return units;
}

// One switch per block of units that had one source.
std::vector<UndoStep> sourcesBack(const Session& session, const QJsonObject& before) {
  // `before` holds either a list of [row, column, source] triples or a whole-wall string. Only
  // units whose current source differs from it are collected, grouped by source code, and the map
  // yields the steps in ascending code order.
  const int rows = session.rows();
  const int columns = session.columns();
  // Passed to sourceIndexOf to turn a source code into a list index.
  const int product = session.values().boardSel;
  std::map<int, std::vector<std::pair<int, int>>> bySource;  // source code -> units to switch
  auto differs = [&](int r, int c, int source) {
    if (r < 0 || c < 0 || r >= rows || c >= columns) return;  // the wall has shrunk since
    if (session.units().source(r, c) == source) return;
    bySource[source].emplace_back(r, c);
  };
  for (const QJsonValue& u : before.value("units").toArray()) {
    const QJsonArray a = u.toArray();
    differs(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt());
  }
  // The whole wall: every unit's source, row by row, on a wall `cols` wide.
  const int wasColumns = before.value("cols").toInt();
  if (wasColumns > 0) {
    int i = 0;
    for (const QStringView word : QStringView(before.value("sources").toString()).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      // Positions follow the old width: i = 7 on a 3-column wall is row 2, column 1. Using the old
      // width keeps positions right on a wall that has grown since, and units that are now off the
      // wall are skipped.
      differs(i / wasColumns, i % wasColumns, word.toInt());
      ++i;
    }
  }
  std::vector<UndoStep> steps;
  for (const auto& [source, units] : bySource) {
    const auto found = sourceIndexOf(product, source);
    if (!found) continue;  // a code the list cannot select ("no source")
    const int index = *found;
    // The box starts inverted, so the first unit sets all four edges.
    int top = rows, left = columns, bottom = -1, right = -1;
    for (const auto& [r, c] : units) {
      top = std::min(top, r), left = std::min(left, c), bottom = std::max(bottom, r), right = std::max(right, c);
    }
    auto stepFor = [&](int t, int l, int b, int rr) {
      steps.push_back({"switch", {{"units", RawArg::ofWord(unitsText(Selection{t, l, b, rr}))},
                                  {"source", RawArg::ofNumber(index)}}});
    };
    // One block when the units fill it; else unit by unit.
    if (static_cast<std::size_t>((bottom - top + 1) * (right - left + 1)) == units.size()) {
      stepFor(top, left, bottom, right);
    } else {
      for (const auto& [r, c] : units) stepFor(r, c, r, c);
    }
  }
  return steps;
}

}  // namespace

// The API form of a row. The time is ISO text in UTC, and args are parsed back into an object.
// undoable needs both a snapshot and an operation that changes the layout, and undoOf is null when
// it is 0.
QJsonObject historyEntryJson(const HistoryEntry& e) {
  const QJsonObject args = QJsonDocument::fromJson(e.args.toUtf8()).object();
  QJsonObject o{{"id", e.id},
                {"time", QDateTime::fromMSecsSinceEpoch(e.timeMs, Qt::UTC).toString(Qt::ISODateWithMs)},
                {"timeMs", e.timeMs},
                {"frontEnd", e.frontEnd},
                {"who", e.who},
                {"operation", e.operation},
                {"args", args},
                {"result", e.result},
                {"detail", e.detail},
                {"bytesSent", e.bytesSent},
                {"durationMs", e.durationMs},
                {"undoable", !e.before.isEmpty() && changesLayout(e.operation)}};
  o.insert("undoOf", e.undoOf > 0 ? QJsonValue(e.undoOf) : QJsonValue(QJsonValue::Null));
  return o;
}

// Tries a whole number of milliseconds first, refusing a negative one, then ISO text with
// milliseconds, then the two plain date forms. Text that matches none gives an empty result.
std::optional<qint64> historyTimeOf(const QString& text) {
  const QString t = text.trimmed();
  bool number = false;
  const qint64 ms = t.toLongLong(&number);
  if (number) return ms >= 0 ? std::optional<qint64>(ms) : std::nullopt;
  QDateTime at = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!at.isValid()) at = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!at.isValid()) at = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd"));
  if (!at.isValid()) return std::nullopt;
  return at.toMSecsSinceEpoch();
}

std::vector<UndoStep> restoreSources(const Session& session, const HistoryEntry& entry) {
  return sourcesBack(session, QJsonDocument::fromJson(entry.before.toUtf8()).object());
}

OpCaller desktopCaller(const Session& session) {
  return OpCaller{QStringLiteral("desktop"), QStringLiteral("level %1").arg(session.access().level())};
}

OpCaller wallctlCaller() {
  // USER first, then LOGNAME. With neither set, the row names the local user.
  const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
  return OpCaller{QStringLiteral("wallctl"), user.isEmpty() ? QStringLiteral("local user") : user};
}

bool changesLayout(const QString& operation) {
  // Only these four operations take a layout snapshot and can be undone.
  static const QStringList rows = {"switch", "plan-recall", "pip-open", "history-undo"};
  return rows.contains(operation);
}

// Returns only the recall and window-close steps; the source switches are worked out later, in
// undoNext, once those steps have run. An empty result with `why` set is a refusal, while an empty
// result with `why` untouched means only sources need switching back.
std::vector<UndoStep> undoSteps(const Session& session, const HistoryEntry& entry, QString* why) {
  auto refuse = [why](const QString& text) {
    if (why) *why = text;
    return std::vector<UndoStep>{};
  };
  if (entry.before.isEmpty() || !changesLayout(entry.operation)) return refuse(QStringLiteral("this entry did not change the layout"));
  // Only rows that put something on the wall are undone; historyRow already clears the snapshot of
  // all other rows.
  if (entry.result != QLatin1String("sent") && entry.result != QLatin1String("partly sent")) {
    return refuse(QStringLiteral("this entry changed nothing on the wall"));
  }
  const QJsonObject before = QJsonDocument::fromJson(entry.before.toUtf8()).object();
  std::vector<UndoStep> steps;
  // The plan the wall showed, recalled again when it is saved and is not
  // the one on the wall now.
  const int plan = before.value("plan").toInt(0);
  // The snapshot stores the plan as onWall() + 1, so a stored 0 recalls nothing. A stored 3
  // recalls list index 2, if that plan is saved and is not already on the wall.
  if (plan >= 1 && session.plans().saved(plan - 1) && session.plans().onWall() != plan - 1) {
    steps.push_back({"plan-recall", {{"plan", RawArg::ofNumber(plan)}}});
  }
  // A window the entry opened is closed.
  if (before.contains("opened")) steps.push_back({"pip-close", {{"units", rawOf(before.value("opened"))}}});
  // Sources are compared with the wall as it is now. With nothing to recall, close or switch back,
  // the undo is refused.
  if (steps.empty() && sourcesBack(session, before).empty()) {
    return refuse(QStringLiteral("the wall already shows what it showed before this entry"));
  }
  return steps;
}

// With a report, a run that finished every step, dropped none and was not cancelled is sent.
// Otherwise a run that sent nothing is cancelled or dropped, and any other run is partly sent.
QString historyResult(const OpResult& result, const ScriptReport* report) {
  if (!report) {
    // Nothing was sent: refused, or a change that needs no wall command.
    return result.ok() ? QStringLiteral("done") : QStringLiteral("refused");
  }
  const bool whole = !report->cancelled && report->dropped == 0 && report->done == report->total;
  if (whole) return QStringLiteral("sent");
  if (report->sent == 0) return report->cancelled ? QStringLiteral("cancelled") : QStringLiteral("dropped");
  return QStringLiteral("partly sent");
}

OperationHistory::OperationHistory(AppContext& app, QString databasePath, int retentionDays, QObject* parent)
    : QObject(parent), app_(app), path_(std::move(databasePath)), retentionDays_(retentionDays) {
  // Every script the runner finishes is looked up in tracked_.
  connect(&app_.runner(), &ScriptRunner::finished, this, &OperationHistory::scriptFinished);
}

OperationHistory::~OperationHistory() = default;

// The store, its thread and its database are made for the first row or undo, not at construction.
HistoryStore& OperationHistory::store() {
  if (!store_) {
    store_ = std::make_unique<HistoryStore>(path_, retentionDays_);
    // The store's thread tells; the listeners hear it on this one.
    connect(store_.get(), &HistoryStore::recorded, this, &OperationHistory::recorded, Qt::QueuedConnection);
    connect(store_.get(), &HistoryStore::unavailable, this, &OperationHistory::unavailable, Qt::QueuedConnection);
    store_->open();
  }
  return *store_;
}

namespace {

QJsonObject layoutSnapshot(const Session& s, const QString& operation, const std::vector<int>& units) {
  QJsonObject before;
  if (!changesLayout(operation)) return before;
  const int columns = s.columns();
  // plan-recall and history-undo can change any unit, so they save the whole wall; switch and
  // pip-open save only the units they name.
  const bool wholeWall = operation != QLatin1String("switch") && operation != QLatin1String("pip-open");
  if (wholeWall) {
    // 900 units on the largest wall: one string, made quickly on the
    // thread that asks.
    std::string sources;
    // Reserves about three characters per unit; the string simply grows when codes are longer.
    sources.reserve(static_cast<std::size_t>(s.rows() * columns) * 3);
    for (int r = 0; r < s.rows(); ++r) {
      for (int c = 0; c < columns; ++c) {
        if (!sources.empty()) sources += ' ';
        sources += std::to_string(s.units().source(r, c));
      }
    }
    // Example: a 2×2 wall showing 3, 3, 5, 0 stores cols 2 and sources "3 3 5 0".
    before.insert("plan", s.plans().onWall() + 1);
    before.insert("cols", columns);
    before.insert("sources", QString::fromStdString(sources));
    return before;
  }
  QJsonArray list;
  if (columns > 0) {
    // Each unit index is split back into a row and a column: index 23 on a 10-wide wall gives [2,
    // 3, source].
    for (int u : units) list.append(QJsonArray{u / columns, u % columns, s.units().source(u / columns, u % columns)});
  }
  before.insert("units", list);
  return before;
}

}  // namespace

// Units are known only for switch and pip-open, and are taken from the checked arguments.
// Arguments that fail the check leave the list empty.
HistoryTicket historyTicket(const Session& session, const OpCaller& caller, const std::string& operation,
                            const RawArgs& raw) {
  QJsonObject args;
  for (const auto& [name, value] : raw) args.insert(QString::fromStdString(name), jsonOf(value));
  std::vector<int> units;
  const QString op = QString::fromStdString(operation);
  if (op == QLatin1String("switch") || op == QLatin1String("pip-open")) {
    if (const OperationSpec* spec = findOperation(operation)) {
      try {
        const OpArgs checked = checkArgs(spec->args, raw, session);
        if (checked.has("units")) units = unitsOf(checked.units("units"), session.columns());
      } catch (const ArgError&) {
        // Refused: nothing to put back.
      }
    }
  }
  HistoryTicket t = historyTicket(session, caller, op, args, units);
  // A pip-open also keeps the units it asked for under opened, so undoSteps can close that window
  // with pip-close.
  if (op == QLatin1String("pip-open") && raw.count("units") && !t.entry.before.isEmpty()) {
    QJsonObject before = QJsonDocument::fromJson(t.entry.before.toUtf8()).object();
    before.insert("opened", jsonOf(raw.at("units")));
    t.entry.before = compact(before);
  }
  return t;
}

HistoryTicket historyTicket(const Session& session, const OpCaller& caller, const QString& operation,
                            const QJsonObject& args, const std::vector<int>& units) {
  HistoryTicket t;
  t.active = true;
  // The clock starts here, so the duration runs from the ticket's start until historyRow.
  t.clock.start();
  t.entry.timeMs = QDateTime::currentMSecsSinceEpoch();
  t.entry.frontEnd = caller.frontEnd;
  t.entry.who = caller.who;
  t.entry.operation = operation;
  t.entry.args = compact(args);
  const QJsonObject before = layoutSnapshot(session, operation, units);
  // An operation that changes no layout gets no snapshot and so can never be undone.
  if (!before.isEmpty()) t.entry.before = compact(before);
  return t;
}

// stepBytes[k] is the number of bytes in the send steps among the first k steps. Example: a send
// of 10, a step that is not a send, then a send of 6 give 0, 10, 10, 16.
void OperationHistory::setScript(HistoryTicket& ticket, const Script& script) {
  ticket.stepBytes.assign(1, 0);
  qint64 total = 0;
  for (const auto& step : script.steps()) {
    if (const auto* send = std::get_if<SendStep>(&step)) total += static_cast<qint64>(send->bytes.size());
    ticket.stepBytes.push_back(total);
  }
}

HistoryTicket OperationHistory::begin(const OpCaller& caller, const std::string& operation, const RawArgs& raw) {
  return historyTicket(app_.session(), caller, operation, raw);
}

HistoryTicket OperationHistory::begin(const OpCaller& caller, const QString& operation, const QJsonObject& args,
                                      const std::vector<int>& units) {
  return historyTicket(app_.session(), caller, operation, args, units);
}

void OperationHistory::finish(HistoryTicket ticket, const OpResult& result, const ScriptReport* report) {
  // A ticket whose active flag is off records nothing.
  if (!ticket.active) return;
  store().record(historyRow(std::move(ticket), result, report));
}

HistoryEntry historyRow(HistoryTicket ticket, const OpResult& result, const ScriptReport* report) {
  HistoryEntry& e = ticket.entry;
  e.durationMs = ticket.clock.elapsed();
  e.result = historyResult(result, report);
  if (report && !ticket.stepBytes.empty()) {
    // done is clamped to the last index, then the dropped bytes are taken off and the result is
    // floored at 0. With the table 0, 10, 10, 16, done 2 and 4 dropped bytes give 6.
    const std::size_t done = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, report->done)), ticket.stepBytes.size() - 1);
    e.bytesSent = std::max<qint64>(0, ticket.stepBytes[done] - static_cast<qint64>(report->droppedBytes));
  }
  QStringList detail;
  if (!result.ok() && !result.error.empty()) detail << QString::fromStdString(result.error);
  // These three results come only from a report, so report is not null here.
  if (e.result == QLatin1String("partly sent") || e.result == QLatin1String("cancelled") ||
      e.result == QLatin1String("dropped")) {
    detail << QStringLiteral("%1 of %2 steps, %3 dropped").arg(report->done).arg(report->total).arg(report->dropped);
  }
  // What the operation says it applied (the units a switch reached ...).
  for (const auto& [name, value] : result.fields) {
    if (name == "applied" || name == "units") {
      if (const auto* b = std::get_if<bool>(&value)) detail << QStringLiteral("%1 %2").arg(QString::fromStdString(name), *b ? "yes" : "no");
    }
  }
  e.detail = detail.join(QStringLiteral("; "));
  // What was not sent changed nothing: there is nothing to undo.
  if (e.result != QLatin1String("sent") && e.result != QLatin1String("partly sent")) e.before.clear();
  return e;
}

// The ticket waits in tracked_ under the script's id until scriptFinished closes it.
void OperationHistory::track(ScriptId id, HistoryTicket ticket, const Script& script) {
  if (!ticket.active) return;
  setScript(ticket, script);
  tracked_.insert(id, std::move(ticket));
}

ScriptId OperationHistory::submitRecorded(const OpCaller& caller, const QString& operation, QJsonObject args,
                                          const Script& script, ScriptKind kind) {
  // Unless the caller supplied frames, each send step's bytes are recorded as one hex string.
  if (!args.contains(QStringLiteral("frames"))) {
    QJsonArray frames;
    for (const Step& step : script.steps()) {
      if (const auto* send = std::get_if<SendStep>(&step)) frames.append(QString::fromStdString(hexText(send->bytes)));
    }
    args.insert(QStringLiteral("frames"), frames);
  }
  HistoryTicket ticket = begin(caller, operation, args);
  const ScriptId id = app_.runner().submit(script, kind);
  track(id, std::move(ticket), script);
  return id;
}

// Scripts that were never tracked are ignored. A partial run gets 409 when it was cancelled and
// 503 otherwise; a whole run gets an ok result.
void OperationHistory::scriptFinished(const ScriptReport& report) {
  auto it = tracked_.find(report.id);
  if (it == tracked_.end()) return;
  HistoryTicket ticket = std::move(it.value());
  tracked_.erase(it);
  const bool whole = !report.cancelled && report.dropped == 0 && report.done == report.total;
  OpResult r;
  if (!whole) {
    r.status = report.cancelled ? 409 : 503;
    r.error = report.cancelled ? "cancelled" : "not sent: the port is not open";
  }
  finish(std::move(ticket), r, &report);
}

// --- undo

struct OperationHistory::UndoRun {
  HistoryTicket ticket;
  HistoryEntry undone;
  std::vector<UndoStep> steps;
  bool restored = false;  // the sources' pass is planned
  // Steps finished so far, including a step that failed.
  int ran = 0;
  int sentWhole = 0;
  // Bytes of the steps that went out.
  qint64 bytes = 0;
  // Told the outcome once, when the undo ends.
  std::function<void(const OpResult&)> done;
};

// Every path ends in finish and done, so each undo request, refused or not, becomes its own
// history-undo row with undoOf set.
void OperationHistory::undo(qint64 id, const OpCaller& caller, std::function<void(const OpResult&)> done) {
  // The entry may have been recorded a moment ago: what is queued is written first.
  store().flush(kFlushMs);
  const std::optional<HistoryEntry> entry = store().entry(id);
  const QJsonObject args{{"entry", id}};
  HistoryTicket ticket = begin(caller, QStringLiteral("history-undo"), args, {});
  ticket.entry.undoOf = id;
  if (!entry) {
    const OpResult r{404, "no history entry " + std::to_string(id), {}};
    finish(std::move(ticket), r);
    done(r);
    return;
  }
  QString why;
  std::vector<UndoStep> steps = undoSteps(app_.session(), *entry, &why);
  if (steps.empty() && !why.isEmpty()) {
    const OpResult r{409, why.toStdString(), {}};
    finish(std::move(ticket), r);
    done(r);
    return;
  }
  if (!undoOps_) undoOps_ = std::make_unique<OperationRunner>(app_);
  // Shared, so each step's completion callback keeps the run alive across the asynchronous steps.
  auto run = std::make_shared<UndoRun>();
  run->ticket = std::move(ticket);
  run->undone = *entry;
  run->steps = std::move(steps);
  run->done = std::move(done);
  undoNext(run);
}

void OperationHistory::undoNext(std::shared_ptr<UndoRun> run) {
  // The first time the planned steps run out, the source switches are worked out against the wall
  // as it is now, after any recall and close, and appended. If none are needed, the next check
  // finishes the undo.
  if (run->ran == static_cast<int>(run->steps.size()) && !run->restored) {
    // After a recall, the units that still differ are switched back.
    run->restored = true;
    for (UndoStep& s : restoreSources(app_.session(), run->undone)) run->steps.push_back(std::move(s));
  }
  if (run->ran == static_cast<int>(run->steps.size())) {
    OpResult r;
    r.with("undone", static_cast<long long>(run->undone.id)).with("operations", static_cast<long long>(run->ran));
    ScriptReport whole;
    // A successful undo counts as one whole step, and stepBytes {0, bytes} makes the row's
    // bytesSent the sum of what went out.
    whole.total = whole.done = whole.sent = 1;
    HistoryTicket t = std::move(run->ticket);
    t.stepBytes = {0, run->bytes};
    finish(std::move(t), r, &whole);
    run->done(r);
    return;
  }
  const UndoStep& step = run->steps[static_cast<std::size_t>(run->ran)];
  const OperationSpec* op = findOperation(step.operation);
  // Each step is planned against the session at the moment it runs, so it sees what the earlier
  // steps changed.
  WorkPlan work = planOperation(*op, app_.session(), step.args);
  qint64 bytes = 0;
  for (const auto& s : work.script.steps()) {
    if (const auto* send = std::get_if<SendStep>(&s)) bytes += static_cast<qint64>(send->bytes.size());
  }
  work.stopsTour = op->stopsTour;
  undoOps_->run(std::move(work), [this, run, bytes](const OpResult& r) {
    ++run->ran;
    if (r.ok()) {
      run->bytes += bytes;
      undoNext(run);
      return;
    }
    // A step that did not go out ends the undo: what went before it stays.
    OpResult answer = r;
    answer.with("undone", static_cast<long long>(run->undone.id)).with("operations", static_cast<long long>(run->ran - 1));
    ScriptReport part;
    part.total = static_cast<int>(run->steps.size());
    // Example: in three steps where the third fails, ran is 3, so done and sent are 2 and the row
    // reads partly sent, 2 of 3 steps, 1 dropped. If the first step fails, sent is 0 and the row
    // reads dropped.
    part.done = run->ran - 1;
    part.sent = run->ran - 1;
    part.dropped = 1;
    HistoryTicket t = std::move(run->ticket);
    // Every entry but the first holds the bytes sent so far, so any done above 0 reads that total.
    t.stepBytes.assign(static_cast<std::size_t>(part.total) + 1, run->bytes);
    t.stepBytes[0] = 0;
    finish(std::move(t), answer, &part);
    run->done(answer);
  });
}

}  // namespace wall
