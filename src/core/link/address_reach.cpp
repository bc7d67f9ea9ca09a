/*
 * Works out which part of a selection a command in the given format reaches, and lists the rest as
 * up to four rectangles. Bytes9 formats carry a row byte and a column byte; the other formats
 * carry a one-byte corner from unitAddress, which cornerOf decodes back.
 */
#include "core/link/address_reach.h"

#include <algorithm>
#include <cstdint>

#include "core/link/wall_frames.h"

namespace wall {

namespace {

// The unit a one-byte corner names on the processor.
std::pair<int, int> cornerOf(std::uint8_t address) {
  // After subtracting 0x11 the high nibble is the row and the low nibble the column: 0x11 gives
  // (0,0), 0x23 gives (1,2).
  const int a = (address - 0x11) & 0xFF;
  return {a >> 4, a & 0x0F};
}

void addIfAny(std::vector<Selection>& out, int top, int left, int bottom, int right) {
  if (top <= bottom && left <= right) out.push_back({top, left, bottom, right});
}

}  // namespace

AddressReach addressReach(int cmdForm, const Selection& s) {
  AddressReach out;
  if (layoutFor(cmdForm) == FrameLayout::Bytes9) {
    // One byte per row and column, counted from 1.
    if (s.bottom + 1 <= 0xFF && s.right + 1 <= 0xFF) return out;
  }
  const auto [top, left] = layoutFor(cmdForm) == FrameLayout::Bytes9 ? std::pair{s.top, s.left}
                                                                     : cornerOf(unitAddress(s.top, s.left));
  const auto [bottom, right] = layoutFor(cmdForm) == FrameLayout::Bytes9
                                   ? std::pair{std::min(s.bottom, 0xFE), std::min(s.right, 0xFE)}
                                   : cornerOf(unitAddress(s.bottom, s.right));
  // What the processor addresses, within what the operator selected.
  const Selection reached{std::max(top, s.top), std::max(left, s.left), std::min(bottom, s.bottom),
                          std::min(right, s.right)};
  // Everything was reached.
  if (reached == s) return out;
  out.whole = false;
  // No overlap at all: the whole selection is left out.
  if (reached.top > reached.bottom || reached.left > reached.right) {
    out.notReached.push_back(s);
    return out;
  }
  // The strips above, left of, right of and below the reached part, each added only when
  // non-empty.
  addIfAny(out.notReached, s.top, s.left, reached.top - 1, s.right);
  addIfAny(out.notReached, reached.top, s.left, reached.bottom, reached.left - 1);
  addIfAny(out.notReached, reached.top, reached.right + 1, reached.bottom, s.right);
  addIfAny(out.notReached, reached.bottom + 1, s.left, s.bottom, s.right);
  return out;
}

}  // namespace wall
