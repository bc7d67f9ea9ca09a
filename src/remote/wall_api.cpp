/*
 * Turns HTTP API requests into reads of the session or runs of the operation table. handle splits
 * off the query, parses the body into a JSON object and strips the /api/v1 prefix. dispatch then
 * tries, in order, the history route, the read-only views, a take and the table's routes, and
 * answers 405 or 404 when none matches. Each answer goes through the ApiDone callback, and an
 * ApiError thrown while handle runs becomes an error reply. The wall view is cached, and a session
 * listener drops the cache on any change.
 */
#include "remote/wall_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QUrlQuery>
#include <algorithm>

#include "core/app/input_switch_operation.h"
#include "core/app/plan_operations.h"
#include "core/app/pop_window_operations.h"
#include "core/app/schedule_operations.h"
#include "core/app/session.h"
#include "core/app/source_names.h"
#include "core/link/command_names.h"
#include "core/link/read_reply.h"
#include "core/link/wall_frames.h"
#include "core/matrix/input_control_model.h"
#include "core/matrix/input_switch.h"
#include "core/matrix/kestrel_av_channel.h"
#include "core/matrix/matrix_input_lists.h"
#include "core/matrix/matrix_kind.h"
#include "core/matrix/matrix_store.h"
#include "core/matrix/source_list.h"
#include "core/settings/port_settings.h"
#include "core/settings/settings_file.h"
#include "core/tools/access_gates.h"
#include "io/app_context.h"
#include "io/port_bank.h"
#include "io/wall_service.h"
#include "io/operation_runner.h"
#include "io/take_runner.h"
#include "remote/line_words.h"
#include "remote/json_args.h"

namespace wall::remote {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// Closed, and any value outside the three listed, fall through to "closed".
QString portStateName(PortState s) {
  switch (s) {
    case PortState::Open: return QStringLiteral("open");
    case PortState::Failed: return QStringLiteral("failed");
    case PortState::Closed: break;
  }
  return QStringLiteral("closed");
}

// A JSON body as the operation table's raw arguments; a member of a type no
// argument takes is refused here, its range and meaning by the table.
RawArgs rawArgsOf(const QJsonObject& body) {
  RawArgs raw;
  for (auto it = body.begin(); it != body.end(); ++it) {
    const std::string key = it.key().toStdString();
    const QJsonValue v = it.value();
    if (v.isString()) {
      raw[key] = RawArg::ofWord(v.toString().toStdString());
    } else if (v.isDouble()) {
      raw[key] = RawArg::ofNumber(v.toDouble());
    } else if (v.isBool()) {
      raw[key] = RawArg::ofBoolean(v.toBool());
    } else if (v.isArray()) {
      std::vector<double> numbers;
      for (const QJsonValue& e : v.toArray()) {
        if (!e.isDouble()) throw ApiError{400, QStringLiteral("\"%1\" must hold numbers only").arg(it.key())};
        numbers.push_back(e.toDouble());
      }
      raw[key] = RawArg::ofNumbers(std::move(numbers));
    } else {
      throw ApiError{400, QStringLiteral("\"%1\" has a type no argument takes").arg(it.key())};
    }
  }
  return raw;
}

// A number, boolean or string maps directly; anything else is read as the list of optional
// strings, whose empty entries become JSON null: {"a", nullopt} gives ["a", null].
QJsonValue jsonOf(const ResultValue& v) {
  if (const auto* n = std::get_if<long long>(&v)) return QJsonValue(static_cast<qint64>(*n));
  if (const auto* b = std::get_if<bool>(&v)) return QJsonValue(*b);
  if (const auto* t = std::get_if<std::string>(&v)) return QJsonValue(text(*t));
  QJsonArray list;
  for (const auto& e : std::get<std::vector<std::optional<std::string>>>(v)) {
    list.append(e ? QJsonValue(text(*e)) : QJsonValue(QJsonValue::Null));
  }
  return list;
}

}  // namespace

// The report's total is published as "steps"; the other counts keep their names.
QJsonObject reportJson(const ScriptReport& report) {
  return QJsonObject{{"steps", report.total},
                     {"done", report.done},
                     {"sent", report.sent},
                     {"dropped", report.dropped},
                     {"cancelled", report.cancelled}};
}

