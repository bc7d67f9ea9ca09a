/*
 * SimWall keeps a fixed 30 × 30 grid of unit states, the open picture-in-picture windows and the
 * saved modes. handle sends each decoded frame to one of several paths: ID-set, roaming, colour,
 * read replies, or commands. Commands update the units of the frame's clipped block, then act on
 * windows or modes. Nearly every change raises revision_ so observers can redraw. Replies are
 * built from stored values, or factory defaults, in the byte layout of the current command form.
 */
#include "sim/sim_wall.h"

#include <algorithm>
#include <array>

namespace wall::sim {

namespace {

constexpr std::uint8_t kPower = 0x10;
constexpr std::uint8_t kInput = 0x30;
constexpr std::uint8_t kVerticalAddress = 0xCE;
constexpr std::uint8_t kHorizontalAddress = 0xCF;
constexpr std::uint8_t kInputSingle = 0x31;
constexpr std::uint8_t kTestPattern = 0xB1;
constexpr std::uint8_t kSaveMode = 0xC9;
constexpr std::uint8_t kRecallMode = 0xCA;
constexpr std::uint8_t kPipFirst = 0x60;
constexpr std::uint8_t kPipOn = 0x60;       // "画 中 画": a window on the block
constexpr int kPipDefaultPreset = 0x32;     // a window the button opens: 30 %, bottom right
constexpr std::uint8_t kPipLast = 0x6E;
constexpr std::uint8_t kPipSource = 0x61;
constexpr std::uint8_t kPipPreset = 0x63;
constexpr std::uint8_t kPipSwap = 0x64;
constexpr std::uint8_t kPipHPos = 0x65;
constexpr std::uint8_t kPipVPos = 0x66;
constexpr std::uint8_t kPipHSize = 0x67;
constexpr std::uint8_t kPipVSize = 0x68;
constexpr std::uint8_t kPipClose = 0x6D;
constexpr int kWhole = 1000;  // a window's rectangle in thousandths of its block
constexpr int kSmallest = 10;  // the smallest window side

// Position values are percentages, so anything above 100 (a 16-bit frame value) is held at 100.
int percent(int v) { return std::clamp(v, 0, 100); }

// A window side of v tenths of a percent, from `start` to at most the block's
// edge, never below the smallest side.
int windowSize(int v, int start) {
  // Example: v = 30 with start = 800 gives room = 200, so 300 is clamped to 200. v = 0 gives the
  // smallest side, 10.
  const int room = std::max(kSmallest, kWhole - std::clamp(start, 0, kWhole));
  return std::clamp(std::min(v, kWhole) * 10, kSmallest, room);
}

// The read-back's decoding table, reply code → SourceCode.
constexpr std::array<int, 30> kSourceOfCode = {2, 3, 4, 5, 6, 0, 0, 0, 0, 7, 0, 8,  0, 1, 10,
                                               11, 9, 0, 12, 13, 0, 1, 2, 3, 4, 9, 11, 16, 14, 15};

// The picture values a fresh processor reports (brightness, contrast,
// saturation, hue, sharpness); everything else starts at 0.
// The fan thresholds a unit leaves the factory with: on at 50, off at 40.
constexpr std::uint8_t kFanOn = 0xD1;
constexpr std::uint8_t kFanOff = 0xD2;
constexpr std::uint32_t kFanLimit = 100;

std::uint32_t defaultValue(std::uint8_t code) {
  if (code == kFanOn) return 50;
  if (code == kFanOff) return 40;
  // Codes 0x40 to 0x44 start at 50, the fan thresholds at 50 and 40, and every other code at 0,
  // until a value is written.
  return code >= 0x40 && code <= 0x44 ? 50 : 0;
}

bool overlaps(const Selection& a, const Selection& b) {
  // Bounds are inclusive, so two blocks sharing only one edge row or column count as overlapping.
  return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

std::uint8_t byte(std::uint32_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

// (hi × 255) | lo == v, as the program decodes the position replies.
std::pair<std::uint8_t, std::uint8_t> orPair(std::uint32_t v) {
  // The search tries hi from v / 255 down to 0 for a hi × 255 whose bits all lie within v, where
  // the leftover bits fit in one byte. Example: v = 511 stops at hi = 2 (510), giving lo = 1.
  for (std::uint32_t hi = v / 255 + 1; hi-- > 0;) {
    const std::uint32_t high = hi * 255;
    if ((high & ~v) == 0 && (v & ~high) <= 0xFF && hi <= 0xFF) return {byte(v & ~high), byte(hi)};
  }
  // If no hi fits, as for v = 300, the pair falls back to 300 % 255 = 45 and 300 / 255 = 1.
  return {byte(v % 255), byte(v / 255)};
}

}  // namespace

int sourceCodeOfInput(int inputCode) {
  // Codes outside the table read as source 12, the same default as UnitView's sourceCode.
  if (inputCode < 0 || inputCode >= static_cast<int>(kSourceOfCode.size())) return 12;
  return kSourceOfCode[static_cast<std::size_t>(inputCode)];
}

Bytes recallNotice(std::uint8_t planIndex) {
  return Bytes{0xFA, 0xF5, 'R', 'e', 'c', 'a', 'l', 'l', planIndex, '.'};
}

// units_ always holds kMaxSide × kMaxSide states whatever the wall size, so resize only moves the
// visible bounds and units outside them keep their state.
SimWall::SimWall(int rows, int columns, int cmdForm)
    : rows_(std::clamp(rows, 1, kMaxSide)),
      columns_(std::clamp(columns, 1, kMaxSide)),
      cmdForm_(cmdForm),
      units_(static_cast<std::size_t>(kMaxSide * kMaxSide)) {}

void SimWall::resize(int rows, int columns) {
  rows_ = std::clamp(rows, 1, kMaxSide);
  columns_ = std::clamp(columns, 1, kMaxSide);
  ++revision_;
}

SimWall::Memory SimWall::memory() const {
  Memory m;
  // Only units that differ from a default UnitState are kept, and the whole grid is scanned,
  // including units beyond the current rows and columns.
  const UnitState fresh;
  for (int r = 0; r < kMaxSide; ++r) {
    for (int c = 0; c < kMaxSide; ++c) {
      const UnitState& u = units_[static_cast<std::size_t>(r * kMaxSide + c)];
      if (!(u == fresh)) m.units.emplace(std::pair{r, c}, u);
    }
  }
  m.windows = windows_;
  m.saved = saved_;
  return m;
}

void SimWall::restore(const Memory& memory) {
  // Every unit is reset first, so units absent from the memory come back fresh. Keys outside the
  // grid are skipped.
  std::fill(units_.begin(), units_.end(), UnitState{});
  for (const auto& [at, u] : memory.units) {
    const auto [r, c] = at;
    if (r < 0 || r >= kMaxSide || c < 0 || c >= kMaxSide) continue;
    units_[static_cast<std::size_t>(r * kMaxSide + c)] = u;
  }
  windows_ = memory.windows;
  saved_ = memory.saved;
  ++revision_;
}

const UnitState& SimWall::unit(int row, int column) const {
  // Out-of-range coordinates are clamped to the edge: (−1, 40) reads unit (0, 29).
  return units_[static_cast<std::size_t>(std::clamp(row, 0, kMaxSide - 1) * kMaxSide +
                                         std::clamp(column, 0, kMaxSide - 1))];
}

// Shares unit's clamping, so writes at coordinates outside the grid land on an edge unit.
UnitState& SimWall::at(int row, int column) { return const_cast<UnitState&>(unit(row, column)); }

std::vector<std::pair<int, int>> SimWall::unitsOf(const FrameTarget& target) const {
  // The block is clipped to the current wall. A block lying wholly outside it leaves top > bottom
  // or left > right, and so yields no units.
  Selection s = target.allUnits ? Selection{0, 0, rows_ - 1, columns_ - 1} : target.block;
  s.top = std::max(s.top, 0);
  s.left = std::max(s.left, 0);
  s.bottom = std::min(s.bottom, rows_ - 1);
  s.right = std::min(s.right, columns_ - 1);
  std::vector<std::pair<int, int>> units;
  for (int r = s.top; r <= s.bottom; ++r) {
    for (int c = s.left; c <= s.right; ++c) units.emplace_back(r, c);
  }
  return units;
}

SimWall::Outcome SimWall::handle(const WallFrame& f) {
  const std::string what = describe(f);
  // ID-set and roaming frames are handled before unitsOf, so they run whatever block the target
  // names.
  if (f.kind == WallFrameKind::IdSet) return {what + idSet(f), {}};
  if (f.kind == WallFrameKind::Roaming) return {what + roam(f), {}};
  const auto units = unitsOf(f.target);
  if (units.empty()) return {what + " (no unit of the wall)", {}};
  // Colour frames change only the colour field and leave values untouched.
  if (f.kind == WallFrameKind::Colour || f.kind == WallFrameKind::ExtendedColour) {
    for (auto [r, c] : units) at(r, c).colour = f.rgb;
    ++revision_;
    return {what, {}};
  }
  if (f.classByte == kClassRead) {
    // A read answers for the first unit of the block only, the top-left unit of the clipped block,
    // with one reply.
    const auto [r, c] = units.front();
    Outcome out{what, {reply(f.code, r, c)}};
    out.log += " -> " + hexText(out.replies.front());
    return out;
  }
  // Frames of any other class are only logged. State and revision stay as they were.
  if (f.classByte != kClassCommand && f.classByte != kClassValue) return {what + " (unknown class)", {}};
  Outcome out = command(f, units);
  out.log = what + out.log;
  // revision rises after every command, even one that changed nothing.
  ++revision_;
  return out;
}

SimWall::Outcome SimWall::command(const WallFrame& f, const std::vector<std::pair<int, int>>& units) {
  // Save and recall ignore the block. The frame value is the mode number.
  if (f.code == kSaveMode || f.code == kRecallMode) return {plan(f.code, static_cast<int>(f.value)), {}};
  for (auto [r, c] : units) {
    UnitState& u = at(r, c);
    if ((f.code == kFanOn || f.code == kFanOff) && f.classByte == kClassCommand) {
      // "-" and "+" of a threshold: one degree down or up.
      const auto it = u.values.find(f.code);
      const std::uint32_t now = it != u.values.end() ? it->second : defaultValue(f.code);
      // In the command class a nonzero value steps the threshold up, capped at 100, and zero steps
      // it down, stopping at 0. Example: fan-on at its default of 50, stepped up, becomes 51.
      u.values[f.code] = f.value != 0 ? std::min(now + 1, kFanLimit) : (now > 0 ? now - 1 : 0);
      continue;
    }
    // Every other code is stored raw per unit, so a later read returns exactly what was written.
    u.values[f.code] = f.value;
    if (f.code == kPower) u.power = f.value != 0;
    if (f.code == kInput || f.code == kInputSingle) {
      u.inputCode = static_cast<int>(f.value);
      // 0x30 clears the single-screen flag and 0x31 sets it.
      u.singleScreen = f.code == kInputSingle;
    }
    // Only the value class sets the test pattern or the addresses. A command-class frame with
    // these codes is stored in values alone.
    if (f.code == kTestPattern && f.classByte == kClassValue) u.testPattern = static_cast<int>(f.value);
    if (f.code == kVerticalAddress && f.classByte == kClassValue) u.vAddress = static_cast<int>(f.value);
    if (f.code == kHorizontalAddress && f.classByte == kClassValue) u.hAddress = static_cast<int>(f.value);
  }
  // Window codes act once on the whole block, after the value has also been stored in each unit's
  // values.
  if (f.code >= kPipFirst && f.code <= kPipLast) return {pip(f, units), {}};
  return {};
}

// The random-code procedure of boards 3 and 4. "Generate" makes every unit
// show a code of its own: the seed plus the unit's index (row-major), so that
// the operator (or a test) reads it off the wall; "set" gives the addresses
// to the unit showing the code; "close" ends the showing.
std::string SimWall::idSet(const WallFrame& f) {
  switch (f.idKind) {
    // Example: seed 100 on a 2-column wall makes unit (1,0) show 102. The sum is cut to 16 bits.
    case 0:
      for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) at(r, c).shownCode = static_cast<std::uint16_t>(f.id + r * columns_ + c);
      }
      ++revision_;
      return " (codes shown)";
    case 1:
      for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
          UnitState& u = at(r, c);
          // The first unit in row-major order showing the code takes the addresses, and the search
          // stops there.
          if (u.shownCode != f.id) continue;
          u.hAddress = f.x;
          u.vAddress = f.y;
          ++revision_;
          return " -> unit " + std::to_string(r + 1) + ":" + std::to_string(c + 1);
        }
      }
      return " (no unit shows this code)";
    case 3:
      // Clears the code on all 900 grid units, not only on those of the current wall.
      for (UnitState& u : units_) u.shownCode.reset();
      ++revision_;
      return " (procedure closed)";
    default:
      // Any other procedure step leaves everything unchanged and adds nothing to the log.
      return {};
  }
}

