/*
 * Turns the session's current values into what the device tools need. That covers the PTZ
 * keyboard's route and its stored choice, remote key scripts for the selection, and the Panasonic
 * displays' login and logout scripts. Login and logout first check the AV brand and return a
 * refusal instead of a script when it does not match.
 */
#include "core/app/device_tool_operations.h"

#include "core/app/session.h"
#include "core/matrix/matrix_catalog.h"
#include "core/matrix/matrix_kind.h"
#include "core/settings/settings_file.h"
#include "core/tools/display_login.h"
#include "core/tools/remote_keys.h"

namespace wall {

WallFrames selectionFrames(const Session& s) { return WallFrames(s.values().cmdForm, s.selection()); }

PtzRoute ptzRoute(const Session& s) {
  PtzRoute r;
  r.avCompany = s.values().avCompany;
  // The AV matrix's device number depends on the session's port flags.
  r.device = matrixDevice(MatrixKind::AV, s.portFlags());
  r.delayMs = s.matrices().of(MatrixKind::AV).delayTime;
  return r;
}

// The value passes through ptzChoiceFromSetting both when read and when written. A missing key
// reads as kPtzChoiceAv.
int ptzChoice(Session& s) { return ptzChoiceFromSetting(s.file().readInt("System", "PTZ", kPtzChoiceAv)); }

void setPtzChoice(Session& s, int choice) {
  s.file().writeInt("System", "PTZ", ptzChoiceFromSetting(choice));
  s.notify(Change::system);
}

Script remoteKeyScript(const Session& s, const RemoteKey& key) {
  return Script().send(kWallDevice, remoteKeyFrame(selectionFrames(s), key, s.values().boardSel));
}

bool panasonicDisplays(const Session& s) { return s.values().avCompany == kAvPanasonic; }

DisplayLoginPlan panasonicLogin(Session& s) {
  DisplayLoginPlan p;
  if (!panasonicDisplays(s)) {
    p.refusal = DisplayLoginRefusal::NotPanasonic;
    return p;
  }
  // The code is kept in the plan even when its frame is refused, so the caller can show it.
  p.code = displayLoginCode(s.file());
  const auto frame = displayLoginFrame(p.code);
  if (!frame) {
    p.refusal = DisplayLoginRefusal::BadCode;
    return p;
  }
  p.script.send(matrixDevice(MatrixKind::AV, s.portFlags()), *frame);
  return p;
}

DisplayLoginPlan panasonicLogout(const Session& s) {
  DisplayLoginPlan p;
  if (!panasonicDisplays(s)) {
    p.refusal = DisplayLoginRefusal::NotPanasonic;
    return p;
  }
  // Builds one script over the selection. The display IDs it could not send are passed on in
  // `skipped`.
  DisplayLogout l = displayLogout(s.rows(), s.columns(), s.selection(), matrixDevice(MatrixKind::AV, s.portFlags()));
  p.script = std::move(l.script);
  p.skipped = std::move(l.skipped);
  return p;
}

}  // namespace wall