WallApi::WallApi(AppContext& app, QObject* parent)
    : QObject(parent), app_(app), session_(app.session()), operations_(std::make_unique<OperationRunner>(app)) {
  // The app runner's script progress is re-emitted as scriptProgress, with the same id and counts.
  connect(&app.runner(), &ScriptRunner::progress, this,
          [this](ScriptId id, int done, int total) { emit scriptProgress(id, done, total); });
  // Any session change drops the cached wall JSON and bumps generation_, so the next wallJson()
  // rebuilds from the changed session.
  listener_ = session_.listen([this](Changes) {
    wallCache_.reset();
    ++generation_;
  });
}

// The desktop program replaces the service when its settings change: the
// session outlives this.
WallApi::~WallApi() { session_.unlisten(listener_); }

void WallApi::handle(const QString& method, const QString& fullPath, const QByteArray& body, Role role, ApiDone done,
                     const OpCaller& caller) {
  // The path is split at the first '?': "/api/v1/history?limit=5" gives the path "/api/v1/history"
  // and the query "limit=5".
  const qsizetype mark = fullPath.indexOf(QLatin1Char('?'));
  const QString path = mark < 0 ? fullPath : fullPath.left(mark);
  const QString query = mark < 0 ? QString() : fullPath.mid(mark + 1);
  try {
    QJsonObject object;
    // A body of only whitespace counts as none. The body is parsed before the path is checked, so
    // bad JSON answers 400 even on an unknown path.
    if (!body.trimmed().isEmpty()) {
      QJsonParseError error{};
      const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
      if (error.error != QJsonParseError::NoError) {
        throw ApiError{400, QStringLiteral("bad JSON at offset %1: %2").arg(error.offset).arg(error.errorString())};
      }
      if (!doc.isObject()) throw ApiError{400, QStringLiteral("the body must be a JSON object")};
      object = doc.object();
    }
    if (!path.startsWith(QLatin1String("/api/v1/"))) throw ApiError{404, QStringLiteral("no such resource")};
    // mid(8) drops "/api/v1/", so "/api/v1/plans/3" gives ["plans", "3"]. KeepEmptyParts turns a
    // trailing slash into an empty last part, so "/api/v1/plans/" has two parts and matches no
    // view.
    const QStringList parts = path.mid(8).split(QLatin1Char('/'), Qt::KeepEmptyParts);
    // mid(7) keeps the leading slash, so the route lookup in dispatch gets "/plans/3".
    dispatch(method, path.mid(7), parts, object, role, done, query, caller);
  } catch (const ApiError& e) {
    // The reply carries the error's status and a body of {"error": message}.
    done(ApiReply{e.status, QJsonObject{{"error", e.message}}});
  }
}

