/*
 * Turns PTZ keyboard actions into bytes for three protocol families. The text family uses digits
 * and letters ending in 'a'. The two framed families share one layout and differ only in the check
 * byte. PtzPanel holds the entry field and the stored values, and pairs every start frame with one
 * stop frame built from the family and site saved at the start.
 */
#include "core/tools/ptz_control.h"

#include <array>
#include <string>

#include "core/matrix/brand_tables.h"

namespace wall {

namespace {

struct ActionRow {
  PtzAction action;
  std::string_view name;
  char letter;          // the text family's letter
  std::uint8_t code;    // the frame families' command byte
};

constexpr std::array<ActionRow, 10> kActions = {{
    {PtzAction::Up, "up", 'U', 0x01},
    {PtzAction::Down, "down", 'D', 0x02},
    {PtzAction::Left, "left", 'L', 0x04},
    {PtzAction::Right, "right", 'R', 0x08},
    {PtzAction::IrisClose, "iris-close", 'C', 0x0C},
    {PtzAction::IrisOpen, "iris-open", 'O', 0x0B},
    {PtzAction::FocusNear, "focus-near", 'N', 0x0E},
    {PtzAction::FocusFar, "focus-far", 'F', 0x0D},
    {PtzAction::ZoomTele, "zoom-tele", 'T', 0x10},
    {PtzAction::ZoomWide, "zoom-wide", 'W', 0x0F},
}};

// Every action is listed, so the first-row fallback serves only a value outside the enumeration.
const ActionRow& row(PtzAction a) {
  for (const ActionRow& r : kActions) {
    if (r.action == a) return r;
  }
  return kActions[0];
}

constexpr std::uint8_t kMoveHead = 0xF2;
constexpr std::uint8_t kCameraHead = 0xF4;
constexpr std::uint8_t kCameraToMonitor = 0x21;
constexpr std::uint8_t kPanTiltStop = 0x07;
constexpr std::uint8_t kLensStop = 0x03;
constexpr std::uint8_t kXorMask = 0x4D;
// The text family's speed digits run from 1 to 7.
constexpr int kTextSpeeds = 7;

std::uint8_t byte(int v) { return static_cast<std::uint8_t>(v & 0xFF); }

// The frame families: head, five bytes, then the check byte (and 00 in
// the XOR family).
Bytes framed(PtzFamily f, std::uint8_t head, std::array<std::uint8_t, 5> body) {
  Bytes out{head};
  unsigned sum = 0;
  for (std::uint8_t b : body) {
    out.push_back(b);
    sum += b;
  }
  // For a site 1 pan/tilt stop, body 01 07 00 00 00 sums to 08, giving F2 01 07 00 00 00 08. The
  // Xor family sends 08 ^ 4D = 45 and then 00, eight bytes in all.
  const auto check = static_cast<std::uint8_t>(sum & 0xFF);
  if (f == PtzFamily::Xor) {
    out.push_back(static_cast<std::uint8_t>(check ^ kXorMask));
    out.push_back(0x00);
  } else {
    out.push_back(check);
  }
  return out;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

bool isPanTilt(PtzAction a) {
  return a == PtzAction::Up || a == PtzAction::Down || a == PtzAction::Left || a == PtzAction::Right;
}

std::string_view ptzActionName(PtzAction a) { return row(a).name; }

std::optional<PtzAction> ptzActionNamed(std::string_view name) {
  for (const ActionRow& r : kActions) {
    if (r.name == name) return r.action;
  }
  return std::nullopt;
}

PtzFamily ptzFamily(int avCompany) { return brandTraits(MatrixKind::AV, avCompany).ptz; }

int ptzSpeedFor(int avCompany, int speed) {
  const PtzFamily f = ptzFamily(avCompany);
  // Only the framed families are capped; the text family and None pass the speed through.
  return (f == PtzFamily::Sum || f == PtzFamily::Xor) && speed > kPtzSpeedCap ? kPtzSpeedCap : speed;
}

int ptzEntryModulo(std::string_view digits, int modulus) {
  int value = 0;
  for (char c : digits) {
    // The running value stays below the modulus, so it cannot overflow: "300" modulo 255 goes 3,
    // 30, 45. The modulus must not be zero.
    if (c >= '0' && c <= '9') value = (value * 10 + (c - '0')) % modulus;
  }
  return value;
}

int ptzEntryValue(std::string_view digits) { return ptzEntryModulo(digits, kPtzValueModulus); }

Bytes ptzStartFrame(PtzFamily f, PtzAction a, int site, int speed, std::optional<int> entry) {
  const ActionRow& r = row(a);
  switch (f) {
    case PtzFamily::None: return {};
    case PtzFamily::Text: {
      std::string s;
      if (isPanTilt(a)) {
        // Entry 10 gives '1' + 3 = '4', so Up sends "4Ua"; with no entry it sends only "Ua". Lens
        // actions always lead with '1', for example "1Ca".
        if (entry) s += static_cast<char>('1' + *entry % kTextSpeeds);
      } else {
        s += '1';
      }
      s += r.letter;
      s += 'a';
      return text(s);
    }
    case PtzFamily::Sum:
    case PtzFamily::Xor:
      return framed(f, kMoveHead, {byte(site), r.code, 0x00, byte(isPanTilt(a) ? speed : 0), 0x00});
  }
  return {};
}

Bytes ptzStopFrame(PtzFamily f, PtzAction a, int site) {
  switch (f) {
    case PtzFamily::None: return {};
    case PtzFamily::Text: return text(std::string{'0', row(a).letter, 'a'});
    case PtzFamily::Sum:
    case PtzFamily::Xor:
      // All four pan/tilt actions share one stop byte, and all lens actions share another.
      return framed(f, kMoveHead, {byte(site), isPanTilt(a) ? kPanTiltStop : kLensStop, 0x00, 0x00, 0x00});
  }
  return {};
}

Bytes ptzCameraFrame(PtzFamily f, int camera, int monitor) {
  switch (f) {
    case PtzFamily::None: return {};
    case PtzFamily::Text: return text(std::to_string(camera) + "#a");
    case PtzFamily::Sum:
    case PtzFamily::Xor: return framed(f, kCameraHead, {byte(camera), kCameraToMonitor, byte(monitor), 0x00, 0x00});
  }
  return {};
}

Bytes ptzMonitorFrame(PtzFamily f, int monitor) {
  if (f != PtzFamily::Text) return {};
  return text(std::to_string(monitor) + "Ma");
}

Script ptzScript(const PtzRoute& route, Bytes bytes) {
  Script s;
  // Nothing to send also means no pause.
  if (bytes.empty()) return s;
  s.send(route.device, std::move(bytes));
  s.pause(route.delayMs);
  return s;
}

int ptzChoiceFromSetting(int stored) { return stored >= 1 && stored <= 4 ? stored : kPtzChoiceAv; }

bool PtzPanel::setEntry(std::string_view t) {
  std::string digits;
  for (char c : t) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // The two sizes differ only when a non-digit was dropped: "12a3" keeps "123" and returns true.
  // The field is replaced, not added to.
  const bool dropped = digits.size() != t.size();
  entry_ = std::move(digits);
  return dropped;
}

void PtzPanel::appendDigit(int digit) {
  if (digit >= 0 && digit <= 9) entry_ += static_cast<char>('0' + digit);
}

std::optional<int> PtzPanel::takeEntry() {
  // An entry of "0" is the value 0, unlike an empty field.
  if (entry_.empty()) return std::nullopt;
  const int v = ptzEntryValue(entry_);
  entry_.clear();
  return v;
}

// The site is only stored; later start and stop frames carry it.
PtzPanel::Outcome PtzPanel::setSite(const PtzRoute&) {
  const auto v = takeEntry();
  if (!v) return {PtzPrompt::Id, {}};
  site_ = *v;
  return {};
}

PtzPanel::Outcome PtzPanel::setMonitor(const PtzRoute& r) {
  const auto v = takeEntry();
  if (!v) return {PtzPrompt::Monitor, {}};
  monitor_ = *v;
  // The value is kept even when the choice is not AV.
  if (!sends()) return {};
  return {PtzPrompt::None, ptzScript(r, ptzMonitorFrame(ptzFamily(r.avCompany), monitor_))};
}

PtzPanel::Outcome PtzPanel::setCamera(const PtzRoute& r) {
  const auto v = takeEntry();
  if (!v) return {PtzPrompt::Camera, {}};
  camera_ = *v;
  if (!sends()) return {};
  return {PtzPrompt::None, ptzScript(r, ptzCameraFrame(ptzFamily(r.avCompany), camera_, monitor_))};
}

PtzPanel::Outcome PtzPanel::setSpeed(const PtzRoute& r) {
  const auto v = takeEntry();
  if (!v) return {PtzPrompt::Speed, {}};
  speed_ = *v;
  // The cap uses the route's brand at the time the value is set.
  if (sends()) speed_ = ptzSpeedFor(r.avCompany, speed_);
  return {};
}

Script PtzPanel::press(PtzAction a, const PtzRoute& r) {
  // The previous press's stop comes first, even when this press sends nothing.
  Script s = endPress(r);
  if (!sends()) return s;
  const PtzFamily f = ptzFamily(r.avCompany);
  if (f == PtzFamily::None) return s;
  std::optional<int> entry;
  // The entry is read modulo 7 for the text speed digit but is not cleared.
  if (!entry_.empty()) entry = ptzEntryModulo(entry_, kTextSpeeds);
  s.append(ptzScript(r, ptzStartFrame(f, a, site_, speed_, entry)));
  // Recorded only when a start frame went out, so endPress has a stop for exactly those presses.
  pressed_ = a;
  pressFamily_ = f;
  pressSite_ = site_;
  return s;
}

Script PtzPanel::endPress(const PtzRoute& r) {
  if (!pressed_) return {};
  const PtzAction a = *pressed_;
  // Cleared before the stop is built, so a second call yields an empty script. The stop uses the
  // saved family and site but the current route's device and pause.
  pressed_.reset();
  return ptzScript(r, ptzStopFrame(pressFamily_, a, pressSite_));
}

}  // namespace wall
