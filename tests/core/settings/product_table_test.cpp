#include "core/settings/product_table.h"

#include <gtest/gtest.h>

namespace wall {
namespace {

// The known traits of each board, written out type by type (not derived
// from the table) so that a row that drifts shows up here.
struct Traits {
  int type;
  int timerClass;
  bool extended;
  int plans;
  int perUnit;
  bool channels;
  bool page5, page6, infoButtons, temperature, pipSizes, widePattern;
  int cmdForm, readEn, manYou;
  int shownCmdForm;
  std::size_t sources;
};

constexpr Traits kKnown[] = {
    // type class ext plans unit chan  p5     p6     info   temp   pip    wide  form rd mY shown src
    {0, 0xB0, false, 48, 1, false, false, false, false, false, false, false, 0, 0, 0, -1, 2},
    {1, 0xB0, false, 48, 1, false, false, false, false, true, false, false, 0, 0, 0, -1, 5},
    {2, 0xB0, false, 48, 1, false, false, false, false, false, false, false, 0, 0, 0, -1, 4},
    {3, 0xB1, true, 16, 1, false, false, false, false, false, false, false, 0, 0, 0, -1, 5},
    {4, 0xB1, true, 16, 1, false, false, false, false, false, false, false, 0, 0, 0, 2, 7},
    {5, 0xB0, false, 48, 1, false, false, false, false, false, false, false, 0, 1, 1, -1, 8},
    {6, 0xB0, false, 48, 1, false, false, false, false, false, false, false, 0, 0, 0, -1, 6},
    {7, 0xB0, false, 48, 1, false, false, false, false, false, false, false, 0, 0, 0, -1, 8},
    {8, 0xB0, false, 48, 1, false, false, false, false, false, false, false, 0, 0, 0, -1, 5},
    {9, 0xB0, false, 48, 1, false, false, false, false, false, false, false, 0, 1, 0, -1, 4},
    {10, 0xB0, false, 48, 4, true, false, false, false, false, false, false, 0, 1, 1, -1, 9},
    {11, 0xB0, false, 48, 1, false, true, true, false, false, false, true, 0, 0, 0, -1, 8},
    {12, 0xB0, false, 48, 1, false, true, true, false, false, true, true, 1, 1, 0, -1, 7},
    {13, 0xB0, false, 48, 1, false, true, false, true, false, true, false, 1, 1, 0, -1, 9},
    // A hand-edited BoardSel outside 0..13 is the plain board without sources.
    {-1, 0xB0, false, 48, 1, false, false, false, false, false, false, false, 0, 0, 0, -1, 0},
    {14, 0xB0, false, 48, 1, false, false, false, false, false, false, false, 0, 0, 0, -1, 0},
    {1000, 0xB0, false, 48, 1, false, false, false, false, false, false, false, 0, 0, 0, -1, 0},
};

TEST(ProductTable, EachRowHasTheBoardsKnownTraits) {
  for (const Traits& t : kKnown) {
    SCOPED_TRACE(t.type);
    const ProductRow& r = productRow(t.type);
    EXPECT_EQ(r.timerClass, t.timerClass);
    EXPECT_EQ(r.extendedFrames, t.extended);
    EXPECT_EQ(r.planCount, t.plans);
    EXPECT_EQ(r.entriesPerUnit, t.perUnit);
    EXPECT_EQ(r.channelTables, t.channels);
    EXPECT_EQ(r.projectionPage, t.page5);
    EXPECT_EQ(r.secondProjectionSheet, t.page6);
    EXPECT_EQ(r.infoButtons, t.infoButtons);
    EXPECT_EQ(r.temperatureControl, t.temperature);
    EXPECT_EQ(r.pipSizes, t.pipSizes);
    EXPECT_EQ(r.wideTestPattern, t.widePattern);
    EXPECT_EQ(r.defaultCmdForm, t.cmdForm);
    EXPECT_EQ(r.defaultReadEn, t.readEn);
    EXPECT_EQ(r.defaultManYou, t.manYou);
    EXPECT_EQ(r.shownCmdForm, t.shownCmdForm);
    EXPECT_EQ(r.sources.size(), t.sources);
    // The grid names its sources on every board and on no unknown one.
    EXPECT_EQ(r.gridNames != nullptr, t.sources > 0);
  }
}

TEST(ProductTable, EveryListedSourceIsOfferedOnceAndStartsWithVga) {
  for (int type = 0; type < kProductTypes; ++type) {
    SCOPED_TRACE(type);
    const auto sources = productRow(type).sources;
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources.front().sourceCode, 0);
    for (std::size_t i = 1; i < sources.size(); ++i) {
      // In list order the SourceCodes rise: no source is offered twice.
      EXPECT_LT(sources[i - 1].sourceCode, sources[i].sourceCode) << sources[i].name;
    }
  }
}

}  // namespace
}  // namespace wall