void WallApi::dispatch(const QString& method, const QString& path, const QStringList& parts,
                       const QJsonObject& body, Role role, ApiDone& done, const QString& query, const OpCaller& caller) {
  const int n = static_cast<int>(parts.size());
  // History goes first. It claims only non-POST requests under history, so a POST there is left to
  // the table's routes.
  if (historyRoute(method, parts, body, done, query, caller)) return;
  // The views: what the wall shows, read without changing anything.
  static const QStringList views = {"wall", "sources", "ports", "plans", "windows", "timers", "tours", "alarms"};
  // A view answers only GET with exactly one path part. Other methods on a view fall through and
  // end in the 405 at the bottom.
  if (n == 1 && views.contains(parts[0]) && method == QLatin1String("GET")) {
    if (!body.isEmpty()) throw ApiError{400, QStringLiteral("this request takes no members")};
    const QString& v = parts[0];
    // The chain names every view but timers, so whatever is left is "timers".
    const QJsonObject o = v == QLatin1String("wall")      ? wallJson()
                          : v == QLatin1String("sources") ? sourcesJson()
                          : v == QLatin1String("ports")   ? portsJson()
                          : v == QLatin1String("plans")   ? plansJson()
                          : v == QLatin1String("windows") ? windowsJson()
                          : v == QLatin1String("tours")   ? toursJson()
                          : v == QLatin1String("alarms")  ? alarmsJson()
                                                          : timersJson();
    done(ApiReply{200, o});
    return;
  }
  // A take is POST only; any other method gets 405 before the body is looked at.
  if (n == 1 && parts[0] == QLatin1String("take")) {
    if (method != QLatin1String("POST")) throw ApiError{405, QStringLiteral("use POST for this resource")};
    take(body, role, done, caller);
    return;
  }
  // The operations: one row of the operation table each.
  RawArgs raw = rawArgsOf(body);
  for (const auto& [name, value] : raw) {
    (void)value;
    if (name == "plan" || name == "slot") {
      // Path arguments are the path's: a body may not name them again.
      RawArgs probe;
      // This lookup fills its own probe only to learn whether the route itself supplies this name;
      // if it does, the body member is refused as unknown.
      if (findOperationByRoute(method.toStdString(), path.toStdString(), probe) && probe.count(name)) {
        throw ApiError{400, QStringLiteral("unknown member \"%1\"").arg(QString::fromStdString(name))};
      }
    }
  }
  RawArgs fromPath;
  // On a match, fromPath holds the arguments taken from the path.
  if (const OperationSpec* op = findOperationByRoute(method.toStdString(), path.toStdString(), fromPath)) {
    // A plan or slot the path names that cannot exist is no resource: 404,
    // as for any other path the API does not know.
    std::vector<ArgSpec> pathSpecs;
    // Only the arguments the path supplied are checked at this point, against the session, so a
    // path naming a plan or slot that cannot exist answers 404 and not 400.
    for (const ArgSpec& a : op->args) {
      if (fromPath.count(a.name)) pathSpecs.push_back(a);
    }
    try {
      checkArgs(pathSpecs, fromPath, session_);
    } catch (const ArgError& e) {
      throw ApiError{404, QString::fromStdString(e.message)};
    }
    // Path values are laid over the body's arguments under the same names.
    for (auto& [k, v] : fromPath) raw[k] = v;
    // done is moved into perform, which answers when the operation finishes, possibly later.
    perform(*op, raw, role, std::move(done), caller);
    return;
  }
  // The right resource with the wrong method.
  for (const char* m : {"GET", "POST", "DELETE", "PUT"}) {
    RawArgs probe;
    if (m != method && findOperationByRoute(m, path.toStdString(), probe)) {
      throw ApiError{405, QStringLiteral("use %1 for this resource").arg(QLatin1String(m))};
    }
  }
  // A view reached with a method other than GET has no table route, so the 405 is given here.
  if (n == 1 && views.contains(parts[0])) throw ApiError{405, QStringLiteral("use GET for this resource")};
  throw ApiError{404, QStringLiteral("no such resource")};
}

// --- what the API shows

QJsonObject WallApi::wallJson() const {
  // Built again only after a change: the wall is the most asked-for
  // resource, and a 30 × 30 wall is 900 units to describe.
  if (!wallCache_) wallCache_ = buildWallJson();
  return *wallCache_;
}

QJsonObject WallApi::buildWallJson() const {
  const int rows = session_.rows();
  const int cols = session_.columns();
  const int product = session_.values().boardSel;
  QJsonArray units;
  // Units are walked row by row with 0-based r and c for the session. Unknown power, an empty
  // optional, becomes JSON null and not false.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const int source = session_.units().source(r, c);
      const std::optional<bool> on = session_.unitPower(r, c);
      const QJsonValue power = on ? QJsonValue(*on) : QJsonValue(QJsonValue::Null);
      // Rows and columns are shown from 1: r = 0 and c = 2 appear as row 1, col 3.
      units.append(QJsonObject{{"row", r + 1},
                               {"col", c + 1},
                               {"source", text(sourceName(product, source))},
                               {"sourceNumber", source},
                               {"power", power},
                               {"label", text(session_.unitLabel(r, c))}});
    }
  }
  return QJsonObject{{"rows", rows}, {"cols", cols}, {"product", product}, {"units", units}};
}

QJsonObject WallApi::sourcesJson() const {
  const int product = session_.values().boardSel;
  QJsonArray list;
  int index = 0;
  // index counts the entries of the product's source list from 0.
  for (const SourceEntry& e : sourceList(product)) {
    QJsonObject o{{"index", index++}, {"name", text(std::string(e.name))}};
    if (const auto kind = kindForSource(e.sourceCode)) {
      // Only a source with a matrix kind gets "inputs": that matrix's inputMax, clamped to
      // 0..kMatrixEntries.
      o.insert("inputs", std::clamp(session_.matrices().of(*kind).inputMax, 0, kMatrixEntries));
    }
    list.append(o);
  }
  return QJsonObject{{"product", product}, {"sources", list}};
}

