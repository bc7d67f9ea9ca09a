#pragma once
// The wall-setup operations: the wall's size (Form4 and `wallctl wall-size`)
// and the main window's title (Form11).
//
// The per-unit keys keep their linear layout (unit index = row × columns +
// column): settings files and saved plans rely on it. A new column count
// therefore moves what those keys hold to other units; the operator is told
// what shifts before it happens.

#include <string>

#include "core/windows/free_splicing.h"

namespace wall {

class Session;

// What a resize would move to other units.
struct ResizeImpact {
  bool columnsChange = false;
  int unitsWithSource = 0;  // units of the current wall whose source is set
  int wiredEntries = 0;     // matrix output-map entries in use that the operator wired (stored)
  int savedPlans = 0;       // plans saved for the current layout
  // True when the operator is asked first.
  bool shifts() const { return columnsChange && (unitsWithSource + wiredEntries + savedPlans) > 0; }
};

ResizeImpact resizeImpact(Session& session, int rows, int columns);

// Rows and columns 1..30 (a value outside is held to that range): the keys
// in one batch, then the grid, colours, sources, wiring and every view
// follow the session's notice.
void resizeWall(Session& session, int rows, int columns);

// Free splicing's "应  用": the plan for the selection; when it is sound, the
// six texts as typed are stored under Anomaly in one batch.
SplicePlan applyFreeSplicing(Session& session, const SpliceFields& fields);
// The texts last applied (empty when none).
SpliceFields storedSpliceFields(Session& session);

// The title: stored as SETTING Caption; the window follows the notice.
void setWallTitle(Session& session, const std::string& caption);

}  // namespace wall
