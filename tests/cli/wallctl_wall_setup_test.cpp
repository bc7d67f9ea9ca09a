// wallctl's wall-setup operations: addressing, the ID-set procedure, free
// splicing, the picture channels, the wall's size and title; what they print,
// send and keep, and what they refuse (status 2, nothing on standard output).
#include <gtest/gtest.h>

#include "../io/pty_far_end.h"
#include "wallctl_fixture.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;
using Args = std::vector<std::string>;

// Adds nothing to WallctlOnFolder: each test writes the Setting.ini that wallctl reads through
// dir, then calls run, whose RunResult carries the exit status and both output streams.
class WallctlWallSetup : public WallctlOnFolder {};

TEST_F(WallctlWallSetup, OperationsPrintTheDialogsFrames) {
  // Every case in the loop below runs against this one 3-row, 4-column file, so the cases share it
  // rather than each writing its own.
  dir.write("Setting.ini", "[SETTING]\nRow=3\nCol=4\n");
  // Each pair is an argument list and its exact standard output. Where a number passes through
  // unchanged it appears in hex: vertical 30 as 1E, colour 200 as C8, adc 7 as 07. --cmd-form
  // changes the frame's length and layout, and splice gives four frames, each followed by a 500 ms
  // pause line.
  const std::pair<Args, std::string> cases[] = {
      {{"script", "address", "set", "1000", "2", "5"}, "send 1 F0 B5 00 03 0E 08 01 02 05 00 00 00 00 00 BE\n"},
      {{"script", "address", "generate", "65535"}, "send 1 F0 B5 0F 0F 0F 0F 00 00 00 00 00 00 00 00 BE\n"},
      {{"script", "address", "show"}, "send 1 F0 B5 00 00 00 00 04 03 04 00 00 00 00 00 BE\n"},
      {{"script", "address", "close"}, "send 1 F0 B5 00 00 00 00 03 00 00 00 00 00 00 00 BE\n"},
      {{"--cmd-form", "2", "script", "address", "horizontal", "3"}, "send 1 FB B1 00 00 00 00 CF 03 AE\n"},
      {{"--cmd-form", "1", "script", "address", "vertical", "30"}, "send 1 FB B1 00 00 CE 1E 00 AE\n"},
      {{"script", "overscan", "0x9F", "402"}, "send 1 FB B1 11 11 9F 64 AE\n"},
      {{"--select", "1,1,1,1", "script", "colour", "0x8B", "200"}, "send 1 FB B1 22 22 8B C8 AE\n"},
      {{"script", "adc", "0x54", "7"}, "send 1 FB B1 11 11 54 07 AE\n"},
      {{"script", "splice-switch", "on"}, "send 1 FB B1 11 11 A7 01 AE\n"},
      {{"script", "overscan-switch", "off"}, "send 1 FB B1 11 11 9E 00 AE\n"},
      {{"script", "palette", "2", "10"}, "send 1 FB B3 11 11 8A 76 76 AE\n"},
      {{"script", "splice", "3000", "1500", "1000", "500", "1000", "500"},
       "send 1 FB B1 11 11 A8 21 AE\npause 500\nsend 1 FB B1 11 11 AA 21 AE\npause 500\n"
       "send 1 FB B1 11 11 A9 21 AE\npause 500\nsend 1 FB B1 11 11 AB 21 AE\npause 500\n"},
  };
  for (const auto& [args, out] : cases) {
    const RunResult r = run(args);
    // args[size-2] is the next-to-last word, which is enough to tell most cases apart when one
    // fails.
    EXPECT_EQ(r.status, 0) << args[args.size() - 2] << r.err;
    EXPECT_EQ(r.out, out) << r.err;
  }
}