QJsonObject WallApi::plansJson() const {
  const std::vector<std::string> names = const_cast<Session&>(session_).planNames();
  QJsonArray list;
  const PlanStore& store = session_.plans();
  for (int i = 0; i < store.count(); ++i) {
    // A plan with no entry in the names list gets an empty name; "number" and "current" are shown
    // from 1.
    list.append(QJsonObject{{"number", i + 1},
                            {"name", i < static_cast<int>(names.size()) ? text(names[static_cast<std::size_t>(i)]) : QString()},
                            {"saved", store.saved(i)}});
  }
  return QJsonObject{{"count", store.count()}, {"current", store.onWall() + 1}, {"plans", list}};
}

QJsonObject WallApi::windowsJson() const {
  QJsonArray list;
  const PopTable& pops = session_.pops();
  for (int slot : pops.popList()) {
    const PopRecord& r = pops.at(slot);
    // A record's key is its block: unit addresses row × 16 + column, from 1.
    list.append(QJsonObject{{"slot", slot},
                            {"units", QJsonArray{r.popStart / 16, r.popStart % 16, r.popEnd / 16, r.popEnd % 16}},
                            {"rect", QJsonArray{r.rect.left, r.rect.top, r.rect.width, r.rect.height}}});
  }
  return QJsonObject{{"windows", list}};
}

QJsonObject WallApi::timersJson() const {
  QJsonArray list;
  const TimerTable& t = session_.timers();
  // Slots here are 0-based and unused ones are skipped, so the listed slot numbers can have gaps.
  for (int slot = 0; slot < kTimerSlots; ++slot) {
    const TimerEntry& e = t.at(slot);
    if (!e.inUse()) continue;
    const bool plan = e.ucCommand == kTimerPlanCode;
    // An entry that is not a plan is power-on for any non-zero parameter and power-off for zero.
    // Each date part is zero-padded, so a month of 3 gives "03".
    QJsonObject o{{"slot", slot},
                  {"command", plan ? QStringLiteral("plan")
                                   : e.ucCommandParameter != 0 ? QStringLiteral("power-on") : QStringLiteral("power-off")},
                  {"repeat", e.repeatTimeSel},
                  {"at", QStringLiteral("%1-%2-%3 %4:%5:%6")
                             .arg(e.wYear, 4, 10, QLatin1Char('0'))
                             .arg(e.wMonth, 2, 10, QLatin1Char('0'))
                             .arg(e.wDay, 2, 10, QLatin1Char('0'))
                             .arg(e.wHour, 2, 10, QLatin1Char('0'))
                             .arg(e.wMinute, 2, 10, QLatin1Char('0'))
                             .arg(e.wSecond, 2, 10, QLatin1Char('0'))},
                  {"day", e.wDayOfWeek},
                  {"units", QJsonArray{e.ucWallStartH, e.ucWallStartL, e.ucWallEndH, e.ucWallEndL}}};
    // The entry keeps its plan counted from 1 already.
    if (plan) o.insert("plan", e.ucCommandParameter);
    list.append(o);
  }
  return QJsonObject{{"enabled", session_.timerSystemEnabled()}, {"entries", list}};
}

