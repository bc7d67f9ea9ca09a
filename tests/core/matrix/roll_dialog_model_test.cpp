// The roll-polling dialog's rules: the numeric fields, "+" and "-", the
// group count, the start box.
#include "core/matrix/roll_dialog_model.h"

#include <gtest/gtest.h>

#include "../settings/temp_folder.h"
#include "core/settings/settings_file.h"

namespace wall {
namespace {

// Each case gives the typed text, the field's maximum, the text shown back and whether it beeps.
// "5000" against 3600 becomes "3600" with a beep, "00" becomes "1" with a beep, and "12a" keeps
// its digits "12" without a beep. An empty field stays empty and silent, and a digit run too long
// for an int still ends at the maximum.
TEST(RollField, ZeroBecomesOneAndAboveTheMaximumTheMaximum) {
  struct Case {
    const char* typed;
    int maximum;
    const char* shown;
    bool beep;
  };
  for (const Case& c : {Case{"0", 3600, "1", true}, Case{"5000", 3600, "3600", true}, Case{"12a", 3600, "12", false},
                        Case{"", 100, "", false}, Case{"00", 100, "1", true}, Case{"256", 255, "255", true},
                        Case{"99999999999999", 100, "100", true}}) {
    const NumericFieldResult r = rollFieldChanged(c.typed, c.maximum);
    EXPECT_EQ(r.text, c.shown) << c.typed;
    EXPECT_EQ(r.beep, c.beep) << c.typed;
  }
}

// The index is zero-based, but the name is one-based and padded to three digits: 98 gives "099"
// and 99 gives "100".
TEST(RollDialog, GroupNames) {
  EXPECT_EQ(rollGroupName(0), "001");
  EXPECT_EQ(rollGroupName(98), "099");
  EXPECT_EQ(rollGroupName(99), "100");
}

// Group 0 is disabled first, so the check below shows what addItem does to it. Each addItem takes
// the current inputField as the new item's input and returns no notice when it succeeds.
TEST(RollDialog, PlusAppendsAndEnablesMinusClosesTheGap) {
  RollDialogModel m;
  m.selectGroup(0);
  m.setGroupEnabled(0, false);
  for (int in : {1, 2, 3}) {
    m.inputField = in;
    EXPECT_FALSE(m.addItem().has_value());
  }
  EXPECT_TRUE(m.group(0).enabled);  // "+" re-enables the group
  // Removing index 1 drops the middle item and leaves inputs 1 and 3. Index 2 is then past the end
  // and -1 is below it, so both are refused.
  ASSERT_TRUE(m.removeItem(1));
  ASSERT_EQ(m.group(0).items.size(), 2u);
  EXPECT_EQ(m.group(0).items[0].input, 1);
  EXPECT_EQ(m.group(0).items[1].input, 3);
  EXPECT_FALSE(m.removeItem(2));
  EXPECT_FALSE(m.removeItem(-1));
}

TEST(RollDialog, PlusOnAFullGroupIsRefused) {
  RollDialogModel m;
  // kRollItemsPerGroup additions succeed silently. Only the next one is refused.
  for (int i = 0; i < kRollItemsPerGroup; ++i) ASSERT_FALSE(m.addItem().has_value()) << i;
  const auto notice = m.addItem();
  ASSERT_TRUE(notice.has_value());
  // The notice carries one text per language: in(0) is the Chinese text and in(1) the English one.
  EXPECT_EQ(notice->in(0), "每组最多100项!");
  EXPECT_EQ(notice->in(1), "A group holds at most 100 items!");
  EXPECT_EQ(m.group(0).items.size(), static_cast<std::size_t>(kRollItemsPerGroup));
}

// Lowering the count does not shorten the list. It does limit what start polls and what
// writeConfig saves.
TEST(RollDialog, LoweringTheGroupCountKeepsTheListButSavesAndPollsFewer) {
  wall::testing::TempFolder dir;
  SettingsFile file(dir.file("Setting.ini"));
  RollDialogModel m;
  m.readConfig(file);
  m.groupCountField = 5;
  m.confirmGroupCount();
  EXPECT_EQ(m.listedGroups(), 5);
  m.selectGroup(4);
  EXPECT_FALSE(m.addItem().has_value());  // group 4 enabled
  m.groupCountField = 3;
  m.confirmGroupCount();
  EXPECT_EQ(m.listedGroups(), 5);
  // start refuses here because group 4 is the only group with items and it lies beyond the count
  // of 3.
  EXPECT_FALSE(m.start());  // only group 4 enabled, beyond the count
  m.writeConfig(file);
  EXPECT_EQ(file.readInt("MatrixRoll", "GroupCount", 0), 3);
  EXPECT_FALSE(file.hasKey("MatrixRoll4", "Count"));
  // Group 1 is inside the count, so giving it an item lets start succeed. onOff then reports
  // running until stop.
  m.selectGroup(1);
  EXPECT_FALSE(m.addItem().has_value());
  EXPECT_TRUE(m.start());
  EXPECT_TRUE(m.onOff());
  m.stop();
  EXPECT_FALSE(m.onOff());
}

}  // namespace
}  // namespace wall
