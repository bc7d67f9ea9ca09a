#pragma once
// Roll polling over the session, for wallctl roll and the running wall: the
// groups as the settings hold them, and one second's tick with the interval
// (read again at every tick, as the dialog reads its field) and the port
// flags last saved. The running wall keeps the interval it started with.

#include "core/link/script.h"
#include "core/matrix/roll_config.h"
#include "core/matrix/roll_poller.h"

namespace wall {

class Session;

RollConfig rollSettings(Session& session);
Script rollTick(Session& session, RollPoller& poller);

}  // namespace wall
