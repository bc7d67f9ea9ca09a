/*
 * Derives how many table entries a kind uses on a wall, starts every connection at 0 and every
 * input at 1, and builds the default unit-numbered output map.
 */
#include "core/matrix/matrix_state.h"

#include <algorithm>

namespace wall {

int WallShape::usedEntries(MatrixKind kind) const {
  return static_cast<int>(
      std::min<long long>(static_cast<long long>(units()) * entriesPerUnit(kind, kestrel), kMatrixEntries));
}

MatrixState::MatrixState() {
  for (auto& table : outputMap) table.fill(0);
  for (auto& table : currentInput) table.fill(1);
}

MatrixTable oneToOneByUnit(MatrixKind kind, const WallShape& wall) {
  MatrixTable table{};
  table.fill(0);
  const int perUnit = entriesPerUnit(kind, wall.kestrel);
  const int used = wall.usedEntries(kind);
  // Entries of one unit share its output; with perUnit 4, entries 0..3 get 1 and entries 4..7 get
  // 2.
  for (int e = 0; e < used; ++e) table[static_cast<std::size_t>(e)] = e / perUnit + 1;
  return table;
}

}  // namespace wall
