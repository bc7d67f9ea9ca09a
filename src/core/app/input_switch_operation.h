#pragma once
// The input switch as one operation: "确 定" of the input-control dialog,
// `wallctl send switch` and the remote API build the same plan from the
// session, send its script, and only then make the units' new source
// current. A switch that was cancelled before its wall command went out, or
// whose wall command was dropped by a port that is down, leaves the units
// (labels, Source keys) as they were: the grid never claims a source the
// wall did not get.

#include <optional>

#include "core/matrix/input_control_model.h"
#include "core/matrix/input_switch.h"

namespace wall {

class Session;

// What the confirm needs from the session, read at the moment of the
// confirm: the wiring, brands, flags and delays last saved.
InputControlModel::Context inputSwitchContext(const Session& session);

// The request "确 定" makes for `units` in command format `cmdForm`: the
// session's wiring, flags, delays and switch type with the dialog's stored
// choices (storedInputChoices). Callers without the dialog (wallctl, the
// remote API) then apply their own words to it.
InputSwitchRequest storedSwitchRequest(Session& session, const Selection& units, int cmdForm, int sourceCode);

// How far the switch's script got: steps carried out and sends dropped.
struct SwitchDelivery {
  int stepsDone = 0;
  int dropped = 0;
  bool cancelled = false;
};

// Whether the plan's wall command reached the line.
bool wallCommandSent(const InputSwitchPlan& plan, const SwitchDelivery& delivery);

// After the script ran: when its wall command went out, the units show the
// plan's source (one batch, one notice) and the matrices' current inputs
// follow the routes made. True when applied.
bool finishInputSwitch(Session& session, const InputSwitchPlan& plan, const SwitchDelivery& delivery);

}  // namespace wall