// Builds the tours view from the session alone and always sets "running" to null; toursJson
// replaces it with the live player state.
QJsonObject tourDefinitionsJson(const Session& session) {
  const TourStore& store = session.tours();
  const int language = session.language();
  QJsonArray list;
  // Tours and tour timers are numbered from 1 here, unlike the 0-based wall timer slots.
  for (int number = 1; number <= kTourSlots; ++number) {
    const Tour& tour = store.at(number);
    if (!tour.inUse()) continue;
    QJsonArray steps;
    for (const TourStep& s : tour.steps) steps.append(QJsonObject{{"plan", s.plan}, {"dwell", s.dwell}});
    list.append(QJsonObject{{"number", number}, {"name", text(tourDisplayName(tour, number, language))}, {"steps", steps}});
  }
  static const char* const kRepeats[] = {"once", "minute", "hour", "day", "week", "month", "year"};
  QJsonArray timers;
  for (int slot = 1; slot <= kTourTimerSlots; ++slot) {
    const TourTimer& t = session.tourTimers().at(slot);
    if (!t.inUse()) continue;
    const TimerEntry& w = t.when;
    const bool start = t.action == TourTimerAction::Start;
    // A repeat value outside the named kinds is shown as its number in text. Only a start timer
    // names its tour.
    QJsonObject o{{"slot", slot},
                  {"action", start ? QStringLiteral("start") : QStringLiteral("stop")},
                  {"repeat", w.repeatTimeSel >= 0 && w.repeatTimeSel < kRepeatKinds ? QString::fromLatin1(kRepeats[w.repeatTimeSel])
                                                                                    : QString::number(w.repeatTimeSel)},
                  {"at", QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", w.wYear, w.wMonth, w.wDay, w.wHour,
                                           w.wMinute, w.wSecond)},
                  {"day", w.wDayOfWeek},
                  {"line", text(tourTimerLine(t, slot, tourDisplayName(store.at(t.tour), t.tour, language), language))}};
    if (start) o.insert("tour", t.tour);
    timers.append(o);
  }
  return QJsonObject{{"count", store.count()}, {"tours", list}, {"timers", timers}, {"running", QJsonValue::Null}};
}

QJsonObject WallApi::toursJson() const {
  QJsonObject out = tourDefinitionsJson(session_);
  const TourStore& store = session_.tours();
  const int language = session_.language();
  const TourPlayer& player = app_.wall().tour();
  QJsonValue running(QJsonValue::Null);
  // running stays null while no tour plays; the step numbers are 0-based in the player and shown
  // from 1.
  if (player.running()) {
    const Tour& t = player.tour();
    const TourStep& next = t.steps[static_cast<std::size_t>(player.nextStep())];
    running = QJsonObject{{"tour", player.number()},
                          {"name", text(tourDisplayName(store.at(player.number()), player.number(), language))},
                          {"state", player.paused() ? QStringLiteral("paused") : QStringLiteral("running")},
                          {"step", player.step() + 1},
                          {"plan", player.current().plan},
                          {"nextStep", player.nextStep() + 1},
                          {"nextPlan", next.plan}};
  }
  out.insert("running", running);
  return out;
}

QJsonObject WallApi::alarmsJson() const {
  const AlarmStore& store = session_.alarms();
  QJsonArray list;
  for (int number = 1; number <= kAlarmSlots; ++number) {
    const Alarm& a = store.at(number);
    if (!a.inUse()) continue;
    QJsonObject o{{"number", number}, {"name", text(a.name)}, {"priority", a.priority}, {"hold", a.hold}};
    // A plan alarm shows its plan. Any other alarm shows its source and units, and its input only
    // when that is above 0.
    if (a.showsPlan()) {
      o.insert("plan", a.plan);
    } else {
      o.insert("source", text(a.source));
      o.insert("units", text(a.units));
      if (a.input > 0) o.insert("input", a.input);
    }
    list.append(o);
  }
  // The raised ones, the most urgent (the one on the wall) first.
  const AlarmStack& stack = app_.wall().alarms();
  const qint64 now = app_.wall().tourNowMs();
  QJsonArray raised;
  for (const RaisedAlarm& r : stack.raised()) {
    const bool top = stack.top() == &r;
    // The top alarm is "up" once shown and "going-up" before that. Any other raised alarm is
    // "covered" if it was up before, otherwise "waiting".
    QJsonObject o{{"alarm", r.number},
                  {"name", text(r.name)},
                  {"priority", r.priority},
                  {"state", top ? (r.shown ? QStringLiteral("up") : QStringLiteral("going-up"))
                                : r.wentUp ? QStringLiteral("covered")
                                           : QStringLiteral("waiting")}};
    // The hold left is rounded up to whole seconds and never negative: 1500 ms gives 2, 1 ms gives
    // 1, and a time already past gives 0.
    if (r.holdUntil) o.insert("holdLeft", static_cast<int>(std::max<qint64>(0, (*r.holdUntil - now + 999) / 1000)));
    raised.append(o);
  }
  QJsonArray units;
  for (const int u : app_.wall().alarmUnitsShown()) {
    // Unit indexes are row-major: with 4 columns, u = 6 is row 2, column 3.
    units.append(QJsonObject{{"row", u / session_.columns() + 1}, {"column", u % session_.columns() + 1}});
  }
  const RaisedAlarm* top = stack.top();
  return QJsonObject{{"count", store.count()},
                     {"alarms", list},
                     {"raised", raised},
                     {"shown", top ? QJsonValue(text(top->name)) : QJsonValue(QJsonValue::Null)},
                     {"units", units}};
}

