#pragma once
// Free splicing: the selected unit's part of one picture, from the wall's
// physical size and the unit's place on it in millimetres, sent as
// percentages of the wall (0xA8..0xAB), plus the fine rows (0xA3..0xA6) and
// the on/off switch (0xA7).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/link/script.h"
#include "core/link/selection.h"

namespace wall {

inline constexpr std::uint8_t kSpliceSwitchCode = 0xA7;
inline constexpr std::uint8_t kSpliceHStartCode = 0xA8;
inline constexpr std::uint8_t kSpliceVStartCode = 0xA9;
inline constexpr std::uint8_t kSpliceHSizeCode = 0xAA;
inline constexpr std::uint8_t kSpliceVSizeCode = 0xAB;
// Each of the four writes is followed by this pause.
inline constexpr int kSplicePauseMs = 500;
// No wall is a kilometre wide: a larger field is a typing error.
inline constexpr std::uint64_t kSpliceFieldLimitMm = 1'000'000;

// The fine rows, in the dialog's order.
struct SpliceFineRow {
  std::string_view label;
  std::string_view bar;
  std::string_view edit;
  std::uint8_t code;
};
inline constexpr std::array<SpliceFineRow, 4> kSpliceFineRows = {{
    {"水平位置", "suiScrollBar2", "suiEdit2", 0xA3},
    {"水平大小", "suiScrollBar3", "suiEdit3", 0xA5},
    {"垂直位置", "suiScrollBar4", "suiEdit4", 0xA4},
    {"垂直大小", "suiScrollBar5", "suiEdit5", 0xA6},
}};
inline constexpr int kSpliceFineMaximum = 100;

// The six fields as typed, in the dialog's order of parsing, and the keys of
// section Anomaly that keep them.
struct SpliceFields {
  std::string hs, vs, hst, vst, hsc, vsc;
};
inline constexpr const char* kSpliceSection = "Anomaly";
inline constexpr std::array<const char*, 6> kSpliceKeys = {"Hs", "Vs", "Hst", "Vst", "Hsc", "Vsc"};

// A field's millimetres: its digits read as a decimal number. Nothing when
// it holds no digit, or a number above the limit (however many digits).
std::optional<std::uint64_t> parseSpliceField(std::string_view text);

struct SplicePercent {
  int hStart = 0, hSize = 0, vStart = 0, vSize = 0;
  bool operator==(const SplicePercent&) const = default;
};

struct SplicePlan {
  bool ok = false;              // false: "数据输入错误!", nothing sent or stored
  SplicePercent percent;
  bool pastEdge = false;        // the unit reaches past the wall's right or bottom edge
  Script script;                // the four writes, each followed by its pause
};

// Apply: parse, check, compute (64-bit, unsigned division), and build the
// writes for the selection in command format `cmdForm`.
SplicePlan applySplice(const SpliceFields& fields, int cmdForm, const Selection& selection);

}  // namespace wall
