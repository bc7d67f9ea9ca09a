/*
 * Builds the unit-address frames and the ID-set frames of the random-code procedure, and checks a
 * random code typed into the dialog field or given to wallctl. addressFrame places the code and
 * value by the command format's layout. The four idSet builders differ only in the kind and the
 * bytes they pass to buttonWriteDahliaIDSet. Both code checks refuse values above 65535 instead of
 * cutting them to 16 bits.
 */
#include "core/tools/wall_addressing.h"

#include <string>

#include "core/link/wall_frames.h"

namespace wall {

namespace {
constexpr std::size_t kCodeDigits = 5;
constexpr std::uint32_t kLargestCode = 0xFFFF;

// Keeps only the low 8 bits, so a side of 300 is sent as 44.
std::uint8_t side(int v) { return static_cast<std::uint8_t>(v & 0xFF); }
}  // namespace

Bytes addressFrame(int cmdForm, std::uint8_t code, std::uint8_t value) {
  switch (layoutFor(cmdForm)) {
    case FrameLayout::Bytes8: return {kFrameHead, kClassValue, 0x00, 0x00, code, value, 0x00, kFrameTail};
    case FrameLayout::Bytes9: return {kFrameHead, kClassValue, 0x00, 0x00, 0x00, 0x00, code, value, kFrameTail};
    // Bytes7, and any layout the switch does not list, falls through to the 7-byte frame below.
    case FrameLayout::Bytes7: break;
  }
  return {kFrameHead, kClassValue, 0x00, 0x00, code, value, kFrameTail};
}

Bytes idSetWallSize(int rows, int columns) { return buttonWriteDahliaIDSet(0, 4, 0, 0, side(rows), side(columns)); }

Bytes idSetGenerate(std::uint16_t code) { return buttonWriteDahliaIDSet(code, 0, 0, 0, 0, 0); }

Bytes idSetAssign(std::uint16_t code, int horizontal, int vertical) {
  return buttonWriteDahliaIDSet(code, 1, side(horizontal), side(vertical), 0, 0);
}

Bytes idSetClose() { return buttonWriteDahliaIDSet(0, 3, 0, 0, 0, 0); }

// Example: "12a345678" keeps "12345", counts 8 digits and so beeps, and still takes 12345 as the
// code. "70000" keeps every digit but beeps and sets no code.
RandomCodeEntry randomCodeChanged(std::string_view text) {
  RandomCodeEntry out;
  for (char c : text) {
    if (c >= '0' && c <= '9' && out.text.size() < kCodeDigits) out.text.push_back(c);
  }
  // A digit cut off by the field's length is a rejected key.
  std::size_t digits = 0;
  for (char c : text) digits += (c >= '0' && c <= '9') ? 1 : 0;
  if (digits > kCodeDigits) out.beep = true;
  // This also keeps an empty string away from std::stoul, which would throw on it.
  if (out.text.empty()) return out;
  // Five digits at most: the number fits in 32 bits whatever was pasted.
  const std::uint32_t value = static_cast<std::uint32_t>(std::stoul(out.text));
  if (value > kLargestCode) {
    out.beep = true;
    return out;
  }
  out.code = static_cast<std::uint16_t>(value);
  return out;
}

// Unlike the field, any non-digit rejects the whole text and there is no digit limit, so "000123"
// gives 123.
std::optional<std::uint16_t> parseRandomCode(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
    // Stops before any overflow, however many digits follow.
    if (value > kLargestCode) return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace wall