PipWindow& SimWall::windowOn(const Selection& block) {
  for (PipWindow& w : windows_) {
    if (w.block == block) return w;
  }
  // A window on a new block first closes any window it would overlap, then starts full-size with
  // preset 0.
  closeOverlapping(block, false);
  windows_.push_back(PipWindow{block});
  return windows_.back();
}

void SimWall::closeOverlapping(const Selection& block, bool keepSame) {
  // With keepSame, a window on exactly the same block survives. Both calls here pass false.
  std::erase_if(windows_, [&](const PipWindow& w) { return overlaps(w.block, block) && !(keepSame && w.block == block); });
}

std::string SimWall::pip(const WallFrame& f, const std::vector<std::pair<int, int>>& units) {
  // unitsOf lists units row by row, so the first and last pairs are the clipped block's top-left
  // and bottom-right corners.
  const Selection block{units.front().first, units.front().second, units.back().first, units.back().second};
  const int v = static_cast<int>(f.value);
  switch (f.code) {
    case kPipClose: {
      const auto before = windows_.size();
      closeOverlapping(block, false);
      return before == windows_.size() ? " (no window open there)" : " (window closed)";
    }
    case kPipOn: {
      // This check runs before windowOn, because windowOn creates the window when it is missing.
      const bool had = findWindow(block) != nullptr;
      PipWindow& w = windowOn(block);
      if (had) return " (window already open)";
      placeByPreset(w, kPipDefaultPreset);
      return " (window opened)";
    }
    case kPipSource: windowOn(block).inputCode = v; return " (window source)";
    case kPipPreset: placeByPreset(windowOn(block), v); return " (window placed)";
    // The second windowOn finds the window the first one returned or created, so the flag flips
    // once.
    case kPipSwap: windowOn(block).swapped = !windowOn(block).swapped; return " (main and sub swapped)";
    default: break;
  }
  // Position and size act on an open window only: on units without one
  // the processor draws nothing.
  PipWindow* w = findWindow(block);
  if (f.code >= kPipHPos && f.code <= kPipVSize && !w) return " (no window open there)";
  switch (f.code) {
    // Positions are percentages of the room left, sizes tenths of a percent;
    // values beyond them (a 16-bit frame value) are held to the block.
    case kPipHPos: w->left = percent(v) * (kWhole - w->width) / 100; break;
    case kPipVPos: w->top = percent(v) * (kWhole - w->height) / 100; break;
    // The size is limited by the current left edge, so moving a window first leaves it less room
    // to grow.
    case kPipHSize: w->width = windowSize(v, w->left); break;
    case kPipVSize: w->height = windowSize(v, w->top); break;
    default: break;
  }
  return {};
}

