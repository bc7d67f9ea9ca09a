#pragma once
// The plan list's operations: save ("保存模式"), rename ("重命名") and
// recall by double click. Each returns the script to run and applies its
// state changes - settings written as one batch - or says why it refused.
// The build functions change nothing (wallctl prints what would be sent).

#include <string>
#include <vector>

#include "core/link/script.h"
#include "core/plans/plan_recall.h"
#include "core/plans/plan_rename.h"
#include "core/plans/plan_save.h"

#include "core/app/matrix_recall_plan.h"

namespace wall {

class Session;

struct PlanOutcome {
  PlanRefusal refusal = PlanRefusal::None;
  Script script;
  std::vector<std::string> log;
  bool ok() const { return refusal == PlanRefusal::None; }
};

// Save plan `planIndex` (0-based): refused when the product has no such
// plan or the wall's entries pass the tables, before anything is written.
PlanSave buildSavePlan(Session& session, int planIndex);
PlanOutcome savePlan(Session& session, int planIndex);

// Rename: Ok writes Wall_Mode<n> (one batch); a repeat or an empty name
// changes nothing, and so does a plan outside the count.
RenameCheck renamePlan(Session& session, int planIndex, const std::string& name);

// Recall from the list: the current plan becomes `planIndex`; an unsaved
// plan is refused; else MatrixRecallyPlan and the wall's recall frame in
// the SwitchOrder, with the MatrixToScreenTime pause between them.
PlanOutcome buildListRecall(Session& session, int planIndex);  // changes nothing
PlanOutcome recallPlanFromList(Session& session, int planIndex);

// The same two as work that follows the wire: built without changing
// anything, committed only once the script has gone out in full. A recall
// or save that was refused, dropped or cancelled leaves the current plan,
// the saved flags, the sources and the file as they were.
struct PlanWork {
  PlanRefusal refusal = PlanRefusal::None;
  int planIndex = 0;
  Script script;
  std::vector<std::string> log;
  MatrixRecall matrix;  // a recall's matrix part, applied at commit
  PlanSave save;        // a save's keys, written at commit
  bool ok() const { return refusal == PlanRefusal::None; }
};
PlanWork planListRecallWork(Session& session, int planIndex);
void commitListRecall(Session& session, const PlanWork& work);
PlanWork planSaveWork(Session& session, int planIndex);
void commitPlanSave(Session& session, const PlanWork& work);

}  // namespace wall
