#pragma once
// Unit addressing: the vertical and horizontal address frames that every
// board takes (0xCE, 0xCF with a zero address: the unit that listens is the
// one whose address is being set), and the random-code procedure of the
// Dahlia and Elder boards, whose frames are the 15-byte ID-set frames.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/link/bytes.h"

namespace wall {

inline constexpr std::uint8_t kVerticalAddressCode = 0xCE;
inline constexpr std::uint8_t kHorizontalAddressCode = 0xCF;
// The address lists offer 1..30, as the wall's sides do.
inline constexpr int kMaxAddress = 30;
// The random code starts at 1000 each run.
inline constexpr std::uint16_t kInitialRandomCode = 1000;

// FB B1 00 00 code value [00] AE, or FB B1 00 00 00 00 code value AE in the
// 9-byte layout. `value` is the address 1..30.
Bytes addressFrame(int cmdForm, std::uint8_t code, std::uint8_t value);

// The ID-set frames of the procedure, one per moment.
// The dialog shown: the wall's size (kind 4, rows then columns).
Bytes idSetWallSize(int rows, int columns);
// "生成随机码": the units show the random code (kind 0).
Bytes idSetGenerate(std::uint16_t code);
// "设置": the unit showing `code` takes the addresses (kind 1).
Bytes idSetAssign(std::uint16_t code, int horizontal, int vertical);
// The dialog closed: the units leave the procedure (kind 3).
Bytes idSetClose();

// The random-code field: what the field shows after a change and the code
// it holds. Only digits count; the field takes at most 5 of them. A number
// above 65535 does not fit the frame's 16 bits: it is refused with a beep
// and the code is left as it was (never cut to its low 16 bits).
struct RandomCodeEntry {
  std::string text;                    // the digits kept (at most 5)
  std::optional<std::uint16_t> code;   // the new code; empty: unchanged
  bool beep = false;
};
RandomCodeEntry randomCodeChanged(std::string_view text);

// The same check for a typed-in code (wallctl): the code, or nothing when
// it is not a number of 0..65535.
std::optional<std::uint16_t> parseRandomCode(std::string_view text);

}  // namespace wall
