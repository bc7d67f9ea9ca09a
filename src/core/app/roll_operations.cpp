/*
 * Reads the roll settings from the session's file; each tick rereads the interval and passes the
 * saved port flags.
 */
#include "core/app/roll_operations.h"

#include "core/app/session.h"

namespace wall {

RollConfig rollSettings(Session& session) { return readRollConfig(session.file()); }

Script rollTick(Session& session, RollPoller& poller) {
  return poller.tick(readRollInterval(session.file()), session.portFlags());
}

}  // namespace wall