QJsonObject WallApi::portsJson() const {
  QJsonArray list;
  // One entry is given for each device from kFirstDevice to kLastDevice, both included.
  for (int d = kFirstDevice; d <= kLastDevice; ++d) {
    SerialPort& port = app_.ports().port(d);
    list.append(QJsonObject{{"device", d},
                            {"path", text(portPath(port.settings()))},
                            {"state", portStateName(port.state())},
                            {"simulated", port.hasDevice()}});
  }
  return QJsonObject{{"ports", list}};
}

// --- operations: one route for every front end

namespace {

// A caller without the right of the row, or of what this request of it
// does (the factory reset among the control-panel values): the refusal.
// `work` is the planned request, or null before it is planned.
std::optional<OpResult> rightsRefusal(const OperationSpec& op, const WorkPlan* work, Role role) {
  if (role == Role::Admin) return std::nullopt;
  if (op.right == OpRight::Admin) return OpResult{403, op.name + " needs an admin token", {}};
  // This check needs the planned work, so callers call once with null before planning and again
  // after it. adminWhat names the refused part when it is set; otherwise the operation's name is
  // used.
  if (work && work->needsAdmin) {
    return OpResult{403, (work->adminWhat.empty() ? op.name : work->adminWhat) + " needs an admin token", {}};
  }
  return std::nullopt;
}

}  // namespace

void WallApi::perform(const OperationSpec& op, const RawArgs& raw, Role role, ApiDone done, const OpCaller& caller) {
  // Refused or not, the request is the history's.
  HistoryTicket ticket = app_.history().begin(caller, op.name, raw);
  auto refuse = [&](const OpResult& r) {
    app_.history().finish(std::move(ticket), r);
    done(ApiReply{r.status, QJsonObject{{"error", text(r.error)}}});
  };
  // The row's right is checked before planning, so a caller without it never reaches
  // planOperation.
  if (auto r = rightsRefusal(op, nullptr, role)) return refuse(*r);
  const ReplyView view = op.view;
  const int created = op.createdStatus;
  WorkPlan work = planOperation(op, session_, raw);
  // Then the planned request's own admin needs, which only planning can reveal.
  if (auto r = rightsRefusal(op, &work, role)) return refuse(*r);
  operations_->run(std::move(work), [this, view, created, done = std::move(done)](const OpResult& r) {
    QJsonObject body;
    // On success the reply starts from the view the row names, and the result fields are laid over
    // it.
    if (view != ReplyView::None && r.ok()) body = viewJson(view);
    for (const auto& [name, value] : r.fields) body.insert(text(name), jsonOf(value));
    if (!r.ok()) body.insert("error", text(r.error));
    // A success with a plain 200 is reported with the row's createdStatus instead; any other
    // status is kept. So a createdStatus of 201 turns 200 into 201 but leaves 202 as it is.
    done(ApiReply{r.ok() ? (r.status == 200 ? created : r.status) : r.status, body});
  }, std::move(ticket));
}

// --- the history

bool WallApi::historyRoute(const QString& method, const QStringList& parts, const QJsonObject& body, ApiDone& done,
                           const QString& query, const OpCaller& caller) {
  // Returns true only when it has answered. POST, and any path with more parts, return false so
  // dispatch goes on to the table's routes.
  if (parts.value(0) != QLatin1String("history") || method == QLatin1String("POST")) return false;
  const int n = static_cast<int>(parts.size());
  if (n == 1) {
    if (method != QLatin1String("GET")) throw ApiError{405, QStringLiteral("use GET for this resource")};
    if (!body.isEmpty()) throw ApiError{400, QStringLiteral("this request takes no members")};
    done(ApiReply{200, historyJson(query)});
    return true;
  }
  // POST /history/{entry}/undo is the operation table's "history-undo".
  (void)caller;
  return false;
}

