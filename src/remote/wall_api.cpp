#include "remote/wall_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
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
#include "io/app_context.h"
#include "io/port_bank.h"
#include "remote/json_args.h"

namespace wall::remote {

namespace {

constexpr std::uint8_t kPowerCode = 0x10;
constexpr int kMaxNameLength = 64;
constexpr int kMaxScriptLength = 16384;
// A read-back waits this many 10 ms polls for its reply when the settings
// set no command delay (as wallctl read does).
constexpr int kReadPolls = 20;

QString text(const std::string& s) { return QString::fromStdString(s); }

// Restores the grid selection an operation borrowed: the API addresses
// explicit units, never what an operator has selected on the desktop.
class BorrowedSelection {
 public:
  BorrowedSelection(Session& s, const Selection& units) : session_(s), saved_(s.selection()) { s.setSelection(units); }
  ~BorrowedSelection() { session_.setSelection(saved_); }
  BorrowedSelection(const BorrowedSelection&) = delete;
  BorrowedSelection& operator=(const BorrowedSelection&) = delete;

 private:
  Session& session_;
  Selection saved_;
};

QString planRefusalText(PlanRefusal r) {
  switch (r) {
    case PlanRefusal::NotSaved: return QStringLiteral("the plan was never saved");
    case PlanRefusal::OutOfRange: return QStringLiteral("no such plan for this product");
    case PlanRefusal::WallTooLarge: return QStringLiteral("the wall's entries do not fit the matrix tables");
    case PlanRefusal::NoSelection: return QStringLiteral("no plan chosen");
    case PlanRefusal::None: break;
  }
  return {};
}

QString popRefusalText(PopRefusal r) {
  switch (r) {
    case PopRefusal::BeyondAddressRange:
      return QStringLiteral("the block reaches past row or column 15, where unit addresses wrap");
    case PopRefusal::OutsideWall: return QStringLiteral("the units are not on the wall");
    case PopRefusal::BadPreset: return QStringLiteral("size must be 0..9 and position 0..4");
    case PopRefusal::NoWindow: return QStringLiteral("no open window has these units");
    case PopRefusal::OffCanvas: return QStringLiteral("the rectangle is not on the canvas");
    case PopRefusal::None: break;
  }
  return {};
}

QString timerRefusalText(TimerRefusal r) {
  switch (r) {
    case TimerRefusal::PlanNotSaved: return QStringLiteral("the plan was never saved");
    case TimerRefusal::PlanOutOfRange: return QStringLiteral("no such plan for this product");
    case TimerRefusal::TableFull: return QStringLiteral("all 50 timer slots are in use");
    case TimerRefusal::BadKind: return QStringLiteral("\"repeat\" must be 0..6");
    case TimerRefusal::BadTime: return QStringLiteral("no such date or time");
    case TimerRefusal::None: break;
  }
  return {};
}

QString portStateName(PortState s) {
  switch (s) {
    case PortState::Open: return QStringLiteral("open");
    case PortState::Failed: return QStringLiteral("failed");
    case PortState::Closed: break;
  }
  return QStringLiteral("closed");
}

int toInt(qsizetype n) { return static_cast<int>(n); }

}  // namespace

QJsonObject reportJson(const ScriptReport& report) {
  return QJsonObject{{"steps", report.total},
                     {"done", report.done},
                     {"sent", report.sent},
                     {"dropped", report.dropped},
                     {"cancelled", report.cancelled}};
}

WallApi::WallApi(AppContext& app, QObject* parent) : QObject(parent), app_(app), session_(app.session()) {
  connect(&app.runner(), &ScriptRunner::finished, this, &WallApi::scriptFinished);
  connect(&app.runner(), &ScriptRunner::progress, this,
          [this](ScriptId id, int done, int total) { emit scriptProgress(id, done, total); });
  listener_ = session_.listen([this](Changes c) {
    // A new wall shape forgets what was known of the units' power.
    if (c.has(Change::wallShape)) power_.clear();
    wallCache_.reset();
    ++generation_;
  });
}

// The desktop program replaces the service when its settings change: the
// session outlives this.
WallApi::~WallApi() { session_.unlisten(listener_); }

void WallApi::handle(const QString& method, const QString& path, const QByteArray& body, Role role, ApiDone done) {
  try {
    QJsonObject object;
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
    const QStringList parts = path.mid(8).split(QLatin1Char('/'), Qt::KeepEmptyParts);
    dispatch(method, parts, object, role, done);
  } catch (const ApiError& e) {
    done(ApiReply{e.status, QJsonObject{{"error", e.message}}});
  }
}

void WallApi::dispatch(const QString& method, const QStringList& parts, const QJsonObject& body, Role role,
                       ApiDone& done) {
  const QString& head = parts.value(0);
  const int n = toInt(parts.size());
  auto need = [&](const char* wanted) {
    if (method != QLatin1String(wanted)) {
      throw ApiError{405, QStringLiteral("use %1 for this resource").arg(QLatin1String(wanted))};
    }
  };
  auto noBody = [&] {
    if (!body.isEmpty()) throw ApiError{400, QStringLiteral("this request takes no members")};
  };
  auto reply = [&](QJsonObject o) { done(ApiReply{200, std::move(o)}); };

  if (n == 1 && head == QLatin1String("wall")) {
    need("GET");
    noBody();
    return reply(wallJson());
  }
  if (n == 1 && head == QLatin1String("sources")) {
    need("GET");
    noBody();
    return reply(sourcesJson());
  }
  if (n == 1 && head == QLatin1String("ports")) {
    need("GET");
    noBody();
    return reply(portsJson());
  }
  if (n == 1 && head == QLatin1String("power")) {
    need("POST");
    return power(body, done);
  }
  if (n == 1 && head == QLatin1String("switch")) {
    need("POST");
    return switchSource(body, done);
  }
  if (n == 1 && head == QLatin1String("command")) {
    need("POST");
    return command(body, done);
  }
  if (n == 1 && head == QLatin1String("read")) {
    need("POST");
    return readBack(body, done);
  }
  if (n == 1 && head == QLatin1String("script")) {
    need("POST");
    if (role != Role::Admin) throw ApiError{403, QStringLiteral("the raw script form needs an admin token")};
    return rawScript(body, done);
  }
  if (head == QLatin1String("plans")) {
    if (n == 1) {
      need("GET");
      noBody();
      return reply(plansJson());
    }
    bool ok = false;
    const int plan = parts.value(1).toInt(&ok);
    if (n == 3 && ok) {
      need("POST");
      return planAction(plan, parts.value(2), body, done);
    }
  }
  if (head == QLatin1String("windows")) {
    if (n == 1) {
      need("GET");
      noBody();
      return reply(windowsJson());
    }
    if (n == 2 && parts.value(1) == QLatin1String("open")) {
      need("POST");
      return openWindow(body, done);
    }
    if (n == 2 && parts.value(1) == QLatin1String("close")) {
      need("POST");
      return closeWindow(body, done);
    }
  }
  if (head == QLatin1String("timers")) {
    if (n == 1) {
      if (method == QLatin1String("GET")) {
        noBody();
        return reply(timersJson());
      }
      need("POST");
      return addTimer(body, done);
    }
    if (n == 2 && parts.value(1) == QLatin1String("system")) {
      need("POST");
      const JsonArgs a(body, {"on"});
      setTimerSystem(session_, a.boolean("on"));
      return reply(timersJson());
    }
    bool ok = false;
    const int slot = parts.value(1).toInt(&ok);
    if (n == 2 && ok) {
      need("DELETE");
      noBody();
      if (!TimerTable::validSlot(slot) || !deleteTimerEntry(session_, slot)) {
        throw ApiError{404, QStringLiteral("timer slot %1 is not in use").arg(slot)};
      }
      return reply(timersJson());
    }
  }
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
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const int source = session_.units().source(r, c);
      const std::size_t i = static_cast<std::size_t>(r * cols + c);
      const QJsonValue power = i < power_.size() && power_[i] ? QJsonValue(*power_[i]) : QJsonValue(QJsonValue::Null);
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
  for (const SourceEntry& e : sourceList(product)) {
    QJsonObject o{{"index", index++}, {"name", text(std::string(e.name))}};
    if (const auto kind = kindForSource(e.sourceCode)) {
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
    list.append(QJsonObject{{"number", i + 1},
                            {"name", i < static_cast<int>(names.size()) ? text(names[static_cast<std::size_t>(i)]) : QString()},
                            {"saved", store.saved(i)}});
  }
  return QJsonObject{{"count", store.count()}, {"current", store.current() + 1}, {"plans", list}};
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
  for (int slot = 0; slot < kTimerSlots; ++slot) {
    const TimerEntry& e = t.at(slot);
    if (!e.inUse()) continue;
    const bool plan = e.ucCommand == kTimerPlanCode;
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
    if (plan) o.insert("plan", e.ucCommandParameter + 1);
    list.append(o);
  }
  return QJsonObject{{"enabled", session_.timerSystemEnabled()}, {"entries", list}};
}

QJsonObject WallApi::portsJson() const {
  QJsonArray list;
  for (int d = kFirstDevice; d <= kLastDevice; ++d) {
    SerialPort& port = app_.ports().port(d);
    list.append(QJsonObject{{"device", d},
                            {"path", text(portPath(port.settings()))},
                            {"state", portStateName(port.state())},
                            {"simulated", port.hasDevice()}});
  }
  return QJsonObject{{"ports", list}};
}

// --- arguments

Selection WallApi::unitsArg(const QJsonObject& body) const {
  const int rows = session_.rows();
  const int cols = session_.columns();
  const QJsonValue v = body.value(QStringLiteral("units"));
  if (v.isString() && v.toString() == QLatin1String("all")) return Selection{0, 0, rows - 1, cols - 1};
  if (!v.isArray() || v.toArray().size() != 4) {
    throw ApiError{400, QStringLiteral("\"units\" must be [TOP, LEFT, BOTTOM, RIGHT] (from 1) or \"all\"")};
  }
  const QJsonArray a = v.toArray();
  const int top = JsonArgs::integerOf(a[0], QStringLiteral("units[0]"), 1, rows) - 1;
  const int left = JsonArgs::integerOf(a[1], QStringLiteral("units[1]"), 1, cols) - 1;
  const int bottom = JsonArgs::integerOf(a[2], QStringLiteral("units[2]"), 1, rows) - 1;
  const int right = JsonArgs::integerOf(a[3], QStringLiteral("units[3]"), 1, cols) - 1;
  if (bottom < top || right < left) throw ApiError{400, QStringLiteral("\"units\": bottom above top or right left of left")};
  return Selection{top, left, bottom, right};
}

// --- running scripts

void WallApi::runScript(Script script, ScriptKind kind, Finisher finish, ApiDone done) {
  if (script.empty()) {
    done(finish(ScriptReport{}));
    return;
  }
  const ScriptId id = app_.runner().submit(std::move(script), kind);
  pending_.insert(id, Pending{std::move(finish), std::move(done)});
}

void WallApi::scriptFinished(const ScriptReport& report) {
  auto it = pending_.find(report.id);
  if (it == pending_.end()) return;
  Pending p = std::move(it.value());
  pending_.erase(it);
  try {
    p.done(p.finish(report));
  } catch (const ApiError& e) {
    p.done(ApiReply{e.status, QJsonObject{{"error", e.message}}});
  }
}

namespace {

// A script whose sends a closed port dropped did not reach the wall: the
// caller hears so instead of a success.
ApiReply sentReply(const ScriptReport& report, QJsonObject extra = {}) {
  QJsonObject body = reportJson(report);
  for (auto it = extra.begin(); it != extra.end(); ++it) body.insert(it.key(), it.value());
  if (report.cancelled) {
    body.insert("error", QStringLiteral("cancelled"));
    return ApiReply{409, body};
  }
  if (report.dropped > 0) {
    body.insert("error", QStringLiteral("%1 commands not sent: port not open").arg(report.dropped));
    return ApiReply{503, body};
  }
  return ApiReply{200, body};
}

}  // namespace

// --- operations

void WallApi::power(const QJsonObject& body, ApiDone done) {
  const JsonArgs a(body, {"units", "on"});
  const Selection units = unitsArg(body);
  const bool on = a.boolean("on");
  Script script;
  {
    BorrowedSelection borrow(session_, units);
    script = on ? session_.powerOn() : session_.powerOff();
  }
  runScript(std::move(script), ScriptKind::Sequence,
            [this, units, on](const ScriptReport& report) {
              if (!report.cancelled && report.dropped == 0) {
                const int cols = session_.columns();
                power_.resize(static_cast<std::size_t>(session_.rows() * cols));
                for (int r = units.top; r <= units.bottom; ++r) {
                  for (int c = units.left; c <= units.right; ++c) power_[static_cast<std::size_t>(r * cols + c)] = on;
                }
                wallCache_.reset();
                ++generation_;
                emit powerChanged();
              }
              return sentReply(report);
            },
            std::move(done));
}

void WallApi::switchSource(const QJsonObject& body, ApiDone done) {
  const JsonArgs a(body, {"units", "source", "input", "single", "channel"});
  const Selection units = unitsArg(body);
  const int product = session_.values().boardSel;
  const auto sources = sourceList(product);
  if (sources.empty()) throw ApiError{409, QStringLiteral("product type %1 has no source list").arg(product)};
  int index = -1;
  const QJsonValue src = a.value(QStringLiteral("source"));
  if (src.isString()) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
      if (text(std::string(sources[i].name)).compare(src.toString(), Qt::CaseInsensitive) == 0) index = static_cast<int>(i);
    }
    if (index < 0) throw ApiError{400, QStringLiteral("no source \"%1\" on this product").arg(src.toString())};
  } else {
    index = a.integer(QStringLiteral("source"), 0, static_cast<int>(sources.size()) - 1);
  }
  const int sourceCode = sources[static_cast<std::size_t>(index)].sourceCode;

