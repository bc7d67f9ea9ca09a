/*
 * Converts between selections and one-byte unit blocks, builds PopCmd and roaming frames, and does
 * the roaming editor's rectangle arithmetic: presets, percentages, the fit check and dragging.
 * selectionOf reads a block address as row + 1 in the high nibble and column + 1 in the low one. A
 * zero nibble therefore names no unit, and popCmd refuses it. roamFrame turns an editor rectangle
 * into move or resize percentages through movePercent or resizePercent.
 */
#include "core/windows/pop_geometry.h"

#include <algorithm>

#include "core/link/wall_frames.h"

namespace wall {

std::optional<PopBlock> popBlockOf(const Selection& s) {
  if (s.top < 0 || s.left < 0 || s.bottom < s.top || s.right < s.left) return std::nullopt;
  // Rows and columns must stay below kMaxPopSide for their address nibbles to fit.
  if (s.bottom >= kMaxPopSide || s.right >= kMaxPopSide) return std::nullopt;
  return PopBlock{unitAddress(s.top, s.left), unitAddress(s.bottom, s.right)};
}

Selection selectionOf(const PopBlock& b) {
  // Each nibble minus one: start 0x23 gives top 1, left 2.
  return Selection{(b.start >> 4) - 1, (b.start & 0x0F) - 1, (b.end >> 4) - 1, (b.end & 0x0F) - 1};
}

std::optional<Bytes> popCmd(int cmdForm, PopBlock b, std::uint8_t cmd, std::uint8_t value) {
  const std::uint8_t sr = b.start >> 4, sc = b.start & 0x0F, er = b.end >> 4, ec = b.end & 0x0F;
  if (sr == 0 || sc == 0 || er == 0 || ec == 0) return std::nullopt;
  switch (layoutFor(cmdForm)) {
    case FrameLayout::Bytes8: return Bytes{kFrameHead, kClassValue, b.start, b.end, cmd, value, 0x00, kFrameTail};
    case FrameLayout::Bytes9: return Bytes{kFrameHead, kClassValue, sr, sc, er, ec, cmd, value, kFrameTail};
    case FrameLayout::Bytes7: break;
  }
  return Bytes{kFrameHead, kClassValue, b.start, b.end, cmd, value, kFrameTail};
}

PopRect presetRect(int size, int position, int w, int h) {
  size = std::clamp(size, 0, kSizePresets - 1);
  PopRect r;
  // Example: size 4 on 409 × 223 gives 5 × 409 / 10 = 204 by 111. Position 4 then places it at
  // ((409 − 204) / 2, (223 − 111) / 2) = (102, 56).
  r.width = (size + 1) * w / 10;
  r.height = (size + 1) * h / 10;
  switch (position) {
    case 1: r.left = w - r.width; break;
    case 2: r.top = h - r.height; break;
    case 3: r.left = w - r.width, r.top = h - r.height; break;
    case 4: r.left = (w - r.width) / 2, r.top = (h - r.height) / 2; break;
    // Position 0, and any value outside 1..4, keeps the rectangle at the top-left corner.
    default: break;
  }
  return r;
}

namespace {
int percent(int part, int room, int ifNoRoom) {
  if (room <= 0) return ifNoRoom;
  // The product is taken in long long so that large parts cannot overflow int. Example: left 102
  // with room 409 − 204 = 205 gives 10200 / 205 = 49.
  return std::clamp(static_cast<int>(static_cast<long long>(part) * 100 / room), 0, 100);
}
}  // namespace

std::pair<int, int> movePercent(const PopRect& r, int w, int h) {
  return {percent(r.left, w - r.width, 0), percent(r.top, h - r.height, 0)};
}

std::pair<int, int> resizePercent(const PopRect& r, int w, int h) {
  return {percent(r.width, w - r.left, 100), percent(r.height, h - r.top, 100)};
}

Bytes roamFrame(PopBlock b, bool fourBytes, RoamPart part, const PopRect& rect) {
  Bytes out{0xF0, 0xB3};
  if (fourBytes) {
    out.insert(out.end(), {static_cast<std::uint8_t>(b.start >> 4), static_cast<std::uint8_t>(b.start & 0x0F),
                           static_cast<std::uint8_t>(b.end >> 4), static_cast<std::uint8_t>(b.end & 0x0F)});
  } else {
    out.insert(out.end(), {b.start, b.end});
  }
  // Both percentage helpers run with the default canvas size here, whatever canvas the rectangle
  // was measured on.
  const auto [a, c] = part == RoamPart::Move ? movePercent(rect) : resizePercent(rect);
  out.push_back(part == RoamPart::Move ? 0x70 : 0x71);
  out.push_back(static_cast<std::uint8_t>(a));
  out.push_back(static_cast<std::uint8_t>(c));
  out.push_back(0xA0);
  return out;
}

bool fitsCanvas(const PopRect& r, int w, int h) {
  return r.left >= 0 && r.top >= 0 && r.width >= kMinRoamSide && r.height >= kMinRoamSide &&
         r.left + r.width <= w && r.top + r.height <= h;
}

DragMode pressMode(int x, int y, int width, int height) {
  // The right and bottom edges are 5-pixel zones. On width 100, a press at (97, 2) lies in the
  // right zone but above y 5, so it is a move. A press at (97, 98) resizes both sides.
  const bool right = width - x < 5, bottom = height - y < 5;
  if (right && bottom) return DragMode::Both;
  if (right && y >= 5) return DragMode::Width;
  if (bottom && x >= 5) return DragMode::Height;
  return DragMode::Move;
}

DragCursor cursorAt(int x, int y, int width, int height) {
  switch (pressMode(x, y, width, height)) {
    case DragMode::Width: return DragCursor::Horizontal;
    case DragMode::Height: return DragCursor::Vertical;
    case DragMode::Both: return DragCursor::Diagonal;
    default: return DragCursor::Hand;
  }
}

// In the resize modes the pointer position relative to the rectangle becomes the new width or
// height. It is raised to kMinRoamSide and then cut at the canvas edge. A move shifts by the
// pointer's offset from the press point and is pushed back inside the canvas.
PopRect dragTo(const PopRect& r0, DragMode mode, int x, int y, int pressX, int pressY, int w, int h) {
  PopRect r = r0;
  const bool width = mode == DragMode::Width || mode == DragMode::Both;
  const bool height = mode == DragMode::Height || mode == DragMode::Both;
  if (mode == DragMode::Move) {
    r.left = std::max(0, r.left + x - pressX);
    r.top = std::max(0, r.top + y - pressY);
    if (r.left + r.width > w) r.left = std::max(0, w - r.width);
    if (r.top + r.height > h) r.top = std::max(0, h - r.height);
  }
  if (width) {
    r.width = std::max(kMinRoamSide, x);
    if (r.left + r.width > w) r.width = w - r.left;
  }
  if (height) {
    r.height = std::max(kMinRoamSide, y);
    if (r.top + r.height > h) r.height = h - r.top;
  }
  return r;
}

}  // namespace wall
