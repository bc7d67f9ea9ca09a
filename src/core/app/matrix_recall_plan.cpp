/*
 * Recalls the session's current plan through the matrices. A recall is first built from the saved
 * plan's content without touching the session, then applied to the session, and the resulting
 * script is handed back for sending. A refusal stops the build before any plan content is read and
 * makes the apply step a no-op.
 */
#include "core/app/matrix_recall_plan.h"

#include "core/app/session.h"

namespace wall {

MatrixRecall buildMatrixRecallyPlan(Session& session) {
  const PlanStore& plans = session.plans();
  const int n = plans.current();
  if (!plans.saved(n)) {
    MatrixRecall refused;
    // A plan in the store that is not saved is NotSaved; a number the store does not contain is
    // OutOfRange.
    refused.refusal = plans.contains(n) ? PlanRefusal::NotSaved : PlanRefusal::OutOfRange;
    return refused;
  }
  const WallShape wall = session.wallShape();
  // The wall shape is checked before the plan's content is read from the file.
  if (!planFitsTables(wall)) {
    MatrixRecall refused;
    refused.refusal = PlanRefusal::WallTooLarge;
    return refused;
  }
  const SessionValues& v = session.values();
  const PlanContent content = readPlanContent(session.file(), n, wall);
  return buildMatrixRecall(
      MatrixRecallRequest{n, content, session.matrices(), wall, v.portFlags, v.matrixUse == 1, v.inputControlMode});
}

void applyMatrixRecall(Session& session, const MatrixRecall& recall) {
  // A refused recall leaves the file and the session untouched.
  if (recall.refusal != PlanRefusal::None) return;
  // The settings are written before the current plan, the current inputs and the sources are
  // refreshed. The single notice comes last, after the state it reports.
  writeKeys(session.file(), recall.writes);
  session.setCurrentPlan(session.plans().current());
  session.matrices().currentInput = recall.currentInput;
  session.reloadSources();
  // The grid, the plan list and the virtual wall follow the plan's sources.
  session.notify(Change::sources | Change::plans);
}

Script matrixRecallyPlan(Session& session) {
  MatrixRecall recall = buildMatrixRecallyPlan(session);
  applyMatrixRecall(session, recall);
  // The session is already updated before the caller sends this script.
  return std::move(recall.script);
}

}  // namespace wall