  // The plan of the input-control dialog's confirm, for these units, with
  // the dialog's stored input choices and the given matrix input.
  const MatrixState& matrices = session_.matrices();
  InputSwitchRequest r = storedSwitchRequest(session_, units, session_.values().cmdForm, sourceCode);
  r.singleScreen = a.has(QStringLiteral("single")) && a.boolean(QStringLiteral("single"));
  if (const auto kind = kindForSource(sourceCode)) {
    const int inputs = std::clamp(matrices.of(*kind).inputMax, 1, kMatrixEntries);
    if (const auto n = a.optInteger(QStringLiteral("input"), 1, inputs)) {
      r.inputIndex[static_cast<std::size_t>(kindIndex(*kind))] = *n - 1;
    }
  } else if (a.has(QStringLiteral("input"))) {
    throw ApiError{400, QStringLiteral("\"input\": source %1 is not fed by a matrix").arg(text(std::string(sources[static_cast<std::size_t>(index)].name)))};
  }
  if (const auto k = a.optInteger(QStringLiteral("channel"), 0, kKestrelAvChannels - 1)) r.avChannel = *k;
  const InputSwitchPlan plan = buildInputSwitch(r);
  runScript(plan.script, ScriptKind::Command,
            [this, plan](const ScriptReport& report) {
              const bool applied = finishInputSwitch(
                  session_, plan, SwitchDelivery{report.done, report.dropped, report.cancelled});
              return sentReply(report, QJsonObject{{"applied", applied}});
            },
            std::move(done));
}

