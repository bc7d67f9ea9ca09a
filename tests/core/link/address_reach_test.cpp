// Which units a wall command reaches in each command format: the one-byte
// corners of the 7- and 8-byte layouts wrap past row or column 15.
#include "core/link/address_reach.h"

#include <gtest/gtest.h>

#include <vector>

namespace wall {
namespace {

TEST(AddressReach, OneByteCornersWrapPastFifteen) {
  struct Case {
    const char* name;
    int cmdForm;
    Selection sel;
    std::vector<Selection> notReached;
  } cases[] = {
      {"15 x 15 whole", 0, {0, 0, 14, 14}, {}},
      {"9-byte 30 x 30 whole", 2, {0, 0, 29, 29}, {}},
      // FE reads back as row 15, column 14 (1-based): the rest is missed.
      {"7-byte 30 x 30", 0, {0, 0, 29, 29}, {{0, 14, 14, 29}, {15, 0, 29, 29}}},
      {"8-byte 30 x 30", 1, {0, 0, 29, 29}, {{0, 14, 14, 29}, {15, 0, 29, 29}}},
      {"format 3 is the 7-byte layout", 3, {0, 0, 29, 29}, {{0, 14, 14, 29}, {15, 0, 29, 29}}},
      // Row 16 wraps onto row 1: nothing of the selection is addressed.
      {"a block past row 15", 0, {16, 0, 17, 3}, {{16, 0, 17, 3}}},
      // 16 × 16 units have addresses of their own: 16:16 is 0x10.
      {"the unit 16:16", 0, {15, 15, 15, 15}, {}},
      // The right corner wraps into the next row, left of the first: none.
      {"a row that crosses column 16", 0, {2, 10, 2, 20}, {{2, 10, 2, 20}}},
      {"a column that crosses row 16", 1, {10, 3, 20, 3}, {{10, 3, 20, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AddressReach r = addressReach(c.cmdForm, c.sel);
    EXPECT_EQ(r.whole, c.notReached.empty());
    EXPECT_EQ(r.notReached, c.notReached);
  }
}

}  // namespace
}  // namespace wall
