#pragma once
// The device tools' operations over the session: where the PTZ keyboard's
// frames go and its stored choice, the fan thresholds and remote keys of
// the selection, and the Panasonic displays' login and logout. Each reads
// what it uses from the session at the time of use.

#include <optional>
#include <string>
#include <vector>

#include "core/link/script.h"
#include "core/link/wall_frames.h"
#include "core/tools/ptz_control.h"

namespace wall {

class Session;
struct RemoteKey;

// The frames of the selection in the command format in force.
WallFrames selectionFrames(const Session& s);

// The AV matrix's port and pause, and its brand.
PtzRoute ptzRoute(const Session& s);
// "云台选择", System PTZ (1..4, default 1), stored the moment it is chosen.
int ptzChoice(Session& s);
void setPtzChoice(Session& s, int choice);

// The remote key on the product in force, to the selection.
Script remoteKeyScript(const Session& s, const RemoteKey& key);

// Panasonic displays (AV brand 88).
bool panasonicDisplays(const Session& s);
enum class DisplayLoginRefusal { None, NotPanasonic, BadCode };
struct DisplayLoginPlan {
  DisplayLoginRefusal refusal = DisplayLoginRefusal::None;
  Script script;
  std::vector<int> skipped;  // logout: display IDs above 32 that were not sent
  std::string code;          // login: the code that was refused or used
};
DisplayLoginPlan panasonicLogin(Session& s);
DisplayLoginPlan panasonicLogout(const Session& s);

}  // namespace wall
