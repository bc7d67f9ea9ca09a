#pragma once
// The operator's actions as one table: each row is an action's name, its
// arguments (with ranges, defaults and refusal texts), the API route that
// carries it, who may ask for it, and the function that turns a checked
// request into work — the script to send and the change to apply once the
// script has gone out. wallctl's verbs, the API's JSON bodies and the line
// protocol's words are all read through these rows, so the same request
// means the same thing in every front end; help texts and the API's
// description are made from them too.
//
// State follows the wire: `commit` is called with what the script's run
// delivered and applies the change only when the part that carries it went
// out; a refused, dropped or cancelled request changes nothing and says so.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/app/operation_args.h"
#include "core/link/script.h"
#include "core/plans/alarm_stack.h"
#include "core/plans/tour_player.h"

namespace wall {

class Session;

// Who may ask: an operator (loopback without a token, an operator token,
// the desktop) or an administrator only.
enum class OpRight { Operator, Admin };

// The front ends that offer a row.
enum FrontEnd : unsigned {
  kWallctl = 1u << 0,
  kApi = 1u << 1,
  kLine = 1u << 2,
  kDesktop = 1u << 3,
  kEveryFrontEnd = kWallctl | kApi | kLine | kDesktop,
};

// How far a script's run got (the runner's report, without the runner).
struct Delivery {
  int total = 0;    // steps in the script
  int done = 0;     // steps carried out
  int sent = 0;     // packages handed to the line
  int dropped = 0;  // sends lost to a port that was not open
  bool cancelled = false;
  std::vector<ReadResult> reads;
  bool complete() const { return !cancelled && dropped == 0 && done == total; }
};

// One value of a result, as every front end can show it.
using ResultValue = std::variant<long long, bool, std::string, std::vector<std::optional<std::string>>>;

// An operation's answer, in the HTTP vocabulary every front end maps from:
// 200/201 done, 400 bad arguments, 403 not allowed, 404 no such thing,
// 409 refused by the wall's state or cancelled, 503 not sent (port down),
// 504 no reply.
struct OpResult {
  int status = 200;
  std::string error;
  std::vector<std::pair<std::string, ResultValue>> fields;
  bool ok() const { return status < 300; }
  OpResult& with(std::string name, ResultValue value) {
    fields.emplace_back(std::move(name), std::move(value));
    return *this;
  }
};

// The work a request makes: refused at once, or a script and what to apply
// once it has run. A request without a script is committed at once.
struct WorkPlan {
  std::optional<OpResult> refusal;
  Script script;
  bool sequence = false;  // a long run: operators' commands go out between its steps
  std::vector<std::string> log;
  std::function<OpResult(Session&, const Delivery&)> commit;
  // This request needs an administrator whatever its row says (the
  // factory reset among the control-panel values); adminWhat names it in
  // the refusal. A caller without the right hears that before any other
  // refusal of the request.
  bool needsAdmin = false;
  std::string adminWhat;
  // The row that made this work, and whether carrying it out takes the
  // wall from a running tour (the row's rule; the tour's own recalls clear it).
  std::string operation;
  bool stopsTour = false;
  // A request to the running tour: carried out by the running wall that
  // hosts it, not by a script.
  std::optional<TourRequest> tour;
  // A request to the raised alarms: carried out by the running wall too.
  std::optional<AlarmRequest> alarm;
  // The units (row-major) an operator's request gives a new picture: a
  // raised alarm leaves them as the operator set them when it is cleared.
  std::vector<int> touches;
  // An undo of the history's entry: carried out by the history, which
  // sends what puts the wall back and records the undo itself.
  std::optional<long long> undoEntry;
};

// What a row's reply shows besides its own fields (the API adds the view).
enum class ReplyView { None, Plans, Timers, Windows, Wall, Tours, Alarms };

struct OperationSpec {
  std::string name;     // "power", "plan-recall": wallctl's verb and the line protocol's word
  std::string summary;  // one line of help
  std::vector<ArgSpec> args;
  std::string method;   // the API's method and path, "{name}" taking an argument
  std::string path;
  OpRight right = OpRight::Operator;
  unsigned frontEnds = kEveryFrontEnd;
  std::string notOffered;  // why a front end leaves the row out
  ReplyView view = ReplyView::None;
  int createdStatus = 200;  // 201 for rows that add an entry
  std::function<WorkPlan(Session&, const OpArgs&)> plan;
  // An operator asking for this takes the wall back: a running tour stops
  // (and says so) once the request is accepted. One rule for every front
  // end, the desktop's list and dialogs included.
  bool stopsTour = false;
  // The request changes what its units show: their picture is the
  // operator's from now on, also under a raised alarm.
  bool takesUnits = false;
};

const std::vector<OperationSpec>& operationTable();
const OperationSpec* findOperation(std::string_view name);
// The row whose API route matches; the path's arguments are added to `raw`.
const OperationSpec* findOperationByRoute(std::string_view method, std::string_view path, RawArgs& raw);
// "power on|off UNITS": the usage line of a row, for help texts.
std::string usageOf(const OperationSpec& op);

// The answer for a script that did not go out in full, or nothing when it did.
std::optional<OpResult> deliveryRefusal(const Delivery& d);

// Checks and plans `raw` for `op`; the refusal when the arguments are bad.
WorkPlan planOperation(const OperationSpec& op, Session& session, const RawArgs& raw);

}  // namespace wall
