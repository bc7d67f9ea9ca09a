/*
 * Maps between a product's source-list index, the SourceCode of each entry, and the wall input
 * byte for that code. The lists come from the product table's row for the product type; the bytes
 * come from one table indexed by SourceCode.
 */
#include "core/matrix/source_list.h"

#include <array>

namespace wall {

namespace {

// Entry i is the byte for SourceCode i, for codes 0..12; two entries share 0x00.
constexpr std::array<std::uint8_t, 13> kWallInputCodes = {0x0C, 0x0D, 0x00, 0x01, 0x02, 0x03, 0x04,
                                                          0x09, 0x0B, 0x10, 0x0E, 0x0F, 0x00};

}  // namespace

std::span<const SourceEntry> sourceList(int productType) { return productRow(productType).sources; }

std::optional<int> sourceCodeAt(int productType, int index) {
  const auto list = sourceList(productType);
  // For example, index 5 on a three-entry list gives nothing.
  if (index < 0 || index >= static_cast<int>(list.size())) return std::nullopt;
  return list[static_cast<std::size_t>(index)].sourceCode;
}

std::uint8_t wallInputCode(int sourceCode) {
  // Codes outside the table fall back to 0x00 rather than failing.
  if (sourceCode < 0 || sourceCode >= static_cast<int>(kWallInputCodes.size())) return 0x00;
  return kWallInputCodes[static_cast<std::size_t>(sourceCode)];
}

std::optional<int> sourceCodeOfWallInput(int code) {
  // The first SourceCode with that code: AV (2) for 0x00, before "none" (12).
  for (std::size_t i = 0; i < kWallInputCodes.size(); ++i) {
    if (kWallInputCodes[i] == code) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> sourceIndexOf(int productType, int sourceCode) {
  const auto list = sourceList(productType);
  // If a list repeated a SourceCode, the first entry would win.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].sourceCode == sourceCode) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace wall
