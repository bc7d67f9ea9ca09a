#pragma once
// How a brand keeps a wall layout of its own: the preset family of its save
// and recall commands (with the brand's parameters of that family), or
// "restored by routing" (one switch command per wired output), or nothing.
// It is a field of the brand's row, so the brand tables stay the one place
// a brand is described; the encoders live with the plans.

#include <array>
#include <cstdint>

namespace wall {

enum class PresetFamily {
  None,     // nothing on save, nothing on recall
  Routing,  // nothing on save; recall re-sends the switch commands
  P1, P2, P2a, P3, P4, P5, P6, P7, P8, P9, P10, P11, P12, P13, P14, P15, P16, P17, P18, P19, P20,
  P21, P22, P23, P24, P25, P26, P27, P28, P29, P30, P31,
};

// Which of the two commands a brand has.
enum class PresetSides { Both, SaveOnly, RecallOnly };

// The check byte of the 96 … A0 frame: the six-byte sum, or zero.
enum class PresetCheck { Sum6, Zero };

struct PresetFormat {
  PresetFamily family = PresetFamily::None;
  PresetSides sides = PresetSides::Both;
  int maxPlanIndex = -1;         // the command exists only for plan indexes up to this; -1 for all
  std::uint8_t header = 0x96;    // P2's first byte
  // P19's t by switch type (video and audio, video, audio).
  std::array<char, 3> letter{};
  bool extraByte = false;        // P16: one byte beyond the template
  PresetCheck check = PresetCheck::Sum6;  // P24
  bool crlfFromTen = false;      // P28: 0D 0A after plan numbers of two digits
  int saveBytes = 0;             // P28: only the first bytes of the save frame; 0 all
  int recallBytes = 0;           // P28: only the first bytes of the recall frame; 0 all

  constexpr PresetFormat upTo(int planIndex) const { PresetFormat f = *this; f.maxPlanIndex = planIndex; return f; }
  constexpr PresetFormat saveOnly() const { PresetFormat f = *this; f.sides = PresetSides::SaveOnly; return f; }
  constexpr PresetFormat recallOnly() const { PresetFormat f = *this; f.sides = PresetSides::RecallOnly; return f; }
  constexpr PresetFormat withHeader(std::uint8_t h) const { PresetFormat f = *this; f.header = h; return f; }
  constexpr PresetFormat withLetter(char t) const { return withLetters(t, t, t); }
  constexpr PresetFormat withLetters(char both, char video, char audio) const {
    PresetFormat f = *this;
    f.letter = {both, video, audio};
    return f;
  }
  constexpr PresetFormat withExtraByte() const { PresetFormat f = *this; f.extraByte = true; return f; }
  constexpr PresetFormat withZeroCheck() const { PresetFormat f = *this; f.check = PresetCheck::Zero; return f; }
  constexpr PresetFormat withCrlfFromTen() const { PresetFormat f = *this; f.crlfFromTen = true; return f; }
  constexpr PresetFormat cutTo(int save, int recall) const {
    PresetFormat f = *this;
    f.saveBytes = save;
    f.recallBytes = recall;
    return f;
  }
};

constexpr PresetFormat preset(PresetFamily family) { return PresetFormat{family}; }
constexpr PresetFormat byRouting() { return PresetFormat{PresetFamily::Routing}; }
constexpr PresetFormat noPreset() { return PresetFormat{PresetFamily::None}; }

}  // namespace wall
