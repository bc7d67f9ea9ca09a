/*
 * Turns the free-splicing dialog's six millimetre fields into four percentages of the wall and a
 * script of four writes. applySplice parses every field with parseSpliceField and refuses the
 * whole entry if any field fails, or if a start or a size exceeds its side. It then builds the
 * writes with a WallFrames for the selection, each write followed by a pause.
 */
#include "core/windows/free_splicing.h"

#include "core/link/wall_frames.h"

namespace wall {

std::optional<std::uint64_t> parseSpliceField(std::string_view text) {
  std::uint64_t value = 0;
  bool digit = false;
  for (char c : text) {
    // Non-digits are skipped rather than refused, so "1,920 mm" reads as 1920.
    if (c < '0' || c > '9') continue;
    digit = true;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Stops before any overflow, however long the pasted text.
    if (value > kSpliceFieldLimitMm) return std::nullopt;
  }
  if (!digit) return std::nullopt;
  return value;
}

SplicePlan applySplice(const SpliceFields& f, int cmdForm, const Selection& selection) {
  SplicePlan plan;
  const std::string* texts[] = {&f.hs, &f.vs, &f.hst, &f.vst, &f.hsc, &f.vsc};
  std::uint64_t mm[6] = {};
  for (int i = 0; i < 6; ++i) {
    const auto v = parseSpliceField(*texts[i]);
    // The plan goes back with ok false and an empty script.
    if (!v) return plan;
    mm[i] = *v;
  }
  const auto [hs, vs, hst, vst, hsc, vsc] = mm;
  // Start and size are each checked against the side on their own. Their sum may still exceed it,
  // which only sets pastEdge.
  if (hs < hst || hs < hsc || vs < vst || vs < vsc) return plan;
  // A wall of no width or height has no percentages.
  if (hs == 0 || vs == 0) return plan;
  // Truncating division: hs 3000, hst 1000 gives 33. The fields are at most 1,000,000, so
  // multiplying by 100 stays far inside 64 bits.
  plan.percent.hStart = static_cast<int>(hst * 100 / hs);
  plan.percent.hSize = static_cast<int>(hsc * 100 / hs);
  plan.percent.vStart = static_cast<int>(vst * 100 / vs);
  plan.percent.vSize = static_cast<int>(vsc * 100 / vs);
  plan.pastEdge = hst + hsc > hs || vst + vsc > vs;
  const WallFrames frames(cmdForm, selection);
  const std::pair<std::uint8_t, int> writes[] = {{kSpliceHStartCode, plan.percent.hStart},
                                                  {kSpliceHSizeCode, plan.percent.hSize},
                                                  {kSpliceVStartCode, plan.percent.vStart},
                                                  {kSpliceVSizeCode, plan.percent.vSize}};
  for (const auto& [code, value] : writes) {
    // The writes go in the order H start, H size, V start, V size, which is not the order of their
    // codes.
    plan.script.send(kWallDevice, frames.buttonWrite(code, static_cast<std::uint32_t>(value))).pause(kSplicePauseMs);
  }
  plan.ok = true;
  return plan;
}

}  // namespace wall