PipWindow* SimWall::findWindow(const Selection& block) {
  // The window of that block, else the one whose block holds it.
  for (PipWindow& w : windows_) {
    if (w.block == block) return &w;
  }
  // With no exact match, the first window in list order whose block encloses this one is used.
  for (PipWindow& w : windows_) {
    if (w.block.top <= block.top && w.block.left <= block.left && w.block.bottom >= block.bottom &&
        w.block.right >= block.right) {
      return &w;
    }
  }
  return nullptr;
}

void SimWall::placeByPreset(PipWindow& w, int v) {
  const int size = std::clamp(v & 0x0F, 0, 9);
  const int pos = v >> 4;
  w.preset = v;
  // Example: preset 0x32 gives size 2, a side of 300, and position 3, the corner (700, 700),
  // bottom right. Positions above 4 fall back to the centre.
  w.width = w.height = (size + 1) * kWhole / 10;
  const int room = kWhole - w.width;
  const std::array<std::pair<int, int>, 5> corners = {
      std::pair{0, 0}, std::pair{room, 0}, std::pair{0, room}, std::pair{room, room}, std::pair{room / 2, room / 2}};
  std::tie(w.left, w.top) = corners[static_cast<std::size_t>(std::clamp(pos, 0, 4))];
}

std::string SimWall::roam(const WallFrame& f) {
  for (PipWindow& w : windows_) {
    // Roaming acts only on a window whose block equals the target exactly. Enclosing windows are
    // not considered.
    if (!(w.block == f.target.block)) continue;
    // 0x70 moves the window. Any other roaming code resizes it from its current corner, with x and
    // y taken as percentages capped at 100.
    if (f.code == 0x70) {
      w.left = std::min<int>(f.x, 100) * (kWhole - w.width) / 100;
      w.top = std::min<int>(f.y, 100) * (kWhole - w.height) / 100;
    } else {
      // Example: x = 50 with left = 400 gives width 300. No side drops below 10.
      w.width = std::max(10, std::min<int>(f.x, 100) * (kWhole - w.left) / 100);
      w.height = std::max(10, std::min<int>(f.y, 100) * (kWhole - w.top) / 100);
    }
    ++revision_;
    // Where the window now stands, in thousandths of its block.
    return " (window at " + std::to_string(w.left) + "," + std::to_string(w.top) + " " + std::to_string(w.width) +
           "x" + std::to_string(w.height) + ")";
  }
  return " (no window on that block)";
}

