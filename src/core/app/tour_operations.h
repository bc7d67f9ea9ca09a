#pragma once
// Defining tours: set (a new tour in the first free slot, or a defined one
// changed) and delete, each one settings batch and then one tours notice.
// Running them is the running wall's; see tour_player.h.

#include <optional>
#include <string>

#include "core/plans/tour_store.h"

namespace wall {

class Session;

struct TourSetOutcome {
  TourRefusal refusal = TourRefusal::None;
  int number = 0;  // the tour's number, from 1
  bool created = false;
  bool ok() const { return refusal == TourRefusal::None; }
};

// The tour an operator names ("Lobby" or "3"): a defined tour by its name or
// number takes the new steps (and keeps its name); a new name takes the
// first free slot; a free slot's number defines it under the default name.
// Nothing is written unless the whole tour passes the checks.
TourSetOutcome setTour(Session& session, const std::string& nameOrNumber, const std::vector<TourStep>& steps);
// Frees a defined tour; false when no tour answers to the name or number.
bool deleteTour(Session& session, const std::string& nameOrNumber);

}  // namespace wall