void WallApi::command(const QJsonObject& body, ApiDone done) {
  const JsonArgs a(body, {"units", "name", "code", "value"});
  const Selection units = unitsArg(body);
  std::uint8_t code = 0;
  if (a.has(QStringLiteral("name")) == a.has(QStringLiteral("code"))) {
    throw ApiError{400, QStringLiteral("give either \"name\" or \"code\"")};
  }
  if (a.has(QStringLiteral("name"))) {
    const QString name = a.string(QStringLiteral("name"), kMaxNameLength);
    code = commandCode(name.toStdString());
    if (code == 0) throw ApiError{400, QStringLiteral("no command named \"%1\"").arg(name)};
  } else {
    code = static_cast<std::uint8_t>(a.integer(QStringLiteral("code"), 1, 0xFF));
  }
  const WallFrames frames(session_.values().cmdForm, units);
  const int value = a.integer(QStringLiteral("value"), 0, static_cast<int>(frames.maxWriteValue()));
  runScript(Script().send(kWallDevice, frames.buttonWrite(code, static_cast<std::uint32_t>(value))), ScriptKind::Command,
            [code](const ScriptReport& report) { return sentReply(report, QJsonObject{{"code", code}}); },
            std::move(done));
}

void WallApi::readBack(const QJsonObject& body, ApiDone done) {
  const JsonArgs a(body, {"units", "name", "code"});
  const Selection units = unitsArg(body);
  if (units.rows() != 1 || units.columns() != 1) throw ApiError{400, QStringLiteral("a read addresses one unit")};
  std::uint8_t code = 0;
  if (a.has(QStringLiteral("name")) == a.has(QStringLiteral("code"))) {
    throw ApiError{400, QStringLiteral("give either \"name\" or \"code\"")};
  }
  if (a.has(QStringLiteral("name"))) {
    const QString name = a.string(QStringLiteral("name"), kMaxNameLength);
    code = commandCode(name.toStdString());
    if (code == 0) throw ApiError{400, QStringLiteral("no command named \"%1\"").arg(name)};
  } else {
    code = static_cast<std::uint8_t>(a.integer(QStringLiteral("code"), 1, 0xFF));
  }
  const int cmdForm = session_.values().cmdForm;
  const ReplyExpect expect = valueReplyExpect(cmdForm, code);
  const int configured = session_.values().cmdDelayTime10Ms;
  Script script;
  script.send(kWallDevice, WallFrames(cmdForm, units).readRequest(code))
      .read(kWallDevice, configured > 0 ? configured : kReadPolls, expect, 10);
  runScript(std::move(script), ScriptKind::Command,
            [expect, code](const ScriptReport& report) {
              ApiReply reply = sentReply(report, QJsonObject{{"code", code}});
              if (reply.status != 200) return reply;
              const std::optional<ReplyValue> value =
                  report.reads.empty() || !report.reads.front().reply ? std::nullopt
                                                                       : decodeReply(expect, *report.reads.front().reply);
              if (!value) {
                reply.status = 504;
                reply.body.insert("error", QStringLiteral("no reply from the wall"));
                return reply;
              }
              reply.body.insert("value", value->value);
              if (value->minimum) reply.body.insert("minimum", *value->minimum);
              if (value->maximum) reply.body.insert("maximum", *value->maximum);
              return reply;
            },
            std::move(done));
}