std::string SimWall::plan(std::uint8_t code, int number) {
  if (code == kSaveMode) {
    SavedMode mode;
    for (int r = 0; r < rows_; ++r) {
      // Saving stores every unit of the current wall by index r × columns + c, replacing any mode
      // saved under that number.
      for (int c = 0; c < columns_; ++c) mode.units[r * columns_ + c] = unit(r, c);
    }
    saved_[number] = std::move(mode);
    return " (mode " + std::to_string(number) + " saved)";
  }
  // The number is recorded as last recalled even when no mode was saved under it.
  lastRecalled_ = number;
  const auto it = saved_.find(number);
  if (it == saved_.end()) return " (mode " + std::to_string(number) + " was never saved)";
  for (const auto& [index, state] : it->second.units) {
    // The index is decoded with the current column count, so a mode saved on a wall of another
    // width maps onto other units. Only the input code and the single-screen flag come back.
    UnitState& u = at(index / columns_, index % columns_);
    u.inputCode = state.inputCode;
    u.singleScreen = state.singleScreen;
  }
  return " (mode " + std::to_string(number) + " recalled)";
}

std::uint32_t SimWall::readValue(std::uint8_t code, int row, int column) const {
  const UnitState& u = unit(row, column);
  // Input and power are read from their own fields, not from values, so a state set by a mode
  // recall is reported too.
  if (code == kInput) return static_cast<std::uint32_t>(u.inputCode);
  if (code == kPower) return u.power ? 1 : 0;
  const auto it = u.values.find(code);
  return it != u.values.end() ? it->second : defaultValue(code);
}