TEST_F(WallctlWallSetup, RefusalsAreStatusTwoWithNothingOnStandardOutput) {
  // The cases cover a value past its range (65536, vertical 31, overscan 1001, colour 256, a
  // column count of 31), a zero ID or zero width, a splice start beyond the wall's width, a number
  // too large to parse, an unknown direction or switch word, and a code from the other family.
  const Args refused[] = {
      {"script", "address", "generate", "65536"},  // not cut to 16 bits
      {"script", "address", "set", "1000", "0", "5"},
      {"script", "address", "vertical", "31"},
      {"script", "address", "sideways", "3"},
      {"script", "splice", "0", "1500", "0", "0", "0", "0"},  // a wall of no width
      {"script", "splice", "3000", "1500", "3001", "0", "0", "0"},
      {"script", "splice", "99999999999999999999999", "1500", "0", "0", "0", "0"},
      {"script", "colour", "0x57", "10"},  // an ADC code
      {"script", "adc", "0x86", "10"},     // a colour code
      {"script", "overscan", "0x9F", "1001"},
      {"script", "colour", "0x86", "256"},
      {"script", "splice-switch", "maybe"},
      {"wall-size", "0", "3"},
      {"wall-size", "3", "31"},
  };
  // Each refusal must give status 2, an empty standard output and a non-empty standard error;
  // args[2] exists in every case because each list has at least three words.
  for (const Args& args : refused) {
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 2) << args[1] << " " << args[2];
    EXPECT_EQ(r.out, "") << args[1];
    EXPECT_FALSE(r.err.empty()) << args[1];
  }
}

TEST_F(WallctlWallSetup, SplicePastTheEdgeWarnsAndSendKeepsTheFields) {
  // The path() of this far end goes into Setting.ini as the Device of [YbCommDevice1 Com Set], so
  // the send below writes there and waitForBytes can collect what arrived.
  PtyFarEnd wall;
  dir.write("Setting.ini", "[YbCommDevice1 Com Set]\nDevice=" + wall.path() + "\n");
  // A splice that reaches past the edge is accepted with status 0 and only warned about on
  // standard error, unlike the start beyond the width that the previous test refuses.
  const RunResult printed = run({"script", "splice", "1000", "1000", "800", "0", "500", "1000"});
  EXPECT_EQ(printed.status, 0);
  EXPECT_NE(printed.err.find("past the edge"), std::string::npos);

  const RunResult r = run({"send", "splice", "3000", "1500", "1000", "500", "1000", "500"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The four frames are seven bytes each, and 4 × 7 = 28; the pause lines add no bytes. The 10 s
  // bound keeps a missing frame from hanging the test.
  EXPECT_EQ(wall.waitForBytes(28, 10s).size(), 28u);
  const std::string file = dir.read("Setting.ini");
  // A send keeps the six numbers in the order given, under Hs, Vs, Hst, Vst, Hsc and Vsc.
  for (const char* line : {"Hs=3000", "Vs=1500", "Hst=1000", "Vst=500", "Hsc=1000", "Vsc=500"}) {
    EXPECT_NE(file.find(line), std::string::npos) << line;
  }
}

TEST_F(WallctlWallSetup, WallSizeAsksBeforeMovingUnitData) {
  // Going from 3×3 to 4×6 with no unit data writes both counts without asking anything.
  dir.write("Setting.ini", "[SETTING]\nRow=3\nCol=3\n");
  EXPECT_EQ(run({"wall-size", "4", "6"}).status, 0);
  std::string file = dir.read("Setting.ini");
  EXPECT_NE(file.find("Row=4"), std::string::npos);
  EXPECT_NE(file.find("Col=6"), std::string::npos);

  // [Unit1] now holds a Source4 entry, so a column change would move it. wall-size refuses with
  // status 2, gives the count of entries in its message and leaves Col=3 in place.
  dir.write("Setting.ini", "[SETTING]\nRow=3\nCol=3\n[Unit1]\nSource4=10\n");
  const RunResult asked = run({"wall-size", "3", "4"});
  EXPECT_EQ(asked.status, 2);
  EXPECT_NE(asked.err.find("1 unit sources"), std::string::npos) << asked.err;
  EXPECT_NE(dir.read("Setting.ini").find("Col=3"), std::string::npos);
  // Rows only: nothing moves, nothing asked.
  EXPECT_EQ(run({"wall-size", "5", "3"}).status, 0);
  // --yes answers the question, so the column change goes through.
  EXPECT_EQ(run({"wall-size", "5", "4", "--yes"}).status, 0);
  file = dir.read("Setting.ini");
  EXPECT_NE(file.find("Col=4"), std::string::npos);

  // title writes its text as Caption, with the inner space kept.
  EXPECT_EQ(run({"title", "Control Room"}).status, 0);
  EXPECT_NE(dir.read("Setting.ini").find("Caption=Control Room"), std::string::npos);
}

}  // namespace
}  // namespace wall::test