void WallApi::planAction(int plan, const QString& action, const QJsonObject& body, ApiDone done) {
  const int count = session_.plans().count();
  if (plan < 1 || plan > count) throw ApiError{404, QStringLiteral("no plan %1: this product has %2").arg(plan).arg(count)};
  const int index = plan - 1;
  if (action == QLatin1String("recall") || action == QLatin1String("save")) {
    const JsonArgs a(body, {});
    const PlanOutcome out = action == QLatin1String("recall") ? recallPlanFromList(session_, index) : savePlan(session_, index);
    if (!out.ok()) throw ApiError{409, planRefusalText(out.refusal)};
    runScript(out.script, ScriptKind::Sequence,
              [plan](const ScriptReport& report) { return sentReply(report, QJsonObject{{"plan", plan}}); },
              std::move(done));
    return;
  }
  if (action == QLatin1String("rename")) {
    const JsonArgs a(body, {"name"});
    const QString name = a.string(QStringLiteral("name"), kMaxNameLength);
    switch (renamePlan(session_, index, name.toStdString())) {
      case RenameCheck::Ok: done(ApiReply{200, plansJson()}); return;
      case RenameCheck::Repeated: throw ApiError{409, QStringLiteral("another plan has that name")};
      case RenameCheck::Empty: throw ApiError{400, QStringLiteral("the name is empty")};
    }
  }
  throw ApiError{404, QStringLiteral("no such resource")};
}

