// wallctl script|send pip-open, pip-close, pip-swap, roam, roam-reset: the
// sub-window panel's buttons and the roaming editor's release and reset on
// the selection's block. `script` prints; `send` sends and then updates the
// pop table and the Wall keys exactly as the program does.
#include <algorithm>
#include <iostream>

#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "core/app/pop_window_operations.h"
#include "core/app/session.h"
#include "core/matrix/matrix_kind.h"
#include "core/matrix/source_list.h"

namespace wall::cli {
namespace {

// Builds the sub-window and roaming scripts as plans worked out on the session with the command's
// selection. Each plan builder parses its words and asks the pop window operations for a PopPlan;
// checked turns a refusal into a UsageError and echoes the plan's log lines to stderr. The script
// operations keep only the plan's script. For the sent commands, the after-send hooks build the
// same plan again and pass it to finishPopPlan, which updates the session. Because of this, a plan
// builder must give the same plan when it is built twice from the same words and session.
constexpr const char* kOpenUsage = "pip-open --size S --pos P [--source IDX] [--input N]";
constexpr const char* kRoamUsage = "roam move|resize X Y W H";

// Gives the message for each refusal; None and any value not listed give an empty string.
std::string refusalText(PopRefusal r) {
  switch (r) {
    case PopRefusal::BeyondAddressRange:
      return "the block reaches past row or column 15, where unit addresses wrap: choose a block within 15 x 15";
    case PopRefusal::OutsideWall: return "the selection is not on the wall";
    case PopRefusal::BadPreset: return "size must be 0..9 and position 0..4";
    case PopRefusal::NoWindow: return "no open window has the selection's block";
    case PopRefusal::OffCanvas: return "the rectangle must lie on the 409 x 223 canvas and be at least 10 x 10";
    case PopRefusal::None: break;
  }
  return {};
}

// The session with the command's selection, as the grid would hold it.
Session& sessionFor(CliContext& ctx) {
  Session& s = ctx.session();
  // Each plan builder reads the block from the session, so the command's selection replaces
  // whatever was stored before.
  s.setSelection(ctx.selection());
  return s;
}

PopPlan checked(PopPlan plan) {
  if (!plan.ok()) throw UsageError(refusalText(plan.refusal));
  // Log lines are printed only once the plan is accepted, so a refused plan prints nothing but its
  // error.
  for (const std::string& line : plan.log) std::cerr << "wallctl: " << line << "\n";
  return plan;
}

PopPlan openPlan(CliContext& ctx, const std::vector<std::string>& words) {
  OpArgs a(words, {"--size", "--pos", "--source", "--input"});
  // No positional words at all: size and position come only from their options.
  a.expect(0, kOpenUsage);
  const auto size = a.optionNumber("--size", 0, kSizePresets - 1);
  const auto pos = a.optionNumber("--pos", 0, kPositionPresets - 1);
  // --size and --pos are written as options but are required; missing either one gives the usage
  // text.
  if (!size || !pos) throw UsageError(std::string("usage: ") + kOpenUsage);
  Session& s = sessionFor(ctx);
  const auto sources = sourceList(s.values().boardSel);
  std::optional<int> sourceCode;
  // --source is an index into the board's source list (0 to its size minus one), and the plan gets
  // that entry's source code.
  if (const auto idx = a.optionNumber("--source", 0, static_cast<std::int64_t>(sources.size()) - 1)) {
    sourceCode = sources[static_cast<std::size_t>(*idx)].sourceCode;
  }
  // Without --source, the stored sub-source choice for the session is used.
  PopSourceChoice src = storedPopSource(s, sourceCode);
  if (a.option("--input")) {
    // --input is only allowed when the sub-source maps to a matrix kind; otherwise there is no
    // input range to route from.
    const auto kind = src.sourceCode ? kindForSource(*src.sourceCode) : std::nullopt;
    if (!kind) throw UsageError("--input: the sub-source is not fed by a matrix");
    // The input range is at least 1 and at most kMatrixEntries. For example, an inputMax of 0
    // still allows input 1.
    const int inputs = std::clamp(s.matrices().of(*kind).inputMax, 1, kMatrixEntries);
    src.input = static_cast<int>(*a.optionNumber("--input", 1, inputs));
    // An explicit input also switches the window to routing through the matrix.
    src.useMatrix = true;
  }
  return checked(planPopOpen(s, static_cast<int>(*size), static_cast<int>(*pos), src));
}

PopPlan closePlan(CliContext& ctx, const std::vector<std::string>& words) {
  OpArgs(words, {}).expect(0, "pip-close");
  return checked(planPopClose(sessionFor(ctx)));
}

PopPlan swapPlan(CliContext& ctx, const std::vector<std::string>& words) {
  OpArgs(words, {}).expect(0, "pip-swap");
  return checked(planPopSwap(sessionFor(ctx)));
}

PopPlan roamPlan(CliContext& ctx, const std::vector<std::string>& words) {
  OpArgs a(words, {});
  a.expect(5, kRoamUsage);
  RoamPart part;
  if (a.at(0) == "move") {
    part = RoamPart::Move;
  } else if (a.at(0) == "resize") {
    part = RoamPart::Resize;
  } else {
    throw UsageError(std::string("usage: ") + kRoamUsage);
  }
  // Each value is bounded by the canvas width or height on its own. Whether the whole rectangle
  // fits and is at least 10 x 10 is left to planRoam, which refuses with OffCanvas.
  const PopRect rect{static_cast<int>(a.number(1, 0, kCanvasWidth, "X")), static_cast<int>(a.number(2, 0, kCanvasHeight, "Y")),
                     static_cast<int>(a.number(3, 0, kCanvasWidth, "W")), static_cast<int>(a.number(4, 0, kCanvasHeight, "H"))};
  return checked(planRoam(sessionFor(ctx), part, rect));
}

PopPlan resetPlan(CliContext& ctx, const std::vector<std::string>& words) {
  OpArgs(words, {}).expect(0, "roam-reset");
  return checked(planRoamReset(sessionFor(ctx)));
}

using PlanBuilder = PopPlan (*)(CliContext&, const std::vector<std::string>&);

// Adapts a plan builder to a script operation by discarding everything but the plan's script.
template <PlanBuilder build>
Script scriptOf(CliContext& ctx, const std::vector<std::string>& words) {
  return build(ctx, words).script;
}

// Adapts a plan builder to an after-send hook; the plan is built again from the same words, not
// carried over from the send.
template <PlanBuilder build>
void finish(CliContext& ctx, const std::vector<std::string>& words) {
  // Built again from the same session and file: the same plan the send used.
  finishPopPlan(ctx.session(), build(ctx, words));
}

const ScriptOpRegistrar openOp({"pip-open", kOpenUsage,
                                "开子窗口: a window on the selection's block (presets, sub-source, matrix route)",
                                scriptOf<openPlan>});
const ScriptOpRegistrar closeOp({"pip-close", "pip-close", "关子窗口: close the windows on the selection",
                                 scriptOf<closePlan>});
// No after-send hook is registered for pip-swap here, so sending it does not call finishPopPlan.
const ScriptOpRegistrar swapOp({"pip-swap", "pip-swap", "主副交换: swap main and sub picture", scriptOf<swapPlan>});
const ScriptOpRegistrar roamOp({"roam", kRoamUsage,
                                "Move or resize the selection's window (canvas pixels at release)", scriptOf<roamPlan>});
const ScriptOpRegistrar resetOp({"roam-reset", "roam-reset", "漫游窗口复位: reset the roaming window",
                                 scriptOf<resetPlan>});
// Each hook runs after its command is sent, with the same words, and rebuilds the plan the send
// used.
const AfterSendRegistrar openHook("pip-open", finish<openPlan>);
const AfterSendRegistrar closeHook("pip-close", finish<closePlan>);
const AfterSendRegistrar roamHook("roam", finish<roamPlan>);
const AfterSendRegistrar resetHook("roam-reset", finish<resetPlan>);

}  // namespace
}  // namespace wall::cli
