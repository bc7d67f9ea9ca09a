/*
 * Builds and applies plan saves and recalls from the plan list against a Session. The immediate
 * calls (savePlan, recallPlanFromList) change the session as soon as the work is built. The paired
 * calls (planListRecallWork with commitListRecall, planSaveWork with commitPlanSave) first build a
 * script and leave the session as it was, then apply the change only when the commit is called.
 * Every path refuses an index outside the plan list before it reads anything else. The recall
 * builders briefly make the target plan current, because the matrix recall is built from the
 * current plan.
 */
#include "core/app/plan_operations.h"

#include "core/app/matrix_recall_plan.h"
#include "core/app/product_types.h"
#include "core/app/session.h"
#include "core/plans/plan_names.h"
#include "core/settings/settings_file.h"

namespace wall {

namespace {

// Shared by the two recall paths: what the double click sends, with the
// matrix part already built.
PlanOutcome listRecall(Session& session, int planIndex, bool apply) {
  PlanOutcome out;
  if (!session.plans().contains(planIndex)) {
    out.refusal = PlanRefusal::OutOfRange;
    return out;
  }
  // The target plan is made current only for the matrix build. When apply is false, the previous
  // plan is restored straight after, so a dry build leaves the list untouched. When apply is true,
  // the target stays current even if the matrix part is refused.
  const int before = session.plans().current();
  session.plans().setCurrent(planIndex);
  MatrixRecall matrix = buildMatrixRecallyPlan(session);
  if (!apply) session.plans().setCurrent(before);
  if (matrix.refusal != PlanRefusal::None) {
    out.refusal = matrix.refusal;
    return out;
  }
  if (apply) applyMatrixRecall(session, matrix);
  const SessionValues& v = session.values();
  // The frame carries the recall mode code and the plan index. listRecallScript then joins it with
  // the matrix script, using the configured switch order and matrix-to-screen time.
  const Bytes frame = planModeFrame(v.cmdForm, isDahliaOrElder(v.boardSel), kRecallModeCode, planIndex);
  out.script = listRecallScript(v.switchOrder, v.matrixToScreenTime, matrix.script, frame);
  out.log = std::move(matrix.log);
  return out;
}

}  // namespace

// The save request takes its wall shape, board form, matrices, unit sources and port settings from
// the session. The matrix counts as in use only when matrixUse is exactly 1.
PlanSave buildSavePlan(Session& session, int planIndex) {
  if (!session.plans().contains(planIndex)) {
    PlanSave refused;
    refused.refusal = PlanRefusal::OutOfRange;
    return refused;
  }
  const SessionValues& v = session.values();
  return buildPlanSave(PlanSaveRequest{planIndex, session.wallShape(), isDahliaOrElder(v.boardSel), v.cmdForm,
                                       session.matrices(), session.units().sources(), v.matrixUse == 1, v.portFlags,
                                       v.inputControlMode});
}

// The save is applied at once: the keys are written, the plan becomes current and is marked saved,
// and then the script is returned for sending.
PlanOutcome savePlan(Session& session, int planIndex) {
  PlanSave save = buildSavePlan(session, planIndex);
  PlanOutcome out;
  out.refusal = save.refusal;
  if (save.refusal != PlanRefusal::None) return out;
  writeKeys(session.file(), save.writes);
  session.setCurrentPlan(planIndex);
  session.plans().markSaved(planIndex);
  out.script = std::move(save.script);
  session.notify(Change::plans);
  return out;
}

RenameCheck renamePlan(Session& session, int planIndex, const std::string& name) {
  const RenameCheck check = checkPlanName(session.planNames(), name);
  if (check != RenameCheck::Ok || !session.plans().contains(planIndex)) return check;
  // Refused by the file: said so, never reported as done.
  if (!writeKeys(session.file(), {{kPlanSection, planNameKey(planIndex), name}})) return RenameCheck::NotStored;
  session.notify(Change::plans);
  return check;
}

PlanOutcome buildListRecall(Session& session, int planIndex) { return listRecall(session, planIndex, false); }

PlanOutcome recallPlanFromList(Session& session, int planIndex) {
  PlanOutcome out = listRecall(session, planIndex, true);
  // The double click makes the plan current even when it is refused.
  if (out.refusal == PlanRefusal::NotSaved) {
    session.setCurrentPlan(planIndex);
    session.notify(Change::plans);
  }
  return out;
}

// This builds the same script as buildListRecall. It also keeps the matrix build in the work, so
// that commitListRecall can apply it after delivery.
PlanWork planListRecallWork(Session& session, int planIndex) {
  PlanWork work;
  work.planIndex = planIndex;
  if (!session.plans().contains(planIndex)) {
    work.refusal = PlanRefusal::OutOfRange;
    return work;
  }
  // MatrixRecallyPlan reads the current plan: borrowed for the build only.
  const int before = session.plans().current();
  session.plans().setCurrent(planIndex);
  work.matrix = buildMatrixRecallyPlan(session);
  session.plans().setCurrent(before);
  if (work.matrix.refusal != PlanRefusal::None) {
    work.refusal = work.matrix.refusal;
    return work;
  }
  const SessionValues& v = session.values();
  const Bytes frame = planModeFrame(v.cmdForm, isDahliaOrElder(v.boardSel), kRecallModeCode, planIndex);
  work.script = listRecallScript(v.switchOrder, v.matrixToScreenTime, work.matrix.script, frame);
  work.log = work.matrix.log;
  return work;
}

// Refused work is ignored. Unlike the immediate recall, the commit also marks the plan as the one
// on the wall.
void commitListRecall(Session& session, const PlanWork& work) {
  if (!work.ok()) return;
  session.plans().setCurrent(work.planIndex);
  session.plans().setOnWall(work.planIndex);
  applyMatrixRecall(session, work.matrix);
}

// The script is copied only when the save is accepted. The file writes stay in work.save until
// commitPlanSave.
PlanWork planSaveWork(Session& session, int planIndex) {
  PlanWork work;
  work.planIndex = planIndex;
  work.save = buildSavePlan(session, planIndex);
  work.refusal = work.save.refusal;
  if (work.ok()) work.script = work.save.script;
  return work;
}

// The file write and the current, on-wall and saved marks all happen here and nowhere earlier in
// the planned path.
void commitPlanSave(Session& session, const PlanWork& work) {
  if (!work.ok()) return;
  writeKeys(session.file(), work.save.writes);
  session.setCurrentPlan(work.planIndex);
  session.plans().setOnWall(work.planIndex);
  session.plans().markSaved(work.planIndex);
  session.notify(Change::plans);
}

}  // namespace wall
