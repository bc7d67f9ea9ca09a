/*
 * Builds the table of operator actions that every front end dispatches through, plus the lookups
 * and glue around it. Each OperationSpec row holds a name, help, argument specs, HTTP method and
 * path, right, front ends, reply view, success status and a plan function. planOperation checks
 * the raw arguments with checkArgs, calls the row's plan function, and stamps the WorkPlan with
 * the operation name, the tour-stopping flag and the touched unit indexes. A WorkPlan is either a
 * refusal or a script to send plus a commit that later turns the Delivery into an OpResult;
 * session changes are made only in commit. Some rows send nothing and do their work in commit,
 * while the tour, alarm and undo rows only fill a request for the running wall.
 */
#include "core/app/operation_table.h"

#include <algorithm>

#include "core/app/alarm_operations.h"
#include "core/app/input_switch_operation.h"
#include "core/app/plan_operations.h"
#include "core/app/pop_window_operations.h"
#include "core/app/schedule_operations.h"
#include "core/app/session.h"
#include "core/app/tour_operations.h"
#include "core/link/read_reply.h"
#include "core/link/wall_frames.h"
#include "core/matrix/input_switch.h"
#include "core/matrix/kestrel_av_channel.h"
#include "core/matrix/matrix_kind.h"
#include "core/matrix/matrix_store.h"
#include "core/matrix/source_list.h"
#include "core/plans/plan_names.h"
#include "core/schedule/timer_table.h"
#include "core/tools/access_gates.h"
#include "core/windows/pop_table.h"

