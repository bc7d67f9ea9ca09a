/*
 * Tests the text form of Script and the timeline that VirtualRunner plays from it. Scripts are
 * built by chaining send, pause and read, printed by toText and read back by parseScript. The
 * parse result holds the steps parsed before any failure, plus an error that names the bad line.
 * VirtualRunner runs a script with no devices, stamping each send with a clock that only pauses
 * move, and that clock carries over between runs of the same runner.
 */
#include "core/link/script.h"

#include <gtest/gtest.h>

#include "core/link/virtual_runner.h"

namespace wall {
namespace {

TEST(ScriptText, RoundTripsSendsAndPauses) {
  Script s;
  // Each step prints as one line ending in a newline, with bytes as two upper-case hex digits
  // separated by single spaces.
  s.send(1, {0xFB, 0xB0, 0x00, 0x00, 0x10, 0x01, 0xAE}).pause(200).send(4, {0xF2, 0x00, 0x03, 0x22, 0x01, 0x01, 0x00, 0x21});
  const std::string text = s.toText();
  EXPECT_EQ(text,
            "send 1 FB B0 00 00 10 01 AE\n"
            "pause 200\n"
            "send 4 F2 00 03 22 01 01 00 21\n");
  auto parsed = parseScript(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.script, s);
}

TEST(ScriptText, AcceptsLooseButUnambiguousInput) {
  // The parser accepts a # comment line, CRLF endings, a blank line, leading spaces, keywords in
  // any case and one-digit or lower-case hex, so 0 and a read as 0x00 and 0x0A.
  auto parsed = parseScript("# replay\r\n\n  SEND 2 fb 0 a\r\nPause 0\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  Script expected;
  expected.send(2, {0xFB, 0x00, 0x0A}).pause(0);
  EXPECT_EQ(parsed.script, expected);
}

struct BadLine {
  const char* text;
  const char* errorPart;
};

class ScriptTextErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptTextErrors, NamesTheLineAndKeepsTheStepsBefore) {
  const std::string text = std::string("pause 5\n") + GetParam().text + "\n";
  auto parsed = parseScript(text);
  EXPECT_FALSE(parsed.ok());
  EXPECT_NE(parsed.error.find("line 2"), std::string::npos) << parsed.error;
  EXPECT_NE(parsed.error.find(GetParam().errorPart), std::string::npos) << parsed.error;
  EXPECT_EQ(parsed.script.size(), 1u);
}

// Devices 0 and 6 and a non-number are refused, a send needs at least one byte of two hex digits,
// and a pause refuses a negative, a fraction and 86400001.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptTextErrors,
    ::testing::Values(BadLine{"send 0 FB", "device"}, BadLine{"send 6 FB", "device"},
                      BadLine{"send 1", "no bytes"}, BadLine{"send 1 FBB", "FBB"},
                      BadLine{"send 1 G0", "G0"}, BadLine{"send x FB", "device"},
                      BadLine{"pause -1", "pause"}, BadLine{"pause 86400001", "pause"},
                      BadLine{"pause 1.5", "pause"}, BadLine{"wait 5", "unknown"}));

TEST(VirtualRunner, TimesSendsByThePausesBeforeThem) {
  Script s;
  // Sends are stamped 0, 100 and 100, since only the pause of 100 comes before the last two; the
  // trailing pause of 50 still moves endMs to 150.
  s.send(1, {0x01}).pause(100).send(2, {0x02}).send(1, {0x03}).pause(50);
  VirtualRunner runner;
  Timeline t = runner.run(s);
  EXPECT_EQ(timelineText(t), "0 1 01\n100 2 02\n100 1 03\n");
  EXPECT_EQ(t.endMs, 150);
  // The clock carries on into the next script, as the real runner's would.
  Timeline next = runner.run(Script().send(3, {0x04}));
  EXPECT_EQ(timelineText(next), "150 3 04\n");
}

TEST(VirtualRunner, DropsAndCountsSendsToClosedDevices) {
  Script s;
  s.send(1, {0x01}).send(3, {0x02}).pause(10).send(3, {0x03});
  // Device 3 is reported closed, so both of its sends are dropped and counted, while the pause of
  // 10 between them still moves endMs.
  VirtualRunner runner([](int device) { return device != 3; });
  Timeline t = runner.run(s);
  EXPECT_EQ(timelineText(t), "0 1 01\n");
  EXPECT_EQ(t.dropped, 2);
  EXPECT_EQ(t.endMs, 10);
}

}  // namespace
}  // namespace wall

namespace wall {
namespace {

TEST(ScriptReadText, RoundTripsReadSteps) {
  Script s;
  // read takes a device, a poll count, a reply of layout, code and unit, and a wait; a unit of 0
  // is left out of the text, as the first read shows.
  s.send(1, {0xFB, 0xB2, 0x11, 0x11, 0x41, 0x01, 0xAE})
      .read(1, 50, {ReplyLayout::Short7, 0x41, 0}, 50)
      .read(1, 5, {ReplyLayout::Source9, 0x30, 0x03}, 0)
      .read(1, 5, {ReplyLayout::Short7, 0x42, 0x05}, 0);
  const std::string text = s.toText();
  EXPECT_EQ(text,
            "send 1 FB B2 11 11 41 01 AE\n"
            "read 1 polls=50 reply=short7 code=41 wait=50\n"
            "read 1 polls=5 reply=source9 code=30 unit=03 wait=0\n"
            "read 1 polls=5 reply=short7 code=42 unit=05 wait=0\n");
  auto parsed = parseScript(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.script, s);
}

TEST(ScriptReadText, RefusesIncompleteOrOutOfRangeReads) {
  // Each line breaks one rule: no reply, an unknown layout, device 6, polls of -1 or 9000000, a
  // three-digit code, polls without =, and an unknown key.
  for (const char* bad : {"read 1 polls=5 code=41", "read 1 polls=5 reply=short9 code=41",
                          "read 6 polls=5 reply=short7 code=41", "read 1 polls=-1 reply=short7 code=41",
                          "read 1 polls=9000000 reply=short7 code=41", "read 1 polls=5 reply=short7 code=411",
                          "read 1 polls 5 reply=short7 code=41", "read 1 polls=5 reply=short7 code=41 colour=2"}) {
    EXPECT_FALSE(parseScript(bad).ok()) << bad;
  }
}

}  // namespace
}  // namespace wall