QJsonObject WallApi::historyJson(const QString& query) const {
  const QUrlQuery q(query);
  HistoryQuery hq;
  // With no limit in the query, at most 1000 entries are returned.
  hq.limit = 1000;
  // Each parameter is checked as it is read. A repeated parameter overwrites the earlier one, and
  // any name not listed answers 400.
  for (const auto& [key, value] : q.queryItems(QUrl::FullyDecoded)) {
    if (key == QLatin1String("since") || key == QLatin1String("until")) {
      const auto at = historyTimeOf(value);
      if (!at) throw ApiError{400, QStringLiteral("\"%1\": not a time (ISO 8601 or milliseconds since 1970)").arg(key)};
      (key == QLatin1String("since") ? hq.sinceMs : hq.untilMs) = *at;
    } else if (key == QLatin1String("frontEnd")) {
      hq.frontEnd = value;
    } else if (key == QLatin1String("result")) {
      hq.result = value;
    } else if (key == QLatin1String("after") || key == QLatin1String("limit")) {
      bool ok = false;
      const qint64 v = value.toLongLong(&ok);
      // after must be 0 or more, and limit must be 1..10000; limit=0 or after=-1 answers 400.
      if (!ok || v < 0 || (key == QLatin1String("limit") && (v < 1 || v > 10000))) {
        throw ApiError{400, QStringLiteral("\"%1\" must be a whole number%2").arg(key, key == QLatin1String("limit") ? " 1..10000" : "")};
      }
      if (key == QLatin1String("after")) hq.afterId = v;
      else hq.limit = static_cast<int>(v);
    } else {
      throw ApiError{400, QStringLiteral("unknown parameter \"%1\"").arg(key)};
    }
  }
  HistoryStore& store = app_.history().store();
  // If waitOpen(5000) fails, the reply is "kept": false with no entries, not an error status.
  if (!store.waitOpen(5000)) return QJsonObject{{"kept", false}, {"entries", QJsonArray{}}};
  QJsonArray list;
  for (const HistoryEntry& e : store.query(hq)) list.append(historyEntryJson(e));
  return QJsonObject{{"kept", true}, {"entries", list}};
}

// --- a take: a list of operations as one request

namespace {
// One member's answer: its operation name and status, its result fields, and an error only when it
// failed.
QJsonObject memberAnswer(const std::string& name, const OpResult& r) {
  QJsonObject o{{"operation", text(name)}, {"status", r.status}};
  for (const auto& [field, value] : r.fields) o.insert(text(field), jsonOf(value));
  if (!r.ok()) o.insert("error", text(r.error));
  return o;
}
}  // namespace

void WallApi::take(const QJsonObject& body, Role role, const ApiDone& done, const OpCaller& caller) {
  // Only "operations" and "dryRun" are allowed at the top level; any other member answers 400.
  for (auto it = body.begin(); it != body.end(); ++it) {
    if (it.key() != QLatin1String("operations") && it.key() != QLatin1String("dryRun")) {
      throw ApiError{400, QStringLiteral("unknown member \"%1\"").arg(it.key())};
    }
  }
  const QJsonValue dryRun = body.value(QStringLiteral("dryRun"));
  // An absent dryRun counts as false.
  if (!dryRun.isUndefined() && !dryRun.isBool()) throw ApiError{400, QStringLiteral("\"dryRun\" must be true or false")};
  const QJsonValue list = body.value(QStringLiteral("operations"));
  if (!list.isArray() || list.toArray().isEmpty()) {
    throw ApiError{400, QStringLiteral("\"operations\" must be a list of 1..%1 operations").arg(kMaxTakeMembers)};
  }
  const QJsonArray members = list.toArray();
  if (members.size() > kMaxTakeMembers) {
    throw ApiError{400, QStringLiteral("a take holds at most %1 operations").arg(kMaxTakeMembers)};
  }
  std::vector<TakeMember> plan;
  for (qsizetype i = 0; i < members.size(); ++i) {
    const QString where = QStringLiteral("operations[%1]").arg(i);
    if (!members[i].isObject()) throw ApiError{400, where + QStringLiteral(": not an object")};
    QJsonObject member = members[i].toObject();
    // take() removes "operation" so that only the arguments reach rawArgsOf; a missing or
    // non-string value reads as an empty name.
    const QString name = member.take(QStringLiteral("operation")).toString();
    const OperationSpec* op = findOperation(name.toStdString());
    // An operation not open to the API is reported like an unknown one, and the echoed name is cut
    // to 32 characters.
    if (!op || !(op->frontEnds & kApi)) {
      throw ApiError{400, where + QStringLiteral(": no operation named \"%1\"").arg(name.left(32))};
    }
    plan.push_back(TakeMember{op, rawArgsOf(member)});
  }
  runTake(std::move(plan), role, done, caller, dryRun.toBool(false));
}