void WallApi::openWindow(const QJsonObject& body, ApiDone done) {
  const JsonArgs a(body, {"units", "size", "position", "source", "input"});
  const Selection units = unitsArg(body);
  const int size = a.integer(QStringLiteral("size"), 0, kSizePresets - 1);
  const int position = a.integer(QStringLiteral("position"), 0, kPositionPresets - 1);
  const auto sources = sourceList(session_.values().boardSel);
  std::optional<int> sourceCode;
  if (const auto i = a.optInteger(QStringLiteral("source"), 0, static_cast<int>(sources.size()) - 1)) {
    sourceCode = sources[static_cast<std::size_t>(*i)].sourceCode;
  }
  PopSourceChoice src = storedPopSource(session_, sourceCode);
  if (a.has(QStringLiteral("input"))) {
    const auto kind = src.sourceCode ? kindForSource(*src.sourceCode) : std::nullopt;
    if (!kind) throw ApiError{400, QStringLiteral("\"input\": the sub-source is not fed by a matrix")};
    src.input = a.integer(QStringLiteral("input"), 1, std::clamp(session_.matrices().of(*kind).inputMax, 1, kMatrixEntries));
    src.useMatrix = true;
  }
  PopPlan plan;
  {
    BorrowedSelection borrow(session_, units);
    plan = planPopOpen(session_, size, position, src);
  }
  if (!plan.ok()) throw ApiError{409, popRefusalText(plan.refusal)};
  runScript(plan.script, ScriptKind::Command,
            [this, plan](const ScriptReport& report) {
              if (!report.cancelled && report.dropped == 0) finishPopPlan(session_, plan);
              return sentReply(report);
            },
            std::move(done));
}

