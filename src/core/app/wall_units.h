#pragma once
// The wall's units as the program keeps them between operations: the wall's
// shape (Row × Col), each unit's input source and colour, the switch that
// paints the grid in the units' colours, and the rectangle of units that the
// next command addresses.
//
// The store knows its own settings keys (Unit1 Source<i>, WallColor
// H<column>V<row>, Wall WallCustomColors) and keeps every index inside the
// wall; it writes into the caller's batch and says whether anything
// changed, so that the session can send one notice per operation.

#include <vector>

#include "core/link/selection.h"

namespace wall {

class SettingsFile;

// The largest wall the settings describe.
inline constexpr int kMaxWallSide = 30;

class WallUnits {
 public:
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int count() const { return rows_ * columns_; }
  bool contains(int row, int column) const {
    return row >= 0 && column >= 0 && row < rows_ && column < columns_;
  }
  // Row-major: the unit's number in Unit1 Source<i> and in plans.
  int index(int row, int column) const { return row * columns_ + column; }

  // The unit's source; "no source" outside the wall.
  int source(int row, int column) const;
  // Each unit's source, row-major (what a plan saves).
  const std::vector<int>& sources() const { return sources_; }
  // The unit's colour as stored (a Windows colour value: 0x00BBGGRR);
  // white outside the wall.
  int colour(int row, int column) const;
  bool customColours() const { return customColours_; }
  const Selection& selection() const { return selection_; }

  // A wall of `rows` × `columns` (each held to 1..30) with its colour
  // switch as read at start: its sources and colours as the file holds them.
  void load(SettingsFile& file, int rows, int columns, bool customColours);
  // Every unit's source from the file again (another program may have
  // written them).
  void reloadSources(SettingsFile& file);
  // A new shape: its units read again; the selection goes back to the
  // top-left unit when it no longer fits. True when it did.
  bool reshape(SettingsFile& file, int rows, int columns);

  // The units (row-major indices) now show `source`; indices outside the
  // wall are passed over. True when a unit of the wall was written.
  bool writeSources(SettingsFile& file, const std::vector<int>& units, int source);
  // The units of `selection` inside the wall take `colour`; a selection
  // reaching past the wall writes nothing outside it. True when one did.
  bool writeColours(SettingsFile& file, const Selection& selection, int colour);
  void writeCustomColours(SettingsFile& file, bool on);

  // False when `selection` does not fit the wall or is the one held.
  bool select(const Selection& selection);

 private:
  void loadColours(SettingsFile& file);

  int rows_ = 3;
  int columns_ = 3;
  std::vector<int> sources_;
  std::vector<int> colours_;
  bool customColours_ = false;
  Selection selection_;
};

}  // namespace wall
