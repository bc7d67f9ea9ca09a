/*
 * Reads the two threshold fields as numbers and judges their gap. A threshold write frame is built
 * only for an Ok gap; the plus and minus steps need no check.
 */
#include "core/tools/fan_thresholds.h"

#include <limits>

namespace wall {

std::uint8_t fanCode(FanRow row) { return row == FanRow::On ? kFanOnCode : kFanOffCode; }

std::optional<int> fanFieldValue(std::string_view text) {
  constexpr int kCeiling = std::numeric_limits<int>::max();
  bool any = false;
  long long value = 0;
  for (char c : text) {
    // Non-digits are skipped, so "4a5" reads as 45.
    if (c < '0' || c > '9') continue;
    any = true;
    // Saturates: the rule then sees a value above every range.
    value = value >= kCeiling ? kCeiling : value * 10 + (c - '0');
  }
  if (!any) return std::nullopt;
  // The last digit can carry the value past the ceiling, so it is clamped once more: "2147483648"
  // gives INT_MAX.
  return static_cast<int>(value > kCeiling ? kCeiling : value);
}

FanGap fanGap(std::optional<int> on, std::optional<int> off) {
  if (!on || !off) return FanGap::NoValue;
  // Worked in long long so any two ints subtract without overflow. On 45 and off 40 give 5, which
  // is TooSmall; a gap of exactly 10 is Ok.
  const long long gap = static_cast<long long>(*on) - *off;
  if (gap < 0) return FanGap::OffAboveOn;
  if (gap < kFanMinimumGap) return FanGap::TooSmall;
  return FanGap::Ok;
}

FanGap fanGap(std::string_view onText, std::string_view offText) {
  return fanGap(fanFieldValue(onText), fanFieldValue(offText));
}

std::optional<Bytes> fanWriteFrame(const WallFrames& f, FanRow row, int position, FanGap gap) {
  if (gap != FanGap::Ok) return std::nullopt;
  // A negative bar position is sent as 0.
  return f.buttonWrite(fanCode(row), static_cast<std::uint32_t>(position < 0 ? 0 : position));
}

Bytes fanStepFrame(const WallFrames& f, FanRow row, bool plus) {
  return f.buttonIncDec(fanCode(row), plus ? 1 : 0);
}

}  // namespace wall
