#pragma once
// The bytes a schedule entry sends, apart from the plan's matrix recall
// (which the application layer puts first): the entry's wall frame and,
// for a plan entry, the matrix preamble of the brands that need it.

#include "core/link/script.h"
#include "core/matrix/matrix_state.h"
#include "core/schedule/timer_table.h"
#include "core/settings/port_settings.h"

namespace wall {

// The wall frame for the entry's rectangle: FB B1 A1 A2 cmd param 00 AE in
// the 8-byte layout; FB B0/B1 StartH StartL EndH EndL cmd param AE in the
// 9-byte layout; FB B0/B1 A1 A2 cmd param AE otherwise. A1 and A2 are
// (row << 4) + column of the 1-based fields, kept to 8 bits; class B1 on
// product types 3 and 4.
Bytes timerWallFrame(const TimerEntry& entry, int cmdForm, int boardSel);

struct PreambleContext {
  bool matrixUse = true;  // Matrix_Use ≠ 0
  int avCompany = 0;
  int vgaCompany = 0;
  int dviCompany = 0;
  PortFlags flags;
};

// The devices the preamble goes to after a plan entry's wall frame, by the
// first rule that matches (VGA, AV, DVI brand); empty when none does.
std::vector<int> preambleDevices(const PreambleContext& c);

// A plan entry's tail: when a rule matches, 1000 ms then the preamble on
// each of its devices; then, always, 200 ms.
Script preambleTail(const PreambleContext& c);

}  // namespace wall
