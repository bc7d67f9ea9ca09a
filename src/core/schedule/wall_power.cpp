/*
 * Builds scripts that send the power command to the wall device: power-on for a selection, either
 * at once or unit by unit, power-off, and start-up power-on of all units.
 */
#include "core/schedule/wall_power.h"

#include "core/link/wall_frames.h"

namespace wall {

Script powerOnScript(int cmdForm, const Selection& selection, int powerDelay10Ms) {
  Script script;
  if (!powerOnIsSequenced(powerDelay10Ms)) {
    script.send(kWallDevice, WallFrames(cmdForm, selection).buttonIncDec(kPowerCode, 1));
    return script;
  }
  // The delay is in 10 ms units, so 50 gives a 500 ms pause.
  const int pauseMs = powerDelay10Ms * 10;
  for (int r = selection.top; r <= selection.bottom; ++r) {
    for (int c = selection.left; c <= selection.right; ++c) {
      // Each unit gets its own single-unit frame, rows from top to bottom.
      script.send(kWallDevice, WallFrames(cmdForm, Selection::unit(r, c)).buttonIncDec(kPowerCode, 1));
      script.pause(pauseMs);
    }
  }
  return script;
}

Script powerOffScript(int cmdForm, const Selection& selection) {
  return Script().send(kWallDevice, WallFrames(cmdForm, selection).buttonIncDec(kPowerCode, 0));
}

Script startupPowerOnScript(int cmdForm) {
  return Script().send(kWallDevice, WallFrames(cmdForm, Selection{}).buttonIncDecAll(kPowerCode, 1));
}

}  // namespace wall
