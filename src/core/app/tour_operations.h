#pragma once
// Defining tours: set (a new tour in the first free slot, or a defined one
// changed) and delete, each one settings batch and then one tours notice.
// Running them is the running wall's; see tour_player.h.

#include <optional>
#include <string>

#include "core/plans/tour_player.h"
#include "core/plans/tour_store.h"
#include "core/schedule/civil_time.h"
#include "core/schedule/tour_timer.h"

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
// Frees a defined tour, and the timer entries that start it; false when no tour answers to the name or number.
bool deleteTour(Session& session, const std::string& nameOrNumber);

// Timer entries that start or stop a tour. A start names a defined tour;
// the entry keeps its number (a tour deleted later makes the firing a
// skipped one, said when it comes).
enum class TourTimerRefusal { None, NoSuchTour, BadKind, BadTime, TableFull };

struct TourTimerAddRequest {
  TourTimerAction action = TourTimerAction::Start;
  std::string tour;   // name or number, for a start
  int repeatKind = 3;  // every day
  CivilTime at;
  int dayOfWeek = 0;
};

struct TourTimerAddOutcome {
  TourTimerRefusal refusal = TourTimerRefusal::None;
  int slot = 0;  // from 1
  bool ok() const { return refusal == TourTimerRefusal::None; }
};

TourTimerAddOutcome addTourTimer(Session& session, const TourTimerAddRequest& request);
bool deleteTourTimer(Session& session, int slot);
// A due entry's request to the running tour; a used-up one-off entry is
// freed. Nothing when the slot is free.
std::optional<TourRequest> fireTourTimer(Session& session, int slot);

}  // namespace wall
