#pragma once
// The PTZ camera keyboard ("云台控制"): the frames of the three camera
// protocols an AV matrix may speak, and the keyboard's state — the entry
// field, the site, monitor, camera and speed values, and the press of a
// pan/tilt or lens button that is under way.
//
// A camera keeps moving until it is told to stop, so a press is a state:
// every press is ended exactly once, by whichever comes first (the release,
// the dialog losing the press in any other way), and ending it yields the
// stop frame.

#include <optional>
#include <string>
#include <string_view>

#include "core/link/script.h"
#include "core/matrix/brand_format.h"

namespace wall {

enum class PtzAction { Up, Down, Left, Right, IrisClose, IrisOpen, FocusNear, FocusFar, ZoomTele, ZoomWide };

inline constexpr PtzAction kPtzActions[] = {PtzAction::Up,        PtzAction::Down,     PtzAction::Left,
                                            PtzAction::Right,     PtzAction::IrisClose, PtzAction::IrisOpen,
                                            PtzAction::FocusNear, PtzAction::FocusFar,  PtzAction::ZoomTele,
                                            PtzAction::ZoomWide};

bool isPanTilt(PtzAction a);
// "up", "iris-close", ... as wallctl names them.
std::string_view ptzActionName(PtzAction a);
std::optional<PtzAction> ptzActionNamed(std::string_view name);

// The AV brand's camera protocol (its brand row).
PtzFamily ptzFamily(int avCompany);

// The most any keyboard value holds: values are kept modulo 255.
inline constexpr int kPtzValueModulus = 255;
// The speed cap of the brands whose heads take speeds up to 63.
inline constexpr int kPtzSpeedCap = 63;
// A speed of 0..254 as the AV brand's heads take it: capped at 63 for the
// frame families (AV_Company 5, 92, 113), as it is for every other brand.
int ptzSpeedFor(int avCompany, int speed);

// The number of a digit string modulo 255, digit by digit, so that a
// string of any length never overflows. Non-digits are skipped.
int ptzEntryValue(std::string_view digits);
// The same for any modulus (the text family's speed digit takes the
// field's number modulo 7).
int ptzEntryModulo(std::string_view digits, int modulus);

// --- the frames, without port or pause. Nothing for PtzFamily::None.
// Pan/tilt start. Text family: with an entry pending, a speed digit
// precedes the direction letter: 1 + (entry modulo 7), never "0", which
// would read as the stop.
Bytes ptzStartFrame(PtzFamily f, PtzAction a, int site, int speed, std::optional<int> entry = {});
Bytes ptzStopFrame(PtzFamily f, PtzAction a, int site);
// Camera to monitor: "n#a" in the text family, F4 camera 21 monitor ... else.
Bytes ptzCameraFrame(PtzFamily f, int camera, int monitor);
// Monitor select: "nMa", the text family only (empty for the others).
Bytes ptzMonitorFrame(PtzFamily f, int monitor);

// Where the frames go, read from the session when used: the AV matrix's
// port (the shared matrix port or the AV port when its flag is set, else
// the wall port) and the AV matrix's pause after each frame.
struct PtzRoute {
  int avCompany = 0;
  int device = kWallDevice;
  int delayMs = 100;
};

// A frame on the route, followed by the pause; empty bytes give an empty
// script.
Script ptzScript(const PtzRoute& route, Bytes bytes);

// The message of a value button pressed with an empty entry field.
enum class PtzPrompt { None, Monitor, Camera, Id, Speed };

// "云台选择": 1 AV, 2 VGA, 3 DVI, 4 YPbPr; only AV sends.
inline constexpr int kPtzChoiceAv = 1;
int ptzChoiceFromSetting(int stored);  // 1..4, anything else 1

class PtzPanel {
 public:
  struct Outcome {
    PtzPrompt prompt = PtzPrompt::None;
    Script script;
  };

  // --- the entry field: digits only.
  // Keeps the digits of `text`; true when something else was dropped.
  bool setEntry(std::string_view text);
  void appendDigit(int digit);
  void clearEntry() { entry_.clear(); }
  const std::string& entry() const { return entry_; }

  int choice() const { return choice_; }
  void setChoice(int choice) { choice_ = ptzChoiceFromSetting(choice); }

  int site() const { return site_; }
  int monitor() const { return monitor_; }
  int camera() const { return camera_; }
  int speed() const { return speed_; }

  // "ID", "监视器", "摄像机", "SD": take the entry's value (modulo 255),
  // empty the field and send what the family sends for it.
  Outcome setSite(const PtzRoute& r);
  Outcome setMonitor(const PtzRoute& r);
  Outcome setCamera(const PtzRoute& r);
  Outcome setSpeed(const PtzRoute& r);

  // Mouse down on a pan/tilt or lens button. A press still under way is
  // ended first (its stop goes out before the new start).
  Script press(PtzAction a, const PtzRoute& r);
  // Ends the press under way, if any: its stop frame, once. Every way a
  // press can end calls this; a second call yields nothing.
  Script endPress(const PtzRoute& r);
  std::optional<PtzAction> pressed() const { return pressed_; }

 private:
  bool sends() const { return choice_ == kPtzChoiceAv; }
  std::optional<int> takeEntry();

  std::string entry_;
  int choice_ = kPtzChoiceAv;
  int site_ = 0;
  int monitor_ = 0;
  int camera_ = 0;
  int speed_ = 0;
  std::optional<PtzAction> pressed_;
  // The family and site the press started with: its stop goes the same way
  // even if the settings changed meanwhile.
  PtzFamily pressFamily_ = PtzFamily::None;
  int pressSite_ = 0;
};

}  // namespace wall
