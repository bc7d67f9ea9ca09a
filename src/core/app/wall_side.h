#pragma once
// A wall side (Row or Col) read from the settings file, held to the sides a
// wall can have: anything outside 1..kMaxWallSide would give a grid with no
// unit, or millions to walk.

#include <algorithm>

#include "core/app/wall_units.h"

namespace wall {

inline int heldWallSide(int value) { return std::clamp(value, 1, kMaxWallSide); }

}  // namespace wall
