/*
 * Keeps each unit's source and colour in row-major vectors that mirror the settings file, along
 * with the selection. load and reshape clamp both sides, then read colours and sources from the
 * file again. Each write changes the vector and the file key together and reports whether anything
 * changed. Sources are keyed by linear index, so a new column count moves them to other units;
 * colours are keyed by column and row, so they stay with their unit.
 */
#include "core/app/wall_units.h"

#include <algorithm>
#include <string>

#include "core/app/source_names.h"
#include "core/app/wall_side.h"
#include "core/settings/settings_file.h"

namespace wall {

namespace {

// The colour for a missing key, and for a unit outside the wall.
constexpr int kWhite = 0xFFFFFF;
constexpr const char* kSourceSection = "Unit1";
constexpr const char* kColourSection = "WallColor";

// Unit 5 gives "Source5".
std::string sourceKey(int index) { return "Source" + std::to_string(index); }
std::string colourKey(int row, int column) {
  // Row 2, column 4 (both from 0) gives "H4V2".
  return "H" + std::to_string(column) + "V" + std::to_string(row);
}

}  // namespace

int WallUnits::source(int row, int column) const {
  if (!contains(row, column)) return kNoSource;
  return sources_[static_cast<std::size_t>(index(row, column))];
}

int WallUnits::colour(int row, int column) const {
  // White is also returned while colours_ is out of step with the unit count.
  if (!contains(row, column) || colours_.size() != static_cast<std::size_t>(count())) return kWhite;
  return colours_[static_cast<std::size_t>(index(row, column))];
}

void WallUnits::load(SettingsFile& file, int rows, int columns, bool customColours) {
  // Both sides are clamped to 1..kMaxWallSide before any vector is sized from them.
  rows_ = heldWallSide(rows);
  columns_ = heldWallSide(columns);
  customColours_ = customColours;
  loadColours(file);
  reloadSources(file);
}

// Colours are kept for every unit of the wall, whatever its size; their keys
// name the unit's column and row, so a unit keeps its colour when the wall
// is resized.
void WallUnits::loadColours(SettingsFile& file) {
  // Filled with white first, so a unit with no stored colour reads white.
  colours_.assign(static_cast<std::size_t>(count()), kWhite);
  for (int c = 0; c < columns_; ++c) {
    for (int r = 0; r < rows_; ++r) {
      colours_[static_cast<std::size_t>(index(r, c))] = file.readInt(kColourSection, colourKey(r, c), kWhite);
    }
  }
}

void WallUnits::reloadSources(SettingsFile& file) {
  // A 3×4 wall reads Source0 to Source11.
  sources_.assign(static_cast<std::size_t>(count()), kNoSource);
  for (int i = 0; i < count(); ++i) {
    sources_[static_cast<std::size_t>(i)] = file.readInt(kSourceSection, sourceKey(i), kNoSource);
  }
}

bool WallUnits::reshape(SettingsFile& file, int rows, int columns) {
  rows_ = heldWallSide(rows);
  columns_ = heldWallSide(columns);
  loadColours(file);
  reloadSources(file);
  // The selection is kept when it still fits; false means it was not reset.
  if (selection_.fitsWall(rows_, columns_)) return false;
  // Commands keep addressing a unit that exists: the top-left one.
  selection_ = Selection{};
  return true;
}

bool WallUnits::writeSources(SettingsFile& file, const std::vector<int>& units, int source) {
  bool changed = false;
  for (int unit : units) {
    // Indices outside the wall are skipped; an empty list returns false.
    if (unit < 0 || unit >= count()) continue;
    sources_[static_cast<std::size_t>(unit)] = source;
    file.writeInt(kSourceSection, sourceKey(unit), source);
    changed = true;
  }
  return changed;
}

bool WallUnits::writeColours(SettingsFile& file, const Selection& sel, int colour) {
  // Sized to the unit count before any indexing.
  colours_.resize(static_cast<std::size_t>(count()), kWhite);
  bool changed = false;
  // The loop bounds clip the selection to the wall: rows -1..5 on a 3-row wall write rows 0..2.
  for (int r = std::max(sel.top, 0); r <= sel.bottom && r < rows_; ++r) {
    for (int c = std::max(sel.left, 0); c <= sel.right && c < columns_; ++c) {
      colours_[static_cast<std::size_t>(index(r, c))] = colour;
      file.writeInt(kColourSection, colourKey(r, c), colour);
      changed = true;
    }
  }
  return changed;
}

void WallUnits::writeCustomColours(SettingsFile& file, bool on) {
  customColours_ = on;
  file.writeInt("Wall", "WallCustomColors", on ? 1 : 0);
}

bool WallUnits::select(const Selection& s) {
  // The selection held is also refused, so the caller sends no notice for it.
  if (!s.fitsWall(rows_, columns_) || s == selection_) return false;
  selection_ = s;
  return true;
}

}  // namespace wall