void WallApi::runTake(std::vector<TakeMember> plan, Role role, const ApiDone& done, const OpCaller& caller, bool dryRun) {
  // Every member is checked, rights and arguments, then the wall's state as
  // the members before it will have left it, before anything is sent: one
  // that would be refused refuses the whole list.
  std::optional<std::pair<int, OpResult>> refused;
  // The loop is skipped for an admin and stops at the first refusal; the member's index is kept
  // for the message.
  for (std::size_t i = 0; i < plan.size() && !refused && role != Role::Admin; ++i) {
    const OperationSpec& op = *plan[i].op;
    std::optional<OpResult> r = rightsRefusal(op, nullptr, role);
    if (!r) {
      const WorkPlan work = planOperation(op, session_, plan[i].raw);
      r = rightsRefusal(op, &work, role);
    }
    if (r) refused = std::make_pair(static_cast<int>(i), *r);
  }
  std::optional<TakeRunner::Forecast> forecast;
  if (!refused) {
    // The forecast runs only when rights pass, and its refusal, if any, becomes the take's.
    forecast = TakeRunner::forecast(plan, session_);
    refused = forecast->refusal;
  }
  if (refused && dryRun) {
    // Nothing was asked of the wall: a trial's refusal is no history row.
    throw ApiError{refused->second.status,
                   QStringLiteral("operations[%1]: %2").arg(refused->first).arg(text(refused->second.error))};
  }
  if (dryRun) {
    // What the take would do, for a preview: nothing is sent.
    QJsonArray units;
    const int columns = std::max(1, session_.columns());
    // max(1, ...) keeps the division defined when columns is 0. With 3 columns, unit 4 is shown as
    // [2, 2].
    for (int u : forecast->changedUnits) units.append(QJsonArray{u / columns + 1, u % columns + 1});
    done(ApiReply{200, QJsonObject{{"dryRun", true},
                                   {"total", static_cast<int>(plan.size())},
                                   {"frames", forecast->cost.frames},
                                   {"bytes", forecast->cost.bytes},
                                   {"ms", forecast->cost.ms},
                                   {"units", units}}});
    return;
  }
  if (refused) {
    // Only the refusing member is written to history; the members before it were checked but never
    // sent.
    const TakeMember& m = plan[static_cast<std::size_t>(refused->first)];
    // The member that refused the list is the history's, as any refusal.
    app_.history().finish(app_.history().begin(caller, m.op->name, m.raw), refused->second);
    throw ApiError{refused->second.status,
                   QStringLiteral("operations[%1]: %2").arg(refused->first).arg(text(refused->second.error))};
  }
  // Then each in the order given, planned on the state the one before it
  // left: what the same requests one by one would have sent. A member that
  // does not go out in full ends the take there; what went out stays.
  auto* runner = new TakeRunner(app_, this);
  runner->start(std::move(plan), caller, [runner, done](const TakeReport& report) {
    QJsonArray answers;
    for (const auto& [name, r] : report.answers) answers.append(memberAnswer(name, r));
    QJsonObject body{{"operations", answers}, {"done", report.done}, {"total", report.total}};
    // The error names operations[done], the member after the last one counted as done.
    if (report.failure) {
      body.insert("error", QStringLiteral("operations[%1]: %2").arg(report.done).arg(text(report.failure->error)));
    }
    // The status is the failing member's, or 200 when every member went out.
    done(ApiReply{report.failure ? report.failure->status : 200, body});
    runner->deleteLater();
  });
}

// Maps a row's ReplyView to its view JSON; None, and any value not listed, gives an empty object.
QJsonObject WallApi::viewJson(ReplyView view) const {
  switch (view) {
    case ReplyView::Plans: return plansJson();
    case ReplyView::Timers: return timersJson();
    case ReplyView::Windows: return windowsJson();
    case ReplyView::Wall: return wallJson();
    case ReplyView::Tours: return toursJson();
    case ReplyView::Alarms: return alarmsJson();
    case ReplyView::None: break;
  }
  return {};
}

}  // namespace wall::remote
