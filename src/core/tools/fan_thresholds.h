#pragma once
// Temperature control ("温度控制"): the fan-on and fan-off thresholds of the
// selected units. The units hold the values; the program keeps nothing.
// Writing either threshold first checks the gap between the two fields, so
// that the fan never switches off above the temperature that switches it on
// and does not flutter between close values.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/link/wall_frames.h"

namespace wall {

inline constexpr std::uint8_t kFanOnCode = 0xD1;
inline constexpr std::uint8_t kFanOffCode = 0xD2;
inline constexpr int kFanMinimum = 0;
inline constexpr int kFanMaximum = 100;
// The hidden bar that takes single reads.
inline constexpr int kFanReadMaximum = 1000;
// The least gap the fan needs between on and off.
inline constexpr int kFanMinimumGap = 10;

enum class FanRow { On, Off };
std::uint8_t fanCode(FanRow row);

// A threshold field's number: its digits read in full; an empty field (or
// one without any digit) is no value, and a number that does not fit an
// int is taken as above every range, never wrapped.
std::optional<int> fanFieldValue(std::string_view text);

enum class FanGap {
  Ok,           // the write may go out
  OffAboveOn,   // "关风扇温度大于开风扇温度,请重新设置"
  TooSmall,     // "温度间距太小,请重新设置!"
  NoValue,      // a field is empty: shown as "温度间距太小,请重新设置!" too
};

// The gap rule: fan-on − fan-off, both from the fields' texts.
FanGap fanGap(std::string_view onText, std::string_view offText);
FanGap fanGap(std::optional<int> on, std::optional<int> off);

// "写" of a row: the frame when the gap allows it.
std::optional<Bytes> fanWriteFrame(const WallFrames& f, FanRow row, int position, FanGap gap);
// "-" and "+".
Bytes fanStepFrame(const WallFrames& f, FanRow row, bool plus);

}  // namespace wall