Bytes SimWall::reply(std::uint8_t code, int row, int column) const {
  const std::uint32_t v = readValue(code, row, column);
  switch (layoutFor(cmdForm_)) {
    // The 7-byte layout carries one address byte and only the value's low byte.
    case FrameLayout::Bytes7: return {unitAddress(row, column), code, byte(v), kFrameTail};
    case FrameLayout::Bytes9:
      // The 9-byte layout names the row and the column, each 1-based.
      return {byte(static_cast<std::uint32_t>(row + 1)), byte(static_cast<std::uint32_t>(column + 1)), code, byte(v),
              kFrameTail};
    case FrameLayout::Bytes8: break;
  }
  const std::uint8_t a = unitAddress(row, column);
  if (code == 0x80 || code == 0x81) {
    // Two frames follow: the first under code 0x00 carries max(v, 100), the second the value
    // itself, each split by orPair.
    const auto [mlo, mhi] = orPair(std::max<std::uint32_t>(v, 100));
    const auto [lo, hi] = orPair(v);
    return {0xE5, a, 0x00, mlo, mhi, 0xE0, 0xE5, a, code, lo, hi, 0xE0};
  }
  if (code >= kPipHPos && code <= kPipVSize) {
    // These three groups count their high byte in 256s.
    const std::uint32_t max = std::max<std::uint32_t>(v, 100);
    // Example: v = 300 gives 0x2C, 0x01 in the first group. The last group carries max(v, 100) the
    // same way.
    return {0xE5, a, code, byte(v), byte(v >> 8), 0xE0, 0xE5, a, 0x00, 0x01, 0x00, 0xE0,
            0xE5, a, 0x00, byte(max), byte(max >> 8), 0xE0};
  }
  // Other codes split v into v % 255 and v / 255. Example: 300 gives 45 and 1.
  return {0xE5, a, code, byte(v % 255), byte(v / 255), 0xE0};
}

}  // namespace wall::sim
