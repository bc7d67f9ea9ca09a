// Free splicing: millimetres to percentages, and every entry the wall must
// never receive.
#include <gtest/gtest.h>

#include "core/link/script.h"
#include "core/windows/free_splicing.h"

namespace wall {
namespace {

// Percent holds horizontal start, vertical start, horizontal size and vertical size as shares of
// the wall's width or height: in "unit at the right edge" 3000 of 3000 is 100 and 500 of 1500 is
// 33.
struct SpliceCase {
  const char* name;
  SpliceFields fields;  // hs, vs, hst, vst, hsc, vsc
  bool ok;
  SplicePercent percent;
  bool pastEdge;
};

TEST(FreeSplicing, FieldsToPercentages) {
  // Percentages are truncated: 1000 of 3000 gives 33 and 999999 of 1000000 gives 99. A start plus
  // size beyond the wall, as 800 + 500 of 1000, is accepted but flagged pastEdge; a start or size
  // alone beyond the wall, a zero width or height, or a value above 1000000 is refused.
  const SpliceCase cases[] = {
      {"the worked example", {"3000", "1500", "1000", "500", "1000", "500"}, true, {33, 33, 33, 33}, false},
      {"unit at the right edge", {"3000", "1500", "3000", "0", "0", "500"}, true, {100, 0, 0, 33}, false},
      {"digits among letters", {"12a3", "100", "0", "0", "123", "100"}, true, {0, 100, 0, 100}, false},
      {"spaces and units", {"25 00", "2500mm", "1250", "0", "1250", "2500"}, true, {50, 50, 0, 100}, false},
      {"past the edge is accepted", {"1000", "1000", "800", "0", "500", "1000"}, true, {80, 50, 0, 100}, true},
      {"the largest wall", {"1000000", "1000000", "999999", "0", "1000000", "1"}, true, {99, 100, 0, 0}, true},
      {"empty field", {"", "1500", "0", "0", "0", "0"}, false, {}, false},
      {"letters only", {"3000", "abc", "0", "0", "0", "0"}, false, {}, false},
      {"start past the wall", {"3000", "1500", "3001", "0", "0", "0"}, false, {}, false},
      {"size past the wall", {"3000", "1500", "0", "0", "0", "1501"}, false, {}, false},
      {"zero width", {"0", "1500", "0", "0", "0", "0"}, false, {}, false},
      {"zero height", {"3000", "0", "0", "0", "0", "0"}, false, {}, false},
      {"beyond the bound", {"1000001", "1000", "0", "0", "0", "0"}, false, {}, false},
      {"digits that fit no integer", {"3000", "99999999999999999999999999", "0", "0", "0", "0"}, false, {}, false},
  };
  for (const auto& c : cases) {
    const SplicePlan plan = applySplice(c.fields, 0, Selection{});
    EXPECT_EQ(plan.ok, c.ok) << c.name;
    // A refused plan carries no script.
    if (!c.ok) {
      EXPECT_TRUE(plan.script.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(plan.percent, c.percent) << c.name;
    EXPECT_EQ(plan.pastEdge, c.pastEdge) << c.name;
  }
}

TEST(FreeSplicing, FourWritesEachFollowedByItsPause) {
  // Unit row 0, column 1 gives 0x12 on both address bytes, and 33 travels as 0x21; the four writes
  // use codes A8, AA, A9 and AB in that order, each paused 500 ms.
  const SplicePlan plan = applySplice({"3000", "1500", "1000", "500", "1000", "500"}, 0, Selection{0, 1, 0, 1});
  ASSERT_TRUE(plan.ok);
  EXPECT_EQ(plan.script.toText(),
            "send 1 FB B1 12 12 A8 21 AE\npause 500\n"
            "send 1 FB B1 12 12 AA 21 AE\npause 500\n"
            "send 1 FB B1 12 12 A9 21 AE\npause 500\n"
            "send 1 FB B1 12 12 AB 21 AE\npause 500\n");
}

TEST(FreeSplicing, FieldParsing) {
  // Characters other than digits, commas and "mm" included, are skipped; no digits, a value above
  // 1000000, or 5000 nines give nothing.
  EXPECT_EQ(parseSpliceField("2500mm"), std::optional<std::uint64_t>(2500));
  EXPECT_EQ(parseSpliceField("0"), std::optional<std::uint64_t>(0));
  EXPECT_EQ(parseSpliceField("1,000,000"), std::optional<std::uint64_t>(1000000));
  EXPECT_FALSE(parseSpliceField("1000001"));
  EXPECT_FALSE(parseSpliceField("mm"));
  EXPECT_FALSE(parseSpliceField(std::string(5000, '9')));
}

}  // namespace
}  // namespace wall
