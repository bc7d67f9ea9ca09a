/*
 * Names the packets that the camera keyboard and the displays put on a matrix line, as log text.
 * scanToolPacket picks a reader by the first byte: F2/F4 frames, STX display commands, or else the
 * digit-and-letter text family. Each reader answers NeedMore while a prefix could still become a
 * packet, NoMatch as soon as it cannot, or Complete with the length taken and the exact bytes.
 * Action names are not tabled here: they are found by building frames with the ptz_control encoder
 * and comparing them with what was read, so the encoder and this decoder stay in step.
 */
#include "sim/device_tool_decoder.h"

#include <string_view>

#include "core/tools/ptz_control.h"

namespace wall::sim {

namespace {

constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::size_t kLongestText = 32;

// Reverse lookup through the encoder: each action's sum-family start frame, built for site 0 at
// speed 0, gives the action byte at index 2 to compare. An empty string means no action uses the
// code.
std::string actionOfCode(std::uint8_t code) {
  for (PtzAction a : kPtzActions) {
    if (ptzStartFrame(PtzFamily::Sum, a, 0, 0)[2] == code) {
      return std::string(ptzActionName(a));
    }
  }
  return {};
}

// Only three-byte text stop frames take part, with the letter at index 1, and only actions on the
// asked side (pan/tilt or lens), so one letter can name a different action on each side.
std::string actionOfLetter(char letter, bool panTilt) {
  for (PtzAction a : kPtzActions) {
    if (isPanTilt(a) != panTilt) continue;
    const Bytes stop = ptzStopFrame(PtzFamily::Text, a, 0);
    if (stop.size() == 3 && stop[1] == static_cast<std::uint8_t>(letter)) return std::string(ptzActionName(a));
  }
  return {};
}

// F2 / F4 frames: 7 bytes with the sum, or 8 with the sum XOR 0x4D and 00.
Scan<ToolPacket> frame(std::span<const std::uint8_t> b) {
  // A sum frame is seven bytes at least; the eighth is only asked for once the XOR check has
  // matched.
  if (b.size() < 7) return Scan<ToolPacket>::needMore();
  unsigned sum = 0;
  // The check covers bytes 1 to 5, kept to the low byte: a sum of 0x134 gives 0x34.
  for (std::size_t i = 1; i <= 5; ++i) sum += b[i];
  const auto check = static_cast<std::uint8_t>(sum & 0xFF);
  std::size_t length = 0;
  std::string family;
  if (b[6] == check) {
    length = 7;
  } else if (b[6] == static_cast<std::uint8_t>(check ^ 0x4D)) {
    if (b.size() < 8) return Scan<ToolPacket>::needMore();
    // The XOR form must end with a zero byte; any other eighth byte refuses the frame.
    if (b[7] != 0x00) return Scan<ToolPacket>::noMatch();
    length = 8;
    family = " (XOR check)";
  } else {
    return Scan<ToolPacket>::noMatch();
  }
  std::string name;
  if (b[0] == 0xF4) {
    // An F4 frame is read only with this byte at index 2; it names a camera from byte 1 and a
    // monitor from byte 3.
    if (b[2] != 0x21) return Scan<ToolPacket>::noMatch();
    name = "PTZ camera " + std::to_string(b[1]) + " to monitor " + std::to_string(b[3]);
  } else if (b[2] == 0x07 || b[2] == 0x03) {
    name = "PTZ site " + std::to_string(b[1]) + ": stop " + (b[2] == 0x07 ? "pan/tilt" : "lens");
  } else {
    const std::string action = actionOfCode(b[2]);
    if (action.empty()) return Scan<ToolPacket>::noMatch();
    name = "PTZ site " + std::to_string(b[1]) + ": " + action;
    // A zero speed byte leaves the speed out of the name.
    if (b[4] != 0) name += ", speed " + std::to_string(b[4]);
  }
  return Scan<ToolPacket>::complete(length, {name + family, Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(length))});
}

// The text family: digits then "#a" or "Ma"; a speed digit, a direction
// letter and "a"; "0" or "1" with a lens letter and "a".
Scan<ToolPacket> text(std::span<const std::uint8_t> b) {
  // Up to three leading digits are read; a fourth means the text is not one of these commands.
  std::size_t i = 0;
  while (i < b.size() && i < 4 && b[i] >= '0' && b[i] <= '9') ++i;
  if (i == b.size()) return Scan<ToolPacket>::needMore();
  if (i == 4) return Scan<ToolPacket>::noMatch();
  const char c = static_cast<char>(b[i]);
  // The command letter is checked before the trailing 'a', so a wrong letter fails without waiting
  // for more bytes.
  if (std::string_view("#MUDLRCONFTW").find(c) == std::string_view::npos) return Scan<ToolPacket>::noMatch();
  if (i + 1 >= b.size()) return Scan<ToolPacket>::needMore();
  if (b[i + 1] != 'a') return Scan<ToolPacket>::noMatch();
  const std::string digits(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(i));
  std::string name;
  // Camera and monitor selects need one to three digits; the direction and lens forms below take
  // at most one digit.
  if ((c == '#' || c == 'M') && !digits.empty() && i <= 3) {
    name = std::string("PTZ text: ") + (c == '#' ? "camera " : "monitor ") + digits;
  } else if (const std::string pan = actionOfLetter(c, true); !pan.empty() && i <= 1) {
    // A digit of "0" turns a direction into its stop, and any other digit is read as the speed, so
    // "3La" would be the left action at speed 3 if 'L' is its stop letter.
    name = digits == "0" ? "PTZ text: stop " + pan : "PTZ text: " + pan + (digits.empty() ? "" : ", speed " + digits);
  } else if (const std::string lens = actionOfLetter(c, false); !lens.empty() && (digits == "0" || digits == "1")) {
    name = std::string("PTZ text: ") + (digits == "0" ? "stop " : "") + lens;
  } else {
    return Scan<ToolPacket>::noMatch();
  }
  // The packet is the digits, the letter and the 'a'.
  return Scan<ToolPacket>::complete(i + 2, {name, Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(i + 2))});
}

