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

}  // namespace wall
