#pragma once
// Where a window stands: its block of units as addresses, the presets'
// rectangle in the roaming editor's canvas, and the roaming frame that
// moves or resizes it on the wall by percentages.

#include <cstdint>
#include <optional>

#include "core/link/bytes.h"
#include "core/link/selection.h"
#include "core/windows/pop_table.h"

namespace wall {

// The roaming editor's canvas: the stored rectangles are in its pixels.
inline constexpr int kCanvasWidth = 409;
inline constexpr int kCanvasHeight = 223;
inline constexpr int kMinRoamSide = 10;
inline constexpr int kSizePresets = 10;     // "10%" .. "100%"
inline constexpr int kPositionPresets = 5;  // "左上" "右上" "左下" "右下" "中间"
// One-byte unit addresses name rows and columns 0..14 only; past them they wrap.
inline constexpr int kMaxPopSide = 15;

struct PopBlock {
  std::uint8_t start = 0;
  std::uint8_t end = 0;
  bool operator==(const PopBlock&) const = default;
};

// The block of a selection, or nothing when it reaches past row or column
// 15 (where the addresses would wrap onto other units' records).
std::optional<PopBlock> popBlockOf(const Selection& s);
Selection selectionOf(const PopBlock& b);

// PopCmd: FB B1 start end cmd value AE (7 bytes), with 00 before the tail
// in the 8-byte layout, the four nibbles as bytes in the 9-byte layout;
// nothing when a nibble is 0.
std::optional<Bytes> popCmd(int cmdForm, PopBlock block, std::uint8_t cmd, std::uint8_t value);

// The rectangle of size preset s (0..9) and position preset p (0..4) on a
// canvas of w × h pixels.
PopRect presetRect(int size, int position, int w = kCanvasWidth, int h = kCanvasHeight);

// The roaming frame's percentages. Move: left × 100 / (canvas width −
// width), likewise top; resize: width × 100 / (canvas width − left),
// likewise height. A rectangle as wide (or high) as the canvas has no room
// to move: 0; one at the canvas's right (or bottom) edge: 100. Results are
// kept within 0..100.
std::pair<int, int> movePercent(const PopRect& r, int w = kCanvasWidth, int h = kCanvasHeight);
std::pair<int, int> resizePercent(const PopRect& r, int w = kCanvasWidth, int h = kCanvasHeight);

enum class RoamPart { Move, Resize };
// F0 B3, the block (four nibble bytes with `fourBytes`), 70 X Y or 71 W H, A0.
Bytes roamFrame(PopBlock block, bool fourBytes, RoamPart part, const PopRect& rect);

// True when the rectangle lies on the canvas and is at least 10 × 10.
bool fitsCanvas(const PopRect& r, int w = kCanvasWidth, int h = kCanvasHeight);

// The editor's drag rules. Press mode by where the press lands (x, y
// relative to the rectangle): 1 width, 2 height, 3 both, 4 move.
enum class DragMode { None = 0, Width = 1, Height = 2, Both = 3, Move = 4 };
DragMode pressMode(int x, int y, int width, int height);
// The cursor over the rectangle follows the same zones.
enum class DragCursor { Hand, Horizontal, Vertical, Diagonal };
DragCursor cursorAt(int x, int y, int width, int height);
// The rectangle while dragging: pointer (x, y) relative to the rectangle,
// the press point for a move; clamped onto the canvas, never below 10.
PopRect dragTo(const PopRect& r, DragMode mode, int x, int y, int pressX, int pressY, int w = kCanvasWidth,
               int h = kCanvasHeight);

}  // namespace wall