// Reads STX "CMD:" body ETX: the four bytes after STX must be the prefix, and the first ETX ends
// the packet. With no ETX within kLongestText bytes the packet is refused; before that it waits
// for more.
Scan<ToolPacket> display(std::span<const std::uint8_t> b) {
  constexpr std::string_view kCommand = "CMD:";
  for (std::size_t i = 1; i < b.size() && i < kLongestText; ++i) {
    if (i <= kCommand.size() && b[i] != static_cast<std::uint8_t>(kCommand[i - 1])) return Scan<ToolPacket>::noMatch();
    if (b[i] != kEtx) continue;
    const std::string body(b.begin() + 1 + static_cast<std::ptrdiff_t>(kCommand.size()), b.begin() + static_cast<std::ptrdiff_t>(i));
    std::string name = "Panasonic command " + body;
    // Bodies of these shapes get a login or logout name; the code or display number is cut from
    // fixed places in the body.
    if (body.size() == 12 && body[0] == 'W' && body[6] == '-') name = "Panasonic login, code " + body.substr(1, 5);
    if (body.size() == 5 && body[0] == 'H' && body.substr(3) == "LG") name = "Panasonic logout, display " + body.substr(1, 2);
    return Scan<ToolPacket>::complete(i + 1, {name, Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(i + 1))});
  }
  return b.size() < kLongestText ? Scan<ToolPacket>::needMore() : Scan<ToolPacket>::noMatch();
}

}  // namespace

Scan<ToolPacket> scanToolPacket(std::span<const std::uint8_t> b) {
  if (b.empty()) return Scan<ToolPacket>::needMore();
  if (b[0] == 0xF2 || b[0] == 0xF4) return frame(b);
  if (b[0] == kStx) return display(b);
  return text(b);
}

}  // namespace wall::sim
