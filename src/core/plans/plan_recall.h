#pragma once
// Recalling a plan: what the plan holds, read from the settings; the
// matrix part of a recall (MatrixRecallyPlan's script and the state it
// brings back); and the list recall's order around the wall's mode frame.

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/link/script.h"
#include "core/matrix/matrix_state.h"
#include "core/plans/plan_store.h"
#include "core/settings/key_writes.h"
#include "core/settings/port_settings.h"

namespace wall {

class SettingsFile;

// An entry the plan does not hold (saved when the wall was smaller).
inline constexpr std::int32_t kNotInPlan = INT32_MIN;

struct PlanContent {
  std::vector<int> sources;  // each unit's source, row-major; 12 when the plan has none
  // Per kind (AV, VGA, DVI, YPbPr): the input of each entry the plan holds,
  // kNotInPlan for the others.
  std::array<std::vector<std::int32_t>, 4> inputs;
};

// Reads the plan's keys for the wall's units and entries (inside one batch,
// so the file is looked at once).
PlanContent readPlanContent(SettingsFile& file, int planIndex, const WallShape& wall);

struct MatrixRecallRequest {
  int planIndex = 0;
  const PlanContent& content;
  const MatrixState& matrices;
  WallShape wall;
  PortFlags portFlags;
  bool matrixUse = true;  // Matrix_Use = 1
  int switchType = 1;
};

struct MatrixRecall {
  PlanRefusal refusal = PlanRefusal::None;
  Script script;
  // The current inputs after the recall: the plan's entries, the others
  // as they were.
  std::array<MatrixTable, 4> currentInput{};
  std::vector<int> sources;  // the units' sources after the recall
  KeyWrites writes;          // the current plan and each unit's source, one batch
  std::vector<std::string> log;
};

// MatrixRecallyPlan's work for a saved plan: the plan's inputs and
// sources become current; each kind in the order VGA, AV, DVI, YPbPr is
// brought back by its brand's recall preset, or by re-sending one switch
// command per wired output (each output once, to the input of its first
// entry the plan holds), with 1000 ms after the VGA, AV and DVI kinds
// whose brand is set. The saved flag is the caller's to check.
MatrixRecall buildMatrixRecall(const MatrixRecallRequest& request);

// The list recall: with SwitchOrder 1 the wall frame first, then the
// pause and the matrices; otherwise the matrices, the pause, the frame.
// The pause is MatrixToScreenTime × 10 ms.
Script listRecallScript(int switchOrder, int matrixToScreenTime, const Script& matrixPart, const Bytes& wallFrame);

}  // namespace wall
