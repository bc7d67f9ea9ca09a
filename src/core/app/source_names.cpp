/*
 * Turns a product's source numbers into display names and builds the row:column text the grid
 * shows for a unit.
 */
#include "core/app/source_names.h"

#include <array>
#include <string_view>

#include "core/settings/product_table.h"

namespace wall {

static_assert(std::tuple_size_v<GridNames> == kSourceCount);
static_assert(kProductTypes == kProductTypeCount);

std::string sourceName(int productType, int source) {
  const GridNames* names = productRow(productType).gridNames;
  // With no name table for the product, or a source outside 0..kSourceCount-1, the number itself
  // is shown: source -1 gives "-1".
  if (!names || source < 0 || source >= kSourceCount) return std::to_string(source);
  return std::string((*names)[static_cast<std::size_t>(source)]);
}

std::string unitLabel(int row, int column, const std::string& name) {
  return unitHint(row, column) + "  " + name;
}

std::string unitHint(int row, int column) {
  // Row and column are counted from 0 and shown from 1: row 0, column 2 gives "1:3".
  return std::to_string(row + 1) + ":" + std::to_string(column + 1);
}

}  // namespace wall