namespace wall {

namespace {

// The longest plan name, in code points, that the plan-rename row accepts.
constexpr int kMaxNameLength = 64;
// The raw script row's limit, in bytes, because Text counts bytes.
constexpr int kMaxScriptLength = 16384;
// A read-back waits this many 10 ms polls for its reply when the settings
// set no command delay.
constexpr int kReadPolls = 20;

// Statuses follow HTTP: 400 for bad arguments, 404 for unknown names, 409 for conflicts, and
// 503/504 for delivery trouble.
OpResult refused(int status, std::string why) { return OpResult{status, std::move(why), {}}; }

// Only refusal is set: there is no script and no commit.
WorkPlan refusedPlan(int status, std::string why) {
  WorkPlan p;
  p.refusal = refused(status, std::move(why));
  return p;
}

// Maps each refusal to the text returned with the status. None gives an empty string; the callers
// here reach this only after ok() is false.
std::string planRefusalText(PlanRefusal r) {
  switch (r) {
    case PlanRefusal::NotSaved: return "the plan was never saved";
    case PlanRefusal::OutOfRange: return "no such plan for this product";
    case PlanRefusal::WallTooLarge: return "the wall's entries do not fit the matrix tables";
    case PlanRefusal::NoSelection: return "no plan chosen";
    case PlanRefusal::None: break;
  }
  return {};
}

std::string popRefusalText(PopRefusal r) {
  switch (r) {
    case PopRefusal::BeyondAddressRange: return "the block reaches past row or column 15, where unit addresses wrap";
    case PopRefusal::OutsideWall: return "the units are not on the wall";
    case PopRefusal::BadPreset: return "size must be 0..9 and position 0..4";
    case PopRefusal::NoWindow: return "no open window has these units";
    case PopRefusal::OffCanvas: return "the rectangle is not on the canvas";
    case PopRefusal::None: break;
  }
  return {};
}

std::string timerRefusalText(TimerRefusal r) {
  switch (r) {
    case TimerRefusal::PlanNotSaved: return "the plan was never saved";
    case TimerRefusal::PlanOutOfRange: return "no such plan for this product";
    case TimerRefusal::TableFull: return "all 50 timer slots are in use";
    case TimerRefusal::BadKind: return "\"repeat\" must be 0..6";
    case TimerRefusal::BadTime: return "no such date or time";
    case TimerRefusal::None: break;
  }
  return {};
}

// The usual commit: the change applies when the whole script went out.
WorkPlan whenDelivered(Script script, std::function<void(Session&)> apply, bool sequence = false) {
  WorkPlan p;
  p.script = std::move(script);
  p.sequence = sequence;
  p.commit = [apply = std::move(apply)](Session& s, const Delivery& d) {
    if (auto bad = deliveryRefusal(d)) return *bad;
    if (apply) apply(s);
    return OpResult{};
  };
  return p;
}

// The standard required units argument; rows that need only one unit or an optional block build
// their own spec.
ArgSpec units(std::string help = "the units: all, ROW,COL or TOP,LEFT,BOTTOM,RIGHT (from 1)") {
  return ArgSpec{"units", ArgType::Units, true, 0, 0, {}, std::move(help)};
}
ArgSpec plan() { return ArgSpec{"plan", ArgType::Plan, true, 0, 0, {}, "the plan number, from 1"}; }

// --- the rows' plans

WorkPlan powerPlan(Session& s, const OpArgs& a) {
  const Selection u = a.units("units");
  const bool on = a.flag("on");
  return whenDelivered(s.powerScript(u, on), [u, on](Session& session) { session.setUnitPower(u, on); }, true);
}

WorkPlan switchPlan(Session& s, const OpArgs& a) {
  const int product = s.values().boardSel;
  const auto sources = sourceList(product);
  const int index = a.integer("source");
  // index was range-checked by checkArgs against the list for this same boardSel.
  const int sourceCode = sources[static_cast<std::size_t>(index)].sourceCode;
  InputSwitchRequest r = storedSwitchRequest(s, a.units("units"), s.values().cmdForm, sourceCode);
  r.singleScreen = a.flag("single");
  if (const auto t = a.optInteger("switch-type")) r.switchType = *t;
  if (const auto kind = kindForSource(sourceCode)) {
    // The row accepts 1..256, and this narrows it to the matrix's inputMax, clamped to
    // 1..kMatrixEntries. An inputMax of 0 therefore still allows input 1. The input is stored
    // 0-based in the slot of the source's matrix kind.
    const int inputs = std::clamp(s.matrices().of(*kind).inputMax, 1, kMatrixEntries);
    if (const auto n = a.optInteger("input")) {
      if (*n > inputs) return refusedPlan(400, "\"input\" must be 1.." + std::to_string(inputs));
      r.inputIndex[static_cast<std::size_t>(kindIndex(*kind))] = *n - 1;
    }
  } else if (a.has("input")) {
    return refusedPlan(400, "\"input\": source " + std::string(sources[static_cast<std::size_t>(index)].name) +
                                " is not fed by a matrix");
  }
  if (const auto k = a.optInteger("channel")) r.avChannel = *k;
  const InputSwitchPlan sw = buildInputSwitch(r);
  WorkPlan p;
  p.script = sw.script;
  p.log = sw.log;
  // finishInputSwitch gets the delivery's counts even when it was cancelled or dropped. The result
  // carries "applied" next to any delivery refusal, so a 409 or 503 also tells whether the session
  // took the switch.
  p.commit = [sw](Session& session, const Delivery& d) {
    const bool applied = finishInputSwitch(session, sw, SwitchDelivery{d.done, d.dropped, d.cancelled});
    OpResult result = deliveryRefusal(d).value_or(OpResult{});
    result.with("applied", applied);
    return result;
  };
  return p;
}

// The factory reset's command on the Dahlia and Elder boards, and on the others.
constexpr int kFactoryResetCode = 0xC4;
constexpr int kFactoryResetOtherCode = 0xC6;

// "command" is already a code in 1..255, because checkArgs resolved names and hexadecimal.
WorkPlan writePlan(Session& s, const OpArgs& a) {
  const int code = a.integer("command");
  // The factory reset undoes every unit's adjustment: as at the desktop it
  // takes the factory code, and an administrator.
  const bool factoryReset = code == kFactoryResetCode || code == kFactoryResetOtherCode;
  // A factory reset without the matching code is refused with 403, and needsAdmin and adminWhat
  // are set so the caller can ask for an administrator. Passing the code only clears this check;
  // needsAdmin stays set on the plan that is sent.
  if (factoryReset) {
    if (!a.has("factoryCode") || a.text("factoryCode") != kFactoryCode) {
      WorkPlan p = refusedPlan(403, "the factory reset needs the factory code (\"factoryCode\")");
      p.needsAdmin = true;
      p.adminWhat = "the factory reset";
      return p;
    }
  } else if (a.has("factoryCode")) {
    return refusedPlan(400, "\"factoryCode\" goes with the factory reset only");
  }
  const WallFrames frames(s.values().cmdForm, a.units("units"));
  const int value = a.integer("value");
  // The row allows 0..65279, but the frame format for this cmdForm may allow less. value is never
  // negative here, so the unsigned cast only widens it.
  if (static_cast<std::uint32_t>(value) > frames.maxWriteValue()) {
    return refusedPlan(400, "\"value\" must be 0.." + std::to_string(frames.maxWriteValue()));
  }
  WorkPlan p = whenDelivered(Script().send(kWallDevice, frames.buttonWrite(static_cast<std::uint8_t>(code),
                                                                           static_cast<std::uint32_t>(value))),
                             {});
  // The commit from whenDelivered is kept and wrapped, so every result, refusals included, also
  // carries "code".
  auto inner = p.commit;
  p.commit = [inner, code](Session& session, const Delivery& d) { return inner(session, d).with("code", code); };
  p.needsAdmin = factoryReset;
  if (factoryReset) p.adminWhat = "the factory reset";
  return p;
}

WorkPlan readPlan(Session& s, const OpArgs& a) {
  const int code = a.integer("command");
  const int cmdForm = s.values().cmdForm;
  const ReplyExpect expect = valueReplyExpect(cmdForm, static_cast<std::uint8_t>(code));
  // The read waits the configured command delay in polls, or kReadPolls when none is set. With no
  // setting, that is 20 polls of 10 ms, about 200 ms.
  const int configured = s.values().cmdDelayTime10Ms;
  WorkPlan p;
  p.script.send(kWallDevice, WallFrames(cmdForm, a.units("units")).readRequest(static_cast<std::uint8_t>(code)))
      .read(kWallDevice, configured > 0 ? configured : kReadPolls, expect, 10);
  // Delivery refusals come first. Only the first read's reply is decoded. No reply, or a reply
  // decodeReply rejects, gives 504. minimum and maximum are added only when the reply carried
  // them.
  p.commit = [expect, code](Session&, const Delivery& d) {
    if (auto bad = deliveryRefusal(d)) return bad->with("code", code);
    const std::optional<ReplyValue> value =
        d.reads.empty() || !d.reads.front().reply ? std::nullopt : decodeReply(expect, *d.reads.front().reply);
    if (!value) return refused(504, "no reply from the wall").with("code", code);
    OpResult r;
    r.with("code", code).with("value", static_cast<long long>(value->value));
    if (value->minimum) r.with("minimum", static_cast<long long>(*value->minimum));
    if (value->maximum) r.with("maximum", static_cast<long long>(*value->maximum));
    return r;
  };
  return p;
}

WorkPlan planRecallPlan(Session& s, const OpArgs& a) {
  const int number = a.integer("plan");
  // The plan number arrives from 1 and the recall work takes a 0-based index. The reply reports
  // the number as the caller gave it.
  PlanWork work = planListRecallWork(s, number - 1);
  if (!work.ok()) return refusedPlan(409, planRefusalText(work.refusal));
  // commitListRecall runs only after full delivery, and the recall's script is sent as a sequence.
  WorkPlan p = whenDelivered(work.script, [work](Session& session) { commitListRecall(session, work); }, true);
  p.log = work.log;
  auto inner = p.commit;
  p.commit = [inner, number](Session& session, const Delivery& d) { return inner(session, d).with("plan", number); };
  return p;
}

WorkPlan planSavePlan(Session& s, const OpArgs& a) {
  const int number = a.integer("plan");
  PlanWork work = planSaveWork(s, number - 1);
  if (!work.ok()) return refusedPlan(409, planRefusalText(work.refusal));
  // Unlike the recall, no log is passed on for a save.
  WorkPlan p = whenDelivered(work.script, [work](Session& session) { commitPlanSave(session, work); }, true);
  auto inner = p.commit;
  p.commit = [inner, number](Session& session, const Delivery& d) { return inner(session, d).with("plan", number); };
  return p;
}

// Sends nothing: the rename happens in commit, which ignores the Delivery. checkArgs has already
// applied nameRefusal, and renamePlan's own checks give the statuses below, a repeated name being
// 409.
WorkPlan planRenamePlan(Session&, const OpArgs& a) {
  const int index = a.integer("plan") - 1;
  const std::string name = a.text("name");
  WorkPlan p;
  p.commit = [index, name](Session& session, const Delivery&) {
    switch (renamePlan(session, index, name)) {
      case RenameCheck::Ok: return OpResult{};
      case RenameCheck::Repeated: return refused(409, "another plan has that name");
      case RenameCheck::Empty: return refused(400, "the name is empty");
      case RenameCheck::ControlCharacter: return refused(400, "the name holds a control character");
      case RenameCheck::NotStored: return refused(500, "the settings file did not take the name");
    }
    return OpResult{};
  };
  return p;
}

// Shared by the open and close rows: the session takes the window change only after full delivery.
WorkPlan popPlanWork(const PopPlan& pop) {
  if (!pop.ok()) return refusedPlan(409, popRefusalText(pop.refusal));
  WorkPlan p = whenDelivered(pop.script, [pop](Session& session) { finishPopPlan(session, pop); });
  p.log = pop.log;
  return p;
}

WorkPlan pipOpenPlan(Session& s, const OpArgs& a) {
  const auto sources = sourceList(s.values().boardSel);
  std::optional<int> sourceCode;
  // Without "source", storedPopSource picks the stored choice, and input below is checked against
  // that stored source.
  if (const auto i = a.optInteger("source")) sourceCode = sources[static_cast<std::size_t>(*i)].sourceCode;
  PopSourceChoice src = storedPopSource(s, sourceCode);
  if (const auto input = a.optInteger("input")) {
    const auto kind = src.sourceCode ? kindForSource(*src.sourceCode) : std::nullopt;
    if (!kind) return refusedPlan(400, "\"input\": the sub-source is not fed by a matrix");
    const int inputs = std::clamp(s.matrices().of(*kind).inputMax, 1, kMatrixEntries);
    if (*input > inputs) return refusedPlan(400, "\"input\" must be 1.." + std::to_string(inputs));
    // Unlike switchPlan, the input stays counted from 1 here, and useMatrix marks that it was
    // given.
    src.input = *input;
    src.useMatrix = true;
  }
  return popPlanWork(planPopOpen(s, a.units("units"), a.integer("size"), a.integer("position"), src));
}

WorkPlan pipClosePlan(Session& s, const OpArgs& a) { return popPlanWork(planPopClose(s, a.units("units"))); }

WorkPlan timerAddPlan(Session& s, const OpArgs& a) {
  TimerAddRequest r;
  const int command = a.integer("command");
  // The Choice index maps 0 to power on, 1 to power off, and 2 to a plan.
  r.command = command == 0 ? TimerCommand::PowerOn : command == 1 ? TimerCommand::PowerOff : TimerCommand::Plan;
  if (r.command == TimerCommand::Plan) {
    if (!a.has("plan")) return refusedPlan(400, "\"plan\" is missing: the plan command needs its plan");
    r.planIndex = a.integer("plan") - 1;
  } else if (a.has("plan")) {
    return refusedPlan(400, "\"plan\" goes with the plan command only");
  }
  // Index 3 of the repeat choices is "day".
  r.repeatKind = a.optInteger("repeat").value_or(3);  // every day, as the dialog opens
  r.at = a.time("at");
  // Without a day, the date's own weekday, as the dialog shows it for today.
  if (const auto day = a.optInteger("day")) {
    r.dayOfWeek = *day;
  } else if (isValidCivil(r.at)) {
    r.dayOfWeek = dayOfWeek(toCivilSeconds(r.at));
  }
  // Without units, the entry covers the whole wall as 0..rows-1, 0..columns-1.
  r.selection = a.has("units") ? a.units("units") : Selection{0, 0, s.rows() - 1, s.columns() - 1};
  WorkPlan p;
  // Nothing is sent: addTimerEntry finds the free slot in commit. A bad kind or time gives 400,
  // and an unsaved or unknown plan or a full table gives 409. Success returns 201 with the slot.
  p.commit = [r](Session& session, const Delivery&) {
    const TimerAddOutcome out = addTimerEntry(session, r);
    if (!out.ok()) {
      const int status = out.refusal == TimerRefusal::BadKind || out.refusal == TimerRefusal::BadTime ? 400 : 409;
      return refused(status, timerRefusalText(out.refusal));
    }
    OpResult ok;
    ok.status = 201;
    ok.with("slot", static_cast<long long>(out.slot));
    return ok;
  };
  return p;
}

WorkPlan timerDeletePlan(Session&, const OpArgs& a) {
  // Timer slots count from 0 here, per the row's range 0..kTimerSlots-1, while tour timer entries
  // count from 1.
  const int slot = a.integer("slot");
  WorkPlan p;
  p.commit = [slot](Session& session, const Delivery&) {
    if (!deleteTimerEntry(session, slot)) return refused(404, "timer slot " + std::to_string(slot) + " is not in use");
    return OpResult{};
  };
  return p;
}

WorkPlan timerSystemPlan(Session&, const OpArgs& a) {
  const bool on = a.flag("on");
  WorkPlan p;
  // Only flips the master switch in the session; no script is sent.
  p.commit = [on](Session& session, const Delivery&) {
    setTimerSystem(session, on);
    return OpResult{};
  };
  return p;
}

std::string tourRefusalText(TourRefusal r) {
  switch (r) {
    case TourRefusal::NoSuchTour: return "no such tour (1.." + std::to_string(kTourSlots) + ", or a defined tour's name)";
    case TourRefusal::NoSteps: return "a tour needs at least one step";
    case TourRefusal::TooManySteps: return "a tour has at most " + std::to_string(kTourSteps) + " steps";
    case TourRefusal::BadPlan: return "a step's plan is not a plan of this product";
    case TourRefusal::BadDwell:
      return "a step's dwell must be " + std::to_string(kMinDwellSeconds) + ".." + std::to_string(kMaxDwellSeconds) +
             " seconds";
    case TourRefusal::BadName:
      return "a tour's name has 1.." + std::to_string(kMaxTourNameLength) +
             " characters, no control characters and no blanks at its ends";
    case TourRefusal::NumberName: return "a tour's name may not be a number (numbers name the tours' slots)";
    case TourRefusal::RepeatedName: return "another tour has that name";
    case TourRefusal::TableFull: return "all " + std::to_string(kTourSlots) + " tours are defined";
    case TourRefusal::BadSteps: return "the steps must be PLAN:SECONDS ...";
    case TourRefusal::None: break;
  }
  return {};
}

WorkPlan tourSetPlan(Session&, const OpArgs& a) {
  const std::string tour = a.text("tour");
  // The steps are parsed now, so malformed text is refused with 400 before commit runs. Whether
  // the tour exists and whether it is created are settled in setTour.
  const TourStepsParse parse = parseTourSteps(a.text("steps"));
  if (!parse.ok()) return refusedPlan(400, "\"steps\": " + parse.error);
  WorkPlan p;
  p.commit = [tour, steps = parse.steps](Session& session, const Delivery&) {
    const TourSetOutcome out = setTour(session, tour, steps);
    if (!out.ok()) {
      // Unknown tour gives 404, a repeated name or full table gives 409, and the rest give 400. A
      // new tour gives 201 and a changed one 200; both report its number.
      const int status = out.refusal == TourRefusal::NoSuchTour    ? 404
                         : out.refusal == TourRefusal::RepeatedName || out.refusal == TourRefusal::TableFull ? 409
                                                                                                             : 400;
      return refused(status, tourRefusalText(out.refusal));
    }
    OpResult ok;
    ok.status = out.created ? 201 : 200;
    ok.with("tour", static_cast<long long>(out.number));
    return ok;
  };
  return p;
}

WorkPlan tourDeletePlan(Session&, const OpArgs& a) {
  const std::string tour = a.text("tour");
  WorkPlan p;
  p.commit = [tour](Session& session, const Delivery&) {
    if (!deleteTour(session, tour)) return refused(404, tourRefusalText(TourRefusal::NoSuchTour));
    return OpResult{};
  };
  return p;
}

WorkPlan tourStartPlan(Session& s, const OpArgs& a) {
  // Resolved now, by name or number with the session's language. Running the tour is left to the
  // caller through p.tour.
  const auto number = s.tours().find(a.text("tour"), s.language());
  if (!number) return refusedPlan(404, tourRefusalText(TourRefusal::NoSuchTour));
  WorkPlan p;
  p.tour = TourRequest{TourAction::Start, *number};
  return p;
}

WorkPlan tourTimerAddPlan(Session&, const OpArgs& a) {
  TourTimerAddRequest r;
  // Choice index 0 is start and 1 is stop. Only a start names a tour, which stays text until
  // addTourTimer resolves it.
  r.action = a.integer("action") == 0 ? TourTimerAction::Start : TourTimerAction::Stop;
  if (r.action == TourTimerAction::Start) {
    if (!a.has("tour")) return refusedPlan(400, "\"tour\" is missing: a start names its tour");
    r.tour = a.text("tour");
  } else if (a.has("tour")) {
    return refusedPlan(400, "\"tour\" goes with a start only");
  }
  r.repeatKind = a.optInteger("repeat").value_or(3);
  r.at = a.time("at");
  if (const auto day = a.optInteger("day")) {
    r.dayOfWeek = *day;
  } else if (isValidCivil(r.at)) {
    r.dayOfWeek = dayOfWeek(toCivilSeconds(r.at));
  }
  WorkPlan p;
  // Each refusal of the tour timer table is mapped to a status and reuses the timer and tour
  // texts.
  p.commit = [r](Session& session, const Delivery&) {
    const TourTimerAddOutcome out = addTourTimer(session, r);
    switch (out.refusal) {
      case TourTimerRefusal::None: break;
      case TourTimerRefusal::NoSuchTour: return refused(404, tourRefusalText(TourRefusal::NoSuchTour));
      case TourTimerRefusal::BadKind: return refused(400, timerRefusalText(TimerRefusal::BadKind));
      case TourTimerRefusal::BadTime: return refused(400, timerRefusalText(TimerRefusal::BadTime));
      case TourTimerRefusal::TableFull:
        return refused(409, "all " + std::to_string(kTourTimerSlots) + " tour timer entries are in use");
    }
    OpResult ok;
    ok.status = 201;
    ok.with("slot", static_cast<long long>(out.slot));
    return ok;
  };
  return p;
}

WorkPlan tourTimerDeletePlan(Session&, const OpArgs& a) {
  // Tour timer entries count from 1, per the row's range 1..kTourTimerSlots.
  const int slot = a.integer("slot");
  WorkPlan p;
  p.commit = [slot](Session& session, const Delivery&) {
    if (!deleteTourTimer(session, slot)) return refused(404, "tour timer " + std::to_string(slot) + " is not in use");
    return OpResult{};
  };
  return p;
}

// Stop, pause and resume act on the running tour, so the number is 0 and the arguments are
// ignored.
std::function<WorkPlan(Session&, const OpArgs&)> tourAction(TourAction action) {
  return [action](Session&, const OpArgs&) {
    WorkPlan p;
    p.tour = TourRequest{action, 0};
    return p;
  };
}

std::string alarmRefusalText(AlarmRefusal r) {
  switch (r) {
    case AlarmRefusal::NoSuchAlarm: return "no such alarm (a defined alarm's name, or its number 1.." + std::to_string(kAlarmSlots) + ")";
    case AlarmRefusal::BadName:
      return "an alarm's name has 1.." + std::to_string(kMaxAlarmNameLength) +
             " characters, no control characters and no blanks at its ends";
    case AlarmRefusal::NumberName: return "an alarm's name may not be a number (numbers name the alarms' slots)";
    case AlarmRefusal::RepeatedName: return "another alarm has that name";
    case AlarmRefusal::TableFull: return "all " + std::to_string(kAlarmSlots) + " alarms are defined";
    case AlarmRefusal::BadPriority:
      return "\"priority\" must be " + std::to_string(kMinAlarmPriority) + ".." + std::to_string(kMaxAlarmPriority);
    case AlarmRefusal::BadHold: return "\"hold\" must be 0.." + std::to_string(kMaxAlarmHoldSeconds) + " seconds";
    case AlarmRefusal::BadPlan: return "the plan is not a plan of this product";
    case AlarmRefusal::NoLayout: return "an alarm shows either a plan (\"plan\") or a source on units (\"source\", \"units\")";
    case AlarmRefusal::BadInput: return "\"input\" and \"units\" go with a source, not with a plan";
    case AlarmRefusal::None: break;
  }
  return {};
}

WorkPlan alarmSetPlan(Session& s, const OpArgs& a) {
  Alarm alarm;
  alarm.name = a.text("alarm");
  alarm.priority = a.integer("priority");
  alarm.hold = a.optInteger("hold").value_or(0);
  // The plan is kept as given, from 1.
  if (a.has("plan")) alarm.plan = a.integer("plan");
  if (a.has("source")) {
    // Kept by name, as the product lists it: the same source whatever the
    // list's order on another product.
    const auto sources = sourceList(s.values().boardSel);
    // The source is stored by name, taken from its checked index. Units default to the text "all",
    // as unitsText would write it.
    alarm.source = std::string(sources[static_cast<std::size_t>(a.integer("source"))].name);
    alarm.units = a.has("units") ? unitsText(a.units("units")) : std::string("all");
    alarm.input = a.optInteger("input").value_or(0);
  } else if (a.has("units") || a.has("input")) {
    return refusedPlan(400, alarmRefusalText(alarm.plan ? AlarmRefusal::BadInput : AlarmRefusal::NoLayout));
  }
  // A plan and a source together are refused. Neither of them passes here, and setAlarm decides on
  // that case.
  if (alarm.plan && !alarm.source.empty()) return refusedPlan(400, alarmRefusalText(AlarmRefusal::NoLayout));
  WorkPlan p;
  // Nothing is sent. Statuses follow tourSetPlan's pattern: 404 for an unknown alarm, 409 for a
  // repeated name or full table, and 400 otherwise.
  p.commit = [alarm](Session& session, const Delivery&) {
    const AlarmSetOutcome out = setAlarm(session, alarm.name, alarm);
    if (!out.ok()) {
      const int status = out.refusal == AlarmRefusal::NoSuchAlarm ? 404
                         : out.refusal == AlarmRefusal::RepeatedName || out.refusal == AlarmRefusal::TableFull ? 409
                                                                                                               : 400;
      return refused(status, alarmRefusalText(out.refusal));
    }
    OpResult ok;
    ok.status = out.created ? 201 : 200;
    ok.with("alarm", static_cast<long long>(out.number));
    return ok;
  };
  return p;
}

WorkPlan alarmDeletePlan(Session&, const OpArgs& a) {
  const std::string alarm = a.text("alarm");
  WorkPlan p;
  p.commit = [alarm](Session& session, const Delivery&) {
    if (!deleteAlarm(session, alarm)) return refused(404, alarmRefusalText(AlarmRefusal::NoSuchAlarm));
    return OpResult{};
  };
  return p;
}

std::function<WorkPlan(Session&, const OpArgs&)> alarmAction(AlarmAction action) {
  return [action](Session& s, const OpArgs& a) {
    // Resolved now, so an unknown alarm is refused before the running wall gets the request.
    const auto number = s.alarms().find(a.text("alarm"));
    if (!number) return refusedPlan(404, alarmRefusalText(AlarmRefusal::NoSuchAlarm));
    WorkPlan p;
    p.alarm = AlarmRequest{action, *number};
    return p;
  };
}

WorkPlan rawScriptPlan(Session&, const OpArgs& a) {
  // The script is parsed now, so a syntax error is a 400 and nothing is sent.
  const ScriptParse parse = parseScript(a.text("script"));
  if (!parse.ok()) return refusedPlan(400, parse.error);
  WorkPlan p;
  p.script = parse.script;
  p.sequence = true;
  // Reports each read's reply in order, as hex text or null when none came, together with any
  // delivery refusal.
  p.commit = [](Session&, const Delivery& d) {
    OpResult r = deliveryRefusal(d).value_or(OpResult{});
    std::vector<std::optional<std::string>> reads;
    for (const ReadResult& rr : d.reads) reads.push_back(rr.reply ? std::optional<std::string>(hexText(*rr.reply)) : std::nullopt);
    r.with("reads", reads);
    return r;
  };
  return p;
}

std::vector<OperationSpec> makeTable() {
  // Shared by the power and timer-system rows.
  const ArgSpec on{"on", ArgType::OnOff, true, 0, 0, {}, "on or off"};
  std::vector<OperationSpec> t;
  // Arguments are in row order, so with words the state comes first: "power on all".
  t.push_back({"power", "Power the units on or off", {on, units()}, "POST", "/power", OpRight::Operator,
               kEveryFrontEnd, {}, ReplyView::None, 200, powerPlan});
  // takesUnits makes planOperation list the touched units, and stopsTour marks the switch as
  // stopping a running tour.
  t.push_back({"switch",
               "Input control: show a source on the units, with its matrix input",
               {units(),
                {"source", ArgType::Source, true, 0, 0, {}, "the source, by name (HDMI) or by index in the product's list"},
                {"input", ArgType::Integer, false, 1, 256, {}, "the matrix input, from 1 (default: the stored choice)"},
                {"single", ArgType::Flag, false, 0, 0, {}, "single screen (no wall mode)"},
                {"channel", ArgType::Integer, false, 0, kKestrelAvChannels - 1, {}, "the Kestrel AV channel"},
                {"switch-type", ArgType::Integer, false, 0, 2, {}, "0 video and audio, 1 video, 2 audio"}},
               "POST", "/switch", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::None, 200, switchPlan,
               /*stopsTour=*/true, /*takesUnits=*/true});
  // The API may send the command as "name" or "code"; both are stored under "command". The value
  // range is narrowed further by the frame format.
  t.push_back({"write",
               "ButtonWrite: a control-panel value to the units",
               {units(),
                {"command", ArgType::Code, true, 0, 0, {}, "the command, by name or code (0x.. or decimal)",
                 {"name", "code"}},
                {"value", ArgType::Integer, true, 0, 65279, {}, "the value"},
                {"factoryCode", ArgType::Text, false, 0, 16, {}, "the factory code (the factory reset only)"}},
               "POST", "/command", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::None, 200, writePlan});
  // A single unit only. The desktop is left out of the front ends, and the text says where it
  // reads instead.
  t.push_back({"read",
               "Read a control-panel value back from one unit",
               {{"units", ArgType::Unit, true, 0, 0, {}, "the unit: ROW,COL (from 1)"},
                {"command", ArgType::Code, true, 0, 0, {}, "the command, by name or code", {"name", "code"}}},
               "POST", "/read", OpRight::Operator, kWallctl | kApi | kLine, "the desktop reads through its control pages",
               ReplyView::None, 200, readPlan});
  t.push_back({"plan-recall", "Recall a saved plan", {plan()}, "POST", "/plans/{plan}/recall", OpRight::Operator,
               kEveryFrontEnd, {}, ReplyView::None, 200, planRecallPlan, /*stopsTour=*/true});
  t.push_back({"plan-save", "保存模式: save the wall as a plan", {plan()}, "POST", "/plans/{plan}/save",
               OpRight::Operator, kEveryFrontEnd, {}, ReplyView::None, 200, planSavePlan});
  // name is the row's last argument, so on a line it takes the rest of the words.
  t.push_back({"plan-rename",
               "Rename a plan",
               {plan(), {"name", ArgType::Name, true, 0, kMaxNameLength, {}, "the new name (no control characters)"}},
               "POST", "/plans/{plan}/rename", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::Plans, 200,
               planRenamePlan});
  t.push_back({"pip-open",
               "开子窗口: open a picture-in-picture window on the units",
               {units(),
                {"size", ArgType::Integer, true, 0, kSizePresets - 1, {}, "the size preset"},
                {"position", ArgType::Integer, true, 0, kPositionPresets - 1, {}, "the position preset"},
                {"source", ArgType::Source, false, 0, 0, {}, "the sub-source (default: the stored choice)"},
                {"input", ArgType::Integer, false, 1, 256, {}, "the sub-source's matrix input, from 1"}},
               "POST", "/windows/open", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::None, 200, pipOpenPlan});
  t.push_back({"pip-close", "关子窗口: close the windows on the units", {units()}, "POST", "/windows/close",
               OpRight::Operator, kEveryFrontEnd, {}, ReplyView::None, 200, pipClosePlan});
  // command and at are required and filled by position first. The date and clock words of "at" are
  // joined by timeWords.
  t.push_back({"timer-add",
               "Add a timer entry in the first free slot",
               {{"command", ArgType::Choice, true, 0, 0, {"power-on", "power-off", "plan"}, "what the entry does"},
                {"at", ArgType::Time, true, 0, 0, {}, "\"YYYY-MM-DD HH:MM:SS\" (the date counts for once only)"},
                {"repeat", ArgType::Choice, false, 0, 0, {"once", "minute", "hour", "day", "week", "month", "year"},
                 "the repeat kind (default: day)"},
                {"plan", ArgType::Plan, false, 0, 0, {}, "the plan, from 1 (plan command)"},
                {"day", ArgType::Integer, false, 0, 6, {}, "day of the week, 0 = Sunday (default: the date's own)"},
                {"units", ArgType::Units, false, 0, 0, {}, "the units (default: the whole wall)"}},
               "POST", "/timers", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::Timers, 201, timerAddPlan});
  t.push_back({"timer-delete", "Delete a timer entry", {{"slot", ArgType::Integer, true, 0, kTimerSlots - 1, {}, "the slot"}},
               "DELETE", "/timers/{slot}", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::Timers, 200,
               timerDeletePlan});
  t.push_back({"timer-system", "The timer system's master switch", {on}, "POST", "/timers/system", OpRight::Operator,
               kEveryFrontEnd, {}, ReplyView::Timers, 200, timerSystemPlan});
  // The only operator row here that needs Admin, and it is offered only to wallctl and the API.
  t.push_back({"script",
               "A raw script in its text form (send/pause/read lines)",
               {{"script", ArgType::Text, true, 0, kMaxScriptLength, {}, "the script"}},
               "POST", "/script", OpRight::Admin, kWallctl | kApi,
               "the line protocol carries one line; wallctl run-script and the API take whole scripts",
               ReplyView::None, 200, rawScriptPlan});
  // Tours: their definitions, and the one that runs. The running tour lives
  // in the running wall (wallcontrol, wallctl serve); a wallctl without one
  // can define tours but not run them.
  const ArgSpec tour{"tour", ArgType::Name, true, 0, kMaxTourNameLength, {}, "the tour: its name or its number 1..16"};
  // A Name argument, so a tour's number such as "3" also passes here and is resolved later.
  t.push_back({"tour-set",
               "轮巡: define a tour, or give a defined one new steps",
               {tour, {"steps", ArgType::Text, true, 0, 1024, {}, "the steps: PLAN:SECONDS ... (at least 3 seconds each)"}},
               "PUT", "/tours/{tour}", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::Tours, 200, tourSetPlan});
  t.push_back({"tour-delete", "Delete a tour", {tour}, "DELETE", "/tours/{tour}", OpRight::Operator, kEveryFrontEnd, {},
               ReplyView::Tours, 200, tourDeletePlan});
  t.push_back({"tour-start", "Start a tour (the one running stops)", {tour}, "POST", "/tours/{tour}/start",
               OpRight::Operator, kEveryFrontEnd, {}, ReplyView::None, 200, tourStartPlan});
  t.push_back({"tour-stop", "Stop the running tour", {}, "POST", "/tours/stop", OpRight::Operator, kEveryFrontEnd, {},
               ReplyView::None, 200, tourAction(TourAction::Stop)});
  t.push_back({"tour-pause", "Hold the running tour on its step", {}, "POST", "/tours/pause", OpRight::Operator,
               kEveryFrontEnd, {}, ReplyView::None, 200, tourAction(TourAction::Pause)});
  t.push_back({"tour-resume", "Let a held tour go on", {}, "POST", "/tours/resume", OpRight::Operator, kEveryFrontEnd,
               {}, ReplyView::None, 200, tourAction(TourAction::Resume)});
  t.push_back({"tour-timer-add",
               "A timer entry that starts or stops a tour",
               {{"action", ArgType::Choice, true, 0, 0, {"start", "stop"}, "start a tour, or stop the running one"},
                {"at", ArgType::Time, true, 0, 0, {}, "\"YYYY-MM-DD HH:MM:SS\" (the date counts for once only)"},
                {"tour", ArgType::Name, false, 0, kMaxTourNameLength, {}, "the tour a start names: its name or number"},
                {"repeat", ArgType::Choice, false, 0, 0, {"once", "minute", "hour", "day", "week", "month", "year"},
                 "the repeat kind (default: day)"},
                {"day", ArgType::Integer, false, 0, 6, {}, "day of the week, 0 = Sunday (default: the date's own)"}},
               "POST", "/tours/timers", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::Tours, 201,
               tourTimerAddPlan});
  t.push_back({"tour-timer-delete",
               "Delete a timer entry that starts or stops a tour",
               {{"slot", ArgType::Integer, true, 1, kTourTimerSlots, {}, "the entry, from 1"}},
               "DELETE", "/tours/timers/{slot}", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::Tours, 200,
               tourTimerDeletePlan});
  // Alarms: defining them is an administrator's, raising and clearing an
  // operator's. The raised alarms live in the running wall, like the tour.
  const ArgSpec alarm{"alarm", ArgType::Name, true, 0, kMaxAlarmNameLength, {}, "the alarm: its name (or its number 1..16)"};
  // Defining alarms needs Admin, while raising and clearing them is an operator's.
  t.push_back({"alarm-set",
               "报警: define an alarm (a plan, or a source on units), or change a defined one",
               {alarm,
                {"priority", ArgType::Integer, true, kMinAlarmPriority, kMaxAlarmPriority, {},
                 "1 the most urgent .. 9 the least"},
                {"plan", ArgType::Plan, false, 0, 0, {}, "the plan it shows, from 1"},
                {"source", ArgType::Source, false, 0, 0, {}, "or the source it shows, by name or index"},
                {"units", ArgType::Units, false, 0, 0, {}, "the source's units (default: the whole wall)"},
                {"input", ArgType::Integer, false, 1, kMaxAlarmInput, {}, "the source's matrix input, from 1"},
                {"hold", ArgType::Integer, false, 0, kMaxAlarmHoldSeconds, {},
                 "seconds it stays up (default 0: until cleared)"}},
               "PUT", "/alarms/{alarm}", OpRight::Admin, kEveryFrontEnd, {}, ReplyView::Alarms, 200, alarmSetPlan});
  t.push_back({"alarm-delete", "Delete an alarm", {alarm}, "DELETE", "/alarms/{alarm}", OpRight::Admin,
               kEveryFrontEnd, {}, ReplyView::Alarms, 200, alarmDeletePlan});
  t.push_back({"alarm-raise", "Raise an alarm: its layout goes up (raised again: no change)", {alarm}, "POST",
               "/alarms/{alarm}/raise", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::None, 200,
               alarmAction(AlarmAction::Raise)});
  t.push_back({"alarm-clear", "Clear an alarm: the wall gets back what it showed (not raised: no change)", {alarm},
               "POST", "/alarms/{alarm}/clear", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::None, 200,
               alarmAction(AlarmAction::Clear)});
  // 撤销: the history's entry undone, as a new operation of its own.
  t.push_back({"history-undo", "撤销: put back what the wall showed before a history entry (a switch, a plan recall, a window opened)",
               {{"entry", ArgType::Integer, true, 1, 2147483647, {}, "the history entry's number"}}, "POST",
               "/history/{entry}/undo", OpRight::Operator, kEveryFrontEnd, {}, ReplyView::Wall, 200,
               [](Session&, const OpArgs& a) {
                 WorkPlan p;
                 p.undoEntry = a.integer("entry");
                 return p;
               },
               true});
  return t;
}

}  // namespace

// Built on the first call and kept for the program's life, so the row pointers returned below stay
// valid.
const std::vector<OperationSpec>& operationTable() {
  static const std::vector<OperationSpec> table = makeTable();
  return table;
}

// A linear search with an exact, case-sensitive name; nullptr when no row has that name.
const OperationSpec* findOperation(std::string_view name) {
  for (const OperationSpec& op : operationTable()) {
    if (op.name == name) return &op;
  }
  return nullptr;
}

// Only rows offered to the API with the same method are tried, and the first row in table order
// that matches wins. Literal segments must be equal, and a "{name}" segment takes any segment,
// even an empty one, as a Word. For example, DELETE "/timers/7" matches "/timers/{slot}" with slot
// "7". raw is written only on a match, and path values replace body members of the same name.
const OperationSpec* findOperationByRoute(std::string_view method, std::string_view path, RawArgs& raw) {
  auto split = [](std::string_view p) {
    std::vector<std::string_view> parts;
    // A leading slash is dropped, but a trailing one leaves an empty last part, so "/timers/" has
    // two parts and does not match "/timers".
    std::size_t start = p.empty() || p[0] != '/' ? 0 : 1;
    while (start <= p.size()) {
      const std::size_t slash = p.find('/', start);
      parts.push_back(p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    return parts;
  };
  const auto want = split(path);
  for (const OperationSpec& op : operationTable()) {
    if (op.method != method || !(op.frontEnds & kApi)) continue;
    const auto pattern = split(op.path);
    if (pattern.size() != want.size()) continue;
    RawArgs found;
    bool match = true;
    for (std::size_t i = 0; match && i < pattern.size(); ++i) {
      if (pattern[i].size() > 2 && pattern[i].front() == '{') {
        found[std::string(pattern[i].substr(1, pattern[i].size() - 2))] = RawArg::ofWord(std::string(want[i]));
      } else {
        match = pattern[i] == want[i];
      }
    }
    if (!match) continue;
    for (auto& [k, v] : found) raw[k] = v;
    return &op;
  }
  return nullptr;
}

// Builds one usage line: required arguments as upper-case placeholders, optional ones as [--name
// WORD], and flags as [--name]. For the switch row this gives "switch UNITS SOURCE [--input INPUT]
// [--single] [--channel CHANNEL] [--switch-type SWITCH-TYPE]".
std::string usageOf(const OperationSpec& op) {
  std::string u = op.name;
  for (const ArgSpec& a : op.args) {
    std::string word;
    switch (a.type) {
      case ArgType::OnOff: word = "on|off"; break;
      case ArgType::Flag: word = "--" + a.name; break;
      case ArgType::Choice: {
        for (const std::string& c : a.choices) word += (word.empty() ? "" : "|") + c;
        break;
      }
      default: {
        word = a.name;
        std::transform(word.begin(), word.end(), word.begin(), [](char c) { return c == '-' ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
      }
    }
    if (a.type == ArgType::Flag) {
      u += " [" + word + "]";
    } else if (!a.required) {
      u += " [--" + a.name + " " + word + "]";
    } else {
      u += " " + word;
    }
  }
  return u;
}

// A cancel is reported before dropped commands. A delivery with neither gives nothing, so callers
// go on to their own result.
std::optional<OpResult> deliveryRefusal(const Delivery& d) {
  if (d.cancelled) return refused(409, "cancelled");
  if (d.dropped > 0) return refused(503, std::to_string(d.dropped) + " commands not sent: port not open");
  return std::nullopt;
}

WorkPlan planOperation(const OperationSpec& op, Session& session, const RawArgs& raw) {
  OpArgs args;
  try {
    // Any ArgError becomes a 400 refusal, and the row's plan function is not called.
    args = checkArgs(op.args, raw, session);
  } catch (const ArgError& e) {
    return refusedPlan(400, e.message);
  }
  WorkPlan work = op.plan(session, args);
  work.operation = op.name;
  work.stopsTour = op.stopsTour;
  // Touches are listed only for rows with takesUnits, an accepted plan and units given, as
  // row-major indexes. With 4 columns, units 2,2,2,3 (0-based row 1, columns 1..2) give 5 and 6.
  if (op.takesUnits && !work.refusal && args.has("units")) {
    const Selection& u = args.units("units");
    for (int r = u.top; r <= u.bottom; ++r) {
      for (int c = u.left; c <= u.right; ++c) work.touches.push_back(r * session.columns() + c);
    }
  }
  return work;
}

}  // namespace wall
