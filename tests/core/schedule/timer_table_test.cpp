// The timer table's keys, list lines, wall frames, preamble rules and the
// recall-notice recogniser.
#include "core/schedule/timer_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/schedule/recall_notice.h"
#include "core/schedule/timer_firing.h"
#include "core/settings/settings_file.h"

namespace wall {
namespace {

// Builds an enabled entry dated 2024-03-01, weekday 5, at 07:30:05, with a wall range from start
// (1,2) to end (2,3); only the repeat kind, command and parameter vary.
TimerEntry entry(int kind, int cmd, int param) {
  TimerEntry e;
  e.bEnable = 1;
  e.wYear = 2024;
  e.wMonth = 3;
  e.wDay = 1;
  e.wDayOfWeek = 5;
  e.wHour = 7;
  e.wMinute = 30;
  e.wSecond = 5;
  e.repeatTimeSel = kind;
  e.ucWallStartH = 1;
  e.ucWallStartL = 2;
  e.ucWallEndH = 2;
  e.ucWallEndL = 3;
  e.ucCommand = cmd;
  e.ucCommandParameter = param;
  return e;
}

TEST(TimerTable, LoadsOnlySlotsInUseWithDefaults) {
  // mkdtemp replaces XXXXXX with a unique name and creates the directory, so concurrent runs never
  // share a file.
  std::string dir = (std::filesystem::temp_directory_path() / "wall-timer-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/Setting.ini";
  // Slot 0 is enabled with a few keys, slot 1 is disabled, slot 49 is enabled with only a repeat
  // kind, and every other slot is absent.
  std::ofstream(path) << "[NO.0]\nTimerSystem.bEnable=1\nTimerSystem.wHour=22\nTimerSystem.ucCommand=300\n"
                         "[NO.1]\nTimerSystem.bEnable=0\nTimerSystem.wHour=5\n"
                         "[NO.49]\nTimerSystem.bEnable=1\nTimerSystem.RepeatTimeSel=6\n";
  SettingsFile file(path);
  TimerTable t;
  t.load(file);
  // Keys missing from an enabled section take defaults: year 2010, repeat kind 3 and command
  // parameter 1; wIndex is set to the slot number.
  EXPECT_EQ(t.at(0).wHour, 22);
  EXPECT_EQ(t.at(0).ucCommand, 300 & 0xFF);  // an 8-bit field keeps its low byte
  EXPECT_EQ(t.at(0).wYear, 2010);
  EXPECT_EQ(t.at(0).repeatTimeSel, 3);
  EXPECT_EQ(t.at(0).ucCommandParameter, 1);
  EXPECT_EQ(t.at(0).wIndex, 0);
  EXPECT_FALSE(t.at(1).inUse());
  // A disabled slot is not read further: its wHour stays 0 although the file says 5.
  EXPECT_EQ(t.at(1).wHour, 0);
  EXPECT_EQ(t.at(49).wIndex, 49);
  EXPECT_EQ(t.at(49).repeatTimeSel, 6);
  // Slots 0 and 49 are in use, so the count is 2 and slot 1 is the first free one.
  EXPECT_EQ(t.inUseCount(), 2);
  EXPECT_EQ(t.firstFree(), 1);
  std::filesystem::remove_all(dir);
}

TEST(TimerTable, WritesSixteenKeysInRecordOrder) {
  // Slot 12 goes to section NO.12; the 16 writes follow the record's field order, with bEnable
  // first, RepeatTimeSel tenth and ucCommandParameter last.
  const KeyWrites w = timerEntryWrites(12, entry(3, 0x10, 1));
  ASSERT_EQ(w.size(), 16u);
  EXPECT_EQ(w.front().section, "NO.12");
  EXPECT_EQ(w.front().key, "TimerSystem.bEnable");
  EXPECT_EQ(w[9].key, "TimerSystem.RepeatTimeSel");
  EXPECT_EQ(std::get<std::int32_t>(w[9].value), 3);
  EXPECT_EQ(w.back().key, "TimerSystem.ucCommandParameter");
  // Freeing a slot writes only bEnable=0 and leaves its other keys in the file.
  EXPECT_EQ(timerFreeWrites(3), (KeyWrites{KeyWrite{"NO.3", "TimerSystem.bEnable", 0}}));
}

TEST(TimerTable, ListLinesInBothLanguages) {
  struct Case {
    TimerEntry e;
    int slot, language, cmdForm;
    const char* line;
  } cases[] = {
      {entry(3, 0x10, 1), 0, 1, 0, "Every Day 7Hour 30Minute 5Second  Start Address(21) End address(32) PowerOn NO.0 "},
      {entry(3, 0x10, 0), 12, 0, 0, "每天重复 7时30分5秒 起始地址(21) 结束地址(32) 关机 NO.12 "},
      {entry(0, 0xCA, 3), 7, 1, 2,
       "Not repeat 2024-3-1 Friday 7:30:5 Start Address(0201) End address(0302) [Plan3] NO.7 "},
      {entry(0, 0xCA, 3), 7, 0, 0, "不重复 2024-3-1 星期五 7:30:5 起始地址(21) 结束地址(32) [预案3] NO.7 "},
      {entry(1, 0x10, 1), 1, 1, 0, "Every Minute 5Second  Start Address(21) End address(32) PowerOn NO.1 "},
      {entry(2, 0x10, 1), 1, 1, 0, "Every Hour 30Minute 5Second  Start Address(21) End address(32) PowerOn NO.1 "},
      {entry(4, 0x10, 1), 1, 0, 0, "每周重复 星期五 7时30分5秒 起始地址(21) 结束地址(32) 开机 NO.1 "},
      {entry(5, 0x10, 1), 1, 1, 0,
       "Every Month 1Day 7Hour 30Minute 5Second  Start Address(21) End address(32) PowerOn NO.1 "},
      {entry(6, 0x41, 0x0B), 49, 1, 0,
       "Every Year 3Month 1Day 7Hour 30Minute 5Second  Start Address(21) End address(32) [410B] NO.49 "},
  };
  // The English time fields end in a blank and one more separates them from
  // the address: the line keeps both, as operators know it.
  for (const Case& c : cases) {
    // Arguments are the entry, slot, language (1 gives English) and command form; form 2 prints
    // each address byte as two hex digits and form 0 as one, L before H. Command 0x10 shows power
    // on or off by its parameter, 0xCA shows the plan, and other commands show command and
    // parameter in hex, so 0x41 and 0x0B give [410B].
    const std::string line = timerListLine(c.e, c.slot, c.language, c.cmdForm);
    EXPECT_EQ(line, c.line);
    // slotOfListLine recovers the slot from the trailing NO.n, slot 49 included.
    EXPECT_EQ(slotOfListLine(line), c.slot);
  }
  // A unit in column 17 shows only its low digit in the 1-digit formats.
  TimerEntry wide = entry(3, 0x10, 1);
  wide.ucWallStartL = 17;
  // Column 17 is hex 11; the one-digit form keeps the low hex digit 1, followed by the start H of
  // 1.
  EXPECT_NE(timerListLine(wide, 0, 1, 0).find("Start Address(11)"), std::string::npos);
  // Form 2 shows all of 17 as 11, then the H byte as 01.
  EXPECT_NE(timerListLine(wide, 0, 1, 2).find("Start Address(1101)"), std::string::npos);
}

// Every frame starts with FB and ends with AE; the second byte is B1 or B0 according to the form
// and board pairs listed below.
TEST(TimerFiring, WallFrameInEachLayout) {
  TimerEntry off = entry(3, 0x10, 0);
  off.ucWallStartH = off.ucWallStartL = 1;
  off.ucWallEndH = off.ucWallEndL = 2;
  struct Case {
    int cmdForm, board;
    const char* frame;
  } cases[] = {
      {2, 3, "FB B1 01 01 02 02 10 00 AE"}, {2, 6, "FB B0 01 01 02 02 10 00 AE"},
      {1, 6, "FB B1 11 22 10 00 00 AE"},    {1, 4, "FB B1 11 22 10 00 00 AE"},
      {0, 6, "FB B0 11 22 10 00 AE"},       {3, 4, "FB B1 11 22 10 00 AE"},
      {7, 6, "FB B0 11 22 10 00 AE"},
  };
  // Form 2 sends the four address bytes separately; the other forms pack each H and L into one
  // byte as (H << 4) + L, and form 1 adds a 00 after the command and parameter.
  for (const Case& c : cases) EXPECT_EQ(hexText(timerWallFrame(off, c.cmdForm, c.board)), c.frame);
  TimerEntry big = entry(3, 0x10, 1);
  big.ucWallEndH = 16;  // (16 << 4) + column kept to 8 bits
  big.ucWallEndL = 3;
  // The start packs to (1 << 4) + 2 = 0x12 and the end to (16 << 4) + 3 = 259, which is kept to 8
  // bits as 0x03; then come command 0x10 and parameter 01.
  EXPECT_EQ(hexText(timerWallFrame(big, 0, 6)), "FB B0 12 03 10 01 AE");
}

TEST(TimerFiring, PreambleRulesAndWaits) {
  struct Case {
    bool use;
    int av, vga, dvi;
    PortFlags flags;
    std::vector<int> devices;
  } cases[] = {
      {true, 0, 27, 0, {}, {1}},
      {true, 0, 80, 0, {true, false, true, false, false}, {2, 3}},
      {false, 0, 27, 0, {}, {}},
      {true, 22, 0, 36, {false, true, false, false, false}, {2}},
      {true, 84, 0, 0, {}, {1}},
      {true, 0, 0, 36, {true, false, false, true, false}, {2, 4}},
      {true, 0, 0, 36, {}, {1}},
      {true, 21, 26, 35, {}, {}},
      {true, 22, 37, 36, {}, {1}},  // the first rule that matches
  };
  // When the use flag is false, no device is chosen; the last case shows that the rules are tried
  // in order and the first match wins.
  for (const Case& c : cases) {
    const PreambleContext ctx{c.use, c.av, c.vga, c.dvi, c.flags};
    EXPECT_EQ(preambleDevices(ctx), c.devices) << c.av << " " << c.vga << " " << c.dvi;
  }
  // With no devices chosen, the tail is only a pause of 200.
  EXPECT_EQ(preambleTail(PreambleContext{true, 0, 0, 0, {}}).toText(), "pause 200\n");
  // With devices chosen, a pause of 1000 comes first, then one identical send per device in order,
  // then the closing pause of 200.
  EXPECT_EQ(preambleTail(PreambleContext{true, 0, 27, 0, {true, false, true, false, false}}).toText(),
            "pause 1000\nsend 2 F2 00 00 22 00 01 00 23\nsend 3 F2 00 00 22 00 01 00 23\npause 200\n");
}

// A ten-byte notice: two lead bytes, the ASCII text Recall, one parameter byte and a closing
// period.
Bytes notice(std::uint8_t p) { return {0xFA, 0xF5, 'R', 'e', 'c', 'a', 'l', 'l', p, '.'}; }

TEST(RecallNotice, WholeSplitRepeatedAndFalse) {
  RecallNoticeScanner one;
  // A whole notice in one feed yields its parameter; later bytes that form no notice yield
  // nothing.
  EXPECT_EQ(one.feed(notice(2)), std::vector<int>{2});
  EXPECT_TRUE(one.feed({0x41, 0x42}).empty());

  // Each split point cuts a notice across two feeds, with junk before and after, so the scanner
  // must carry partial bytes from one feed to the next.
  for (std::size_t cut = 1; cut < kRecallNoticeLength; ++cut) {
    RecallNoticeScanner s;
    const Bytes n = notice(5);
    Bytes a{0x00, 0x11};
    a.insert(a.end(), n.begin(), n.begin() + static_cast<std::ptrdiff_t>(cut));
    Bytes b(n.begin() + static_cast<std::ptrdiff_t>(cut), n.end());
    b.push_back(0x33);
    EXPECT_TRUE(s.feed(a).empty()) << cut;
    EXPECT_EQ(s.feed(b), std::vector<int>{5}) << cut;
    EXPECT_TRUE(s.feed({0x01}).empty()) << cut;  // found once, not again
  }

  RecallNoticeScanner two;
  Bytes both = notice(1);
  const Bytes n7 = notice(7);
  both.insert(both.end(), n7.begin(), n7.end());
  // Two back-to-back notices in one feed are both reported, in order.
  EXPECT_EQ(two.feed(both), (std::vector<int>{1, 7}));

  RecallNoticeScanner bad;
  Bytes wrong = notice(1);
  wrong[9] = ',';
  // A wrong closing byte means no notice.
  EXPECT_TRUE(bad.feed(wrong).empty());
  Bytes lower = notice(1);
  lower[2] = 'r';
  // Matching is case-sensitive: a lower-case r fails, here on the same scanner after an earlier
  // rejected feed.
  EXPECT_TRUE(bad.feed(lower).empty());
}

}  // namespace
}  // namespace wall
