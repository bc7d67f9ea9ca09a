// wallctl script/send plan-save N, plan-recall N, matrix-recall N and
// preset KIND save|recall N: what "保存模式", the plan list's double
// click, MatrixRecallyPlan and a matrix's preset command send for plan
// number N. `send plan-save` and `send plan-recall` then write the
// settings as the program does.
#include <iostream>

#include "cli/cli_registry.h"
#include "cli/plan_session.h"
#include "cli/usage_error.h"
#include "core/app/matrix_recall_plan.h"
#include "core/app/plan_operations.h"
#include "core/matrix/brand_tables.h"
#include "core/plans/preset_commands.h"

namespace wall::cli {
namespace {

// Any refusal other than None becomes a UsageError, which main reports with exit status 2, worded
// for this plan index and session.
void refuseIf(PlanRefusal refusal, int planIndex, const Session& session) {
  if (refusal != PlanRefusal::None) throw UsageError(refusalText(refusal, planIndex, session));
}

// Each log line goes to standard error with the "wallctl: " prefix.
void printLog(const std::vector<std::string>& log) {
  for (const std::string& line : log) std::cerr << "wallctl: " << line << "\n";
}

// Takes exactly one word. planIndexArg reads N against a freshly loaded session, and a refused
// save throws before any script is returned.
Script planSaveScript(CliContext& ctx, const std::vector<std::string>& w) {
  OpArgs(w, {}).expect(1, "plan-save N");
  const auto session = loadSession(ctx);
  const int n = planIndexArg(*session, w, 0);
  const PlanSave save = buildSavePlan(*session, n);
  refuseIf(save.refusal, n, *session);
  return save.script;
}

Script planRecallScript(CliContext& ctx, const std::vector<std::string>& w) {
  OpArgs(w, {}).expect(1, "plan-recall N");
  const auto session = loadSession(ctx);
  const int n = planIndexArg(*session, w, 0);
  const PlanOutcome out = buildListRecall(*session, n);
  refuseIf(out.refusal, n, *session);
  printLog(out.log);
  return out.script;
}

Script matrixRecallScript(CliContext& ctx, const std::vector<std::string>& w) {
  OpArgs(w, {}).expect(1, "matrix-recall N");
  const auto session = loadSession(ctx);
  const int n = planIndexArg(*session, w, 0);
  // buildMatrixRecallyPlan takes only the session, so plan n must be made current first.
  session->plans().setCurrent(n);
  const MatrixRecall recall = buildMatrixRecallyPlan(*session);
  refuseIf(recall.refusal, n, *session);
  printLog(recall.log);
  return recall.script;
}

MatrixKind kindArg(const std::string& word) {
  for (MatrixKind kind : kMatrixKinds) {
    if (word == kindKey(kind)) return kind;
  }
  throw UsageError("KIND must be VGA, AV, DVI or YUV, not '" + word + "'");
}

// Checks in this order: three words, then KIND, then the action word, then N. A bad KIND is
// therefore reported even when N is also bad.
Script presetCommand(CliContext& ctx, const std::vector<std::string>& w) {
  constexpr const char* kUsage = "preset KIND save|recall N";
  OpArgs a(w, {});
  a.expect(3, kUsage);
  const MatrixKind kind = kindArg(a.at(0));
  if (a.at(1) != "save" && a.at(1) != "recall") throw UsageError(std::string("usage: ") + kUsage);
  const auto session = loadSession(ctx);
  const int n = planIndexArg(*session, w, 2);
  const MatrixSettings& s = session->matrices().of(kind);
  const BrandRow* row = findBrandRow(kind, s.company);
  // When no brand row matches the kind's configured company, the result is an empty script rather
  // than a refusal.
  if (!row) return {};
  return presetScript(row->preset, a.at(1) == "save" ? PresetAction::Save : PresetAction::Recall,
                      {kind, n, s.id, session->values().inputControlMode,
                       matrixDevice(kind, session->values().portFlags)});
}

// The after-send hooks read N from the same words again against a new session, then write the plan
// change as the program does.
void saveAfterSend(CliContext& ctx, const std::vector<std::string>& w) {
  const auto session = loadSession(ctx);
  savePlan(*session, planIndexArg(*session, w, 0));
}

void recallAfterSend(CliContext& ctx, const std::vector<std::string>& w) {
  const auto session = loadSession(ctx);
  recallPlanFromList(*session, planIndexArg(*session, w, 0));
}

const ScriptOpRegistrar saveOp({"plan-save", "plan-save N", "保存模式: save plan N (1-based)", planSaveScript});
const ScriptOpRegistrar recallOp({"plan-recall", "plan-recall N", "Recall plan N from the list", planRecallScript});
const ScriptOpRegistrar matrixOp({"matrix-recall", "matrix-recall N", "MatrixRecallyPlan for plan N",
                                  matrixRecallScript});
const ScriptOpRegistrar presetOp({"preset", "preset KIND save|recall N",
                                  "A matrix kind's preset command for plan N (KIND: VGA, AV, DVI, YUV)",
                                  presetCommand});
// The hooks are keyed by op name and match the "plan-save" and "plan-recall" registrations above.
const AfterSendRegistrar saveHook("plan-save", saveAfterSend);
const AfterSendRegistrar recallHook("plan-recall", recallAfterSend);

}  // namespace
}  // namespace wall::cli
