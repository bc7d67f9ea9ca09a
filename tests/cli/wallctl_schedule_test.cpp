// wallctl's schedule commands, run as the binary: add and its refusals,
// list in the settings' language, delete, the master switch and due.
#include <gtest/gtest.h>

#include "wallctl_fixture.h"

namespace wall::test {
namespace {

using Args = std::vector<std::string>;

// A 2 × 2 wall, plan 2 saved, no matrix in use.
constexpr const char* kSettings =
    "[SETTING]\nRow=2\nCol=2\nLanguage=1\n[Matrix]\nMatrix_Use=0\n[Wall]\nWall_Mode1_En=1\n";

class WallctlScheduleTest : public WallctlOnFolder {
 protected:
  void SetUp() override { dir.write("Setting.ini", kSettings); }
};

// Each case is refused for one reason: plan 1 unsaved, plan 49 beyond the count, no plan number,
// the reboot action, an unknown repeat, 29 February in 2023, an hour and time without two digits
// and seconds, and deleting a slot that does not exist.
TEST_F(WallctlScheduleTest, RefusalsExitTwoAndAddNothing) {
  const Args cases[] = {
      {"schedule", "add", "plan", "1", "--repeat", "day", "--at", "2024-05-06 07:30:00"},   // unsaved
      {"schedule", "add", "plan", "49", "--repeat", "day", "--at", "2024-05-06 07:30:00"},  // beyond the count
      {"schedule", "add", "plan", "--repeat", "day", "--at", "2024-05-06 07:30:00"},        // no number
      {"schedule", "add", "reboot", "--repeat", "day", "--at", "2024-05-06 07:30:00"},
      {"schedule", "add", "power-on", "--repeat", "fortnight", "--at", "2024-05-06 07:30:00"},
      {"schedule", "add", "power-on", "--repeat", "year", "--at", "2023-02-29 07:30:00"},
      {"schedule", "add", "power-on", "--repeat", "day", "--at", "2024-05-06 7:30"},
      {"schedule", "delete", "3"},
  };
  for (const Args& a : cases) EXPECT_EQ(run(a).status, 2) << a[2] << " " << a[3];
  // The list stays empty, so no refused add left a partial entry behind.
  const RunResult list = run({"schedule", "list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, "");
}

// Slots are numbered from 0 in the order added; the selection 0,0,1,1 gives start address 11 and
// end address 22, no selection gives 11 for both.
TEST_F(WallctlScheduleTest, AddListDeleteAndDue) {
  ASSERT_EQ(run({"--select", "0,0,1,1", "schedule", "add", "power-on", "--repeat", "day", "--at",
                 "2024-05-06 07:30:00"})
                .status,
            0);
  ASSERT_EQ(run({"schedule", "add", "plan", "2", "--repeat", "week", "--at", "2024-05-06 22:00:00", "--weekday", "0"})
                .status,
            0);
  ASSERT_EQ(run({"schedule", "add", "power-off", "--repeat", "once", "--at", "2024-05-06 23:00:00"}).status, 0);
  RunResult list = run({"schedule", "list"});
  ASSERT_EQ(list.status, 0) << list.err;
  // Language=1 gives this English text; weekday 0 shows as Sunday, and a once entry prints its
  // date and weekday instead of a repeat.
  EXPECT_EQ(list.out,
            "Every Day 7Hour 30Minute 0Second  Start Address(11) End address(22) PowerOn NO.0 \n"
            "Every Week Sunday 22Hour 0Minute 0Second  Start Address(11) End address(11) [Plan2] NO.1 \n"
            "Not repeat 2024-5-6 Monday 23:0:0 Start Address(11) End address(11) PowerOff NO.2 \n");

  // Master switch off: nothing is due.
  RunResult due = run({"schedule", "due", "2024-05-05 00:00:00", "2024-05-07 00:00:00"});
  // While the master switch is off, due prints nothing whatever the entries.
  EXPECT_EQ(due.status, 0);
  EXPECT_EQ(due.out, "");
  ASSERT_EQ(run({"schedule", "enable", "on"}).status, 0);
  // Window 5 May 12:00 to 7 May 00:00: Sunday 5 May 22:00 fires slot 1, and 6 May gives slot 0 at
  // 07:30 and slot 2 at 23:00, printed in time order, each with its script.
  due = run({"schedule", "due", "2024-05-05 12:00:00", "2024-05-07 00:00:00"});
  EXPECT_EQ(due.out,
            "@ 2024-05-05 22:00:00 slot 1\npause 200\nsend 1 FB B0 11 11 CA 02 AE\npause 200\n"
            "@ 2024-05-06 07:30:00 slot 0\nsend 1 FB B0 11 22 10 01 AE\n"
            "@ 2024-05-06 23:00:00 slot 2\nsend 1 FB B0 11 11 10 00 AE\n");

  ASSERT_EQ(run({"schedule", "delete", "1"}).status, 0);
  list = run({"schedule", "list"});
  // Slots keep their numbers after a delete: slot 2 is still NO.2.
  EXPECT_EQ(list.out.find("NO.1 "), std::string::npos);
  EXPECT_NE(list.out.find("NO.2 "), std::string::npos);
  ASSERT_EQ(run({"schedule", "enable", "off"}).status, 0);
  // Switching off again empties due for the same window.
  EXPECT_EQ(run({"schedule", "due", "2024-05-05 12:00:00", "2024-05-07 00:00:00"}).out, "");
}

}  // namespace
}  // namespace wall::test
