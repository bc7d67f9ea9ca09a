#pragma once
// Saving a plan ("保存模式"): the keys that keep the layout - the current
// plan, the saved flag, every matrix entry's input and every unit's
// source - and the script that tells every matrix in use to store its
// routing under the plan's number and the wall processor to save its mode.

#include <vector>

#include "core/link/script.h"
#include "core/matrix/matrix_state.h"
#include "core/plans/plan_store.h"
#include "core/settings/key_writes.h"
#include "core/settings/port_settings.h"

namespace wall {

struct PlanSaveRequest {
  int planIndex = 0;
  WallShape wall;
  bool dahliaOrElder = false;  // the product's mode frames use class B1
  int cmdForm = 0;
  const MatrixState& matrices;
  const std::vector<int>& sources;  // each unit's source, row-major
  bool matrixUse = true;            // Matrix_Use = 1
  PortFlags portFlags;
  int switchType = 1;
};

struct PlanSave {
  PlanRefusal refusal = PlanRefusal::None;
  KeyWrites writes;  // in the order they are written, one batch
  Script script;
};

PlanSave buildPlanSave(const PlanSaveRequest& request);

// The wall's mode frame to all units: 0xC9 saves, 0xCA recalls mode n + 1.
// Class B1 on Dahlia and Elder (and always in the 8-byte layout), else B0.
Bytes planModeFrame(int cmdForm, bool dahliaOrElder, std::uint8_t code, int planIndex);
inline constexpr std::uint8_t kSaveModeCode = 0xC9;
inline constexpr std::uint8_t kRecallModeCode = 0xCA;

}  // namespace wall
