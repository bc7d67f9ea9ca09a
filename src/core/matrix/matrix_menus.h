#pragma once
// Menu entries whose visibility the matrix brands drive.

namespace wall {

// Which entries show is a trait of the brands' rows (BrandTraits).
struct MatrixMenus {
  // "云台控制" (N26) and "轮询设置" (N63): the camera control and roll
  // polling.
  bool cameraAndRollPolling = false;
  // "云台控制" (N26) alone: also every AV brand whose camera protocol the
  // PTZ dialog speaks, so no brand it can steer hides it.
  bool ptz = false;
  // "Panasonic Login" and "Panasonic Logout" (PanasonicLogin1,
  // PanasonicLogout1).
  bool panasonic = false;
  bool operator==(const MatrixMenus&) const = default;
};

// The same rule at start-up and after the matrix settings are confirmed.
MatrixMenus matrixMenus(int avCompany, int vgaCompany);

}  // namespace wall