void WallApi::closeWindow(const QJsonObject& body, ApiDone done) {
  const JsonArgs a(body, {"units"});
  const Selection units = unitsArg(body);
  PopPlan plan;
  {
    BorrowedSelection borrow(session_, units);
    plan = planPopClose(session_);
  }
  if (!plan.ok()) throw ApiError{409, popRefusalText(plan.refusal)};
  runScript(plan.script, ScriptKind::Command,
            [this, plan](const ScriptReport& report) {
              if (!report.cancelled && report.dropped == 0) finishPopPlan(session_, plan);
              return sentReply(report);
            },
            std::move(done));
}

void WallApi::addTimer(const QJsonObject& body, ApiDone& done) {
  const JsonArgs a(body, {"command", "plan", "repeat", "at", "day", "units"});
  TimerAddRequest r;
  const QString command = a.string(QStringLiteral("command"), 16);
  if (command == QLatin1String("power-on")) {
    r.command = TimerCommand::PowerOn;
  } else if (command == QLatin1String("power-off")) {
    r.command = TimerCommand::PowerOff;
  } else if (command == QLatin1String("plan")) {
    r.command = TimerCommand::Plan;
    r.planIndex = a.integer(QStringLiteral("plan"), 1, session_.plans().count()) - 1;
  } else {
    throw ApiError{400, QStringLiteral("\"command\" must be power-on, power-off or plan")};
  }
  if (r.command != TimerCommand::Plan && a.has(QStringLiteral("plan"))) {
    throw ApiError{400, QStringLiteral("\"plan\" goes with the plan command only")};
  }
  r.repeatKind = a.integer(QStringLiteral("repeat"), 0, kRepeatKinds - 1);
  const QString at = a.string(QStringLiteral("at"), 19);
  // "YYYY-MM-DD HH:MM:SS": the date is used by a one-off entry only.
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$")).match(at);
  if (!m.hasMatch()) throw ApiError{400, QStringLiteral("\"at\" must be \"YYYY-MM-DD HH:MM:SS\"")};
  r.at = CivilTime{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                   m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()};
  r.dayOfWeek = a.optInteger(QStringLiteral("day"), 0, 6).value_or(0);
  r.selection = a.has(QStringLiteral("units")) ? unitsArg(body) : Selection{0, 0, session_.rows() - 1, session_.columns() - 1};
  const TimerAddOutcome out = addTimerEntry(session_, r);
  if (!out.ok()) {
    const int status = out.refusal == TimerRefusal::BadKind || out.refusal == TimerRefusal::BadTime ? 400 : 409;
    throw ApiError{status, timerRefusalText(out.refusal)};
  }
  QJsonObject reply = timersJson();
  reply.insert("slot", out.slot);
  done(ApiReply{201, reply});
}

void WallApi::rawScript(const QJsonObject& body, ApiDone done) {
  const JsonArgs a(body, {"script"});
  const QString textForm = a.string(QStringLiteral("script"), kMaxScriptLength);
  const ScriptParse parse = parseScript(textForm.toStdString());
  if (!parse.ok()) throw ApiError{400, text(parse.error)};
  runScript(parse.script, ScriptKind::Sequence,
            [](const ScriptReport& report) {
              ApiReply reply = sentReply(report);
              QJsonArray reads;
              for (const ReadResult& r : report.reads) {
                reads.append(r.reply ? QJsonValue(text(hexText(*r.reply))) : QJsonValue(QJsonValue::Null));
              }
              reply.body.insert("reads", reads);
              return reply;
            },
            std::move(done));
}

}  // namespace wall::remote
