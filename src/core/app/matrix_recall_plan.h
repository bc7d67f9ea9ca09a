#pragma once
// MatrixRecallyPlan: the matrix part of recalling the current plan and its
// per-unit sources. The plan list's double click, the timer system and the
// processor's recall notice all call it; the latter two set the current
// plan first and send the wall's mode frame themselves.
//
// An unsaved plan does nothing. Otherwise Wall_Mode, the units' sources
// and their Unit1 keys (one batch) and the matrices' current inputs become
// the plan's, and the script re-establishes every matrix in use.

#include "core/link/script.h"
#include "core/plans/plan_recall.h"

namespace wall {

class Session;

// What the recall of the current plan would send and change; nothing is
// applied (wallctl prints it). Refused as NotSaved for an unsaved plan and
// as WallTooLarge for a wall whose entries pass the tables.
MatrixRecall buildMatrixRecallyPlan(Session& session);
// Applies a built recall's changes to the session and the settings file.
void applyMatrixRecall(Session& session, const MatrixRecall& recall);

// Both: the script to run (empty when the plan is refused).
Script matrixRecallyPlan(Session& session);

}  // namespace wall
