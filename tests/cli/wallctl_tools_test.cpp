// wallctl's device tools: the camera keyboard by AV brand, fan thresholds,
// remote keys, the Panasonic displays and the unit colours, as a calling
// script sees them (the printed script, the bytes on a pseudo-terminal, the
// exit status and the settings file).
#include <gtest/gtest.h>

#include "../io/pty_far_end.h"
#include "core/link/script.h"
#include "core/settings/settings_file.h"
#include "wallctl_fixture.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;
using Args = std::vector<std::string>;

// Holds nothing beyond the settings folder; each test writes Setting.ini itself.
class WallctlTools : public WallctlOnFolder {};

TEST_F(WallctlTools, PtzByFamily) {
  struct Case {
    const char* settings;
    Args op;
    const char* script;
  };
  // Speed 32 shows as 20 hex. AV_Company 92 with AVMatrixUseComOnly=1 sends on device 2 and pauses
  // the 40 ms of Matrix_AV_DelayTime; every other case here pauses 100 ms.
  const Case cases[] = {
      {"[Matrix]\nAV_Company=5\n", {"ptz", "left", "--site", "1", "--speed", "32"},
       "send 1 F2 01 04 00 20 00 25\npause 100\n"},
      {"[Matrix]\nAV_Company=5\n", {"ptz", "stop", "left", "--site", "1"}, "send 1 F2 01 07 00 00 00 08\npause 100\n"},
      {"[Matrix]\nAV_Company=113\n", {"ptz", "camera", "3", "--monitor", "2"}, "send 1 F4 03 21 02 00 00 26\npause 100\n"},
      {"[Matrix]\nAV_Company=92\nMatrix_AV_DelayTime=40\n[YbCommDevice]\nAVMatrixUseComOnly=1\n",
       {"ptz", "left", "--site", "1", "--speed", "32"}, "send 2 F2 01 04 00 20 00 68 00\npause 40\n"},
      // The speed is 0..254; the frame families' heads take at most 63.
      {"[Matrix]\nAV_Company=5\n", {"ptz", "left", "--site", "1", "--speed", "63"},
       "send 1 F2 01 04 00 3F 00 44\npause 100\n"},
      {"[Matrix]\nAV_Company=5\n", {"ptz", "left", "--site", "1", "--speed", "254"},
       "send 1 F2 01 04 00 3F 00 44\npause 100\n"},
      {"[Matrix]\nAV_Company=113\n", {"ptz", "left", "--site", "1", "--speed", "64"},
       "send 1 F2 01 04 00 3F 00 44\npause 100\n"},
      // The text family: the speed digit 1 + (200 mod 7) = 5.
      {"[Matrix]\nAV_Company=16\n", {"ptz", "up", "--speed", "200"}, "send 1 35 55 61\npause 100\n"},
      {"[Matrix]\nAV_Company=16\n", {"ptz", "camera", "12"}, "send 1 31 32 23 61\npause 100\n"},
      {"[Matrix]\nAV_Company=16\n", {"ptz", "monitor", "7"}, "send 1 37 4D 61\npause 100\n"},
      {"[Matrix]\nAV_Company=16\n", {"ptz", "zoom-tele"}, "send 1 31 54 61\npause 100\n"},
      {"[Matrix]\nAV_Company=16\n", {"ptz", "stop", "up"}, "send 1 30 55 61\npause 100\n"},
  };
  // Every case overwrites Setting.ini, so no key is left over from the one before.
  for (const Case& c : cases) {
    dir.write("Setting.ini", c.settings);
    Args args = {"script"};
    args.insert(args.end(), c.op.begin(), c.op.end());
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // Failures print the settings, which name the AV brand under test.
    EXPECT_EQ(r.out, c.script) << c.settings;
  }
}

// Refusals: status 2, a reason on standard error, nothing on standard output.
TEST_F(WallctlTools, RefusalsPrintNothing) {
  struct Case {
    const char* settings;
    Args op;
    const char* reason;
  };
  const Case cases[] = {
      {"[Matrix]\nAV_Company=28\n", {"ptz", "up"}, "no camera protocol"},
      {"[Matrix]\nAV_Company=5\n", {"ptz", "monitor", "2"}, "no monitor select"},
      {"[Matrix]\nAV_Company=5\n", {"ptz", "sideways"}, "ACTION must be one of"},
      {"[Matrix]\nAV_Company=5\n", {"ptz", "up", "--speed", "255"}, "--speed"},
      {"[Matrix]\nAV_Company=5\n", {"ptz", "camera", "255"}, "N"},
      {"", {"fan", "on", "101"}, "V"},
      {"", {"fan", "warm", "40"}, "on or off"},
      {"", {"key", "power"}, "NAME must be one of"},
      {"", {"key", "99999999999999999999999"}, "NAME must be one of"},
      {"[Matrix]\nAV_Company=87\n", {"display-login"}, "not Panasonic"},
      {"[Matrix]\nAV_Company=88\n[System]\nDisplayLoginCode=1234\n", {"display-login"}, "not five digits"},
      {"[Matrix]\nAV_Company=88\n[System]\nDisplayLoginCode=123456\n", {"display-login"}, "not five digits"},
      {"[Matrix]\nAV_Company=0\n", {"display-logout"}, "not Panasonic"},
  };
  for (const Case& c : cases) {
    dir.write("Setting.ini", c.settings);
    // `send` has to refuse with the same reason as `script`; there is no Device key, so matching
    // the reason shows the refusal comes from the operation and not from the port.
    for (const char* verb : {"script", "send"}) {
      Args args = {verb};
      args.insert(args.end(), c.op.begin(), c.op.end());
      const RunResult r = run(args);
      EXPECT_EQ(r.status, 2) << verb << " " << c.op[0] << " " << c.settings;
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
  }
}

// BoardSel changes the key's code byte, 04 with value 3 and 1E with value 6, while --select
// changes the address bytes: 11 22 for 0,0,1,1 against 11 11 by default.
TEST_F(WallctlTools, FanAndKeysGoToTheSelection) {
  dir.write("Setting.ini", "[System]\nBoardSel=3\n");
  RunResult r = run({"--select", "0,0,1,1", "script", "key", "menu"});
  EXPECT_EQ(r.out, "send 1 FB B0 11 22 20 04 AE\n") << r.err;
  dir.write("Setting.ini", "[System]\nBoardSel=6\n");
  r = run({"script", "key", "menu"});
  EXPECT_EQ(r.out, "send 1 FB B0 11 11 20 1E AE\n") << r.err;
  r = run({"script", "fan", "off", "35"});
  // The fan threshold goes out as one byte: 35 is 23 hex.
  EXPECT_EQ(r.out, "send 1 FB B1 11 11 D2 23 AE\n") << r.err;
  // The fan, like the key, addresses --select, not the unit last selected.
  r = run({"--select", "0,0,1,1", "script", "fan", "off", "35"});
  EXPECT_EQ(r.out, "send 1 FB B1 11 22 D2 23 AE\n") << r.err;
}

TEST_F(WallctlTools, DisplayLoginAndLogoutOnTheWire) {
  PtyFarEnd wall;
  dir.write("Setting.ini", "[Matrix]\nAV_Company=88\n[System]\nDisplayLoginCode=54321\n[SETTING]\nRow=6\nCol=6\n");
  RunResult r = run({"send", "--device", wall.path(), "display-login"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Split into two literals because C is a hex digit: written as "\x02CMD" the escape would
  // swallow the C.
  const std::string login = "\x02" "CMD:W54321-54321\x03";
  EXPECT_EQ(wall.waitForBytes(login.size(), 5s), Bytes(login.begin(), login.end()));

  // Row 5 of a 6-column wall holds IDs 31..36: two go out, four are named.
  r = run({"--select", "5,0,5,5", "script", "display-logout"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "send 1 02 43 4D 44 3A 48 33 31 4C 47 03\npause 60\n"
            "send 1 02 43 4D 44 3A 48 33 32 4C 47 03\npause 60\n");
  // The skipped IDs go to standard error, and the status stays 0.
  EXPECT_EQ(r.err, "wallctl: skipped displays with IDs above 32: 33, 34, 35, 36\n");
}

// Selection 1,1,2,2 covers four units of the 3 × 3 wall; all other units keep no WallColor key.
TEST_F(WallctlTools, ColoursAreSettings) {
  dir.write("Setting.ini", "[SETTING]\nRow=3\nCol=3\n");
  RunResult r = run({"--select", "1,1,2,2", "colour", "set", "FF0000"});
  EXPECT_EQ(r.status, 0) << r.err;
  r = run({"colour", "custom", "on"});
  EXPECT_EQ(r.status, 0) << r.err;
  SettingsFile f(dir.file("Setting.ini"));
  // FF0000 is stored as 0x0000FF: the byte order of the integer is the reverse of the printed
  // form.
  for (const char* key : {"H1V1", "H1V2", "H2V1", "H2V2"}) EXPECT_EQ(f.readInt("WallColor", key, -1), 0x0000FF) << key;
  EXPECT_FALSE(f.hasKey("WallColor", "H0V0"));
  EXPECT_EQ(f.readInt("Wall", "WallCustomColors", 0), 1);
  r = run({"colour", "show"});
  // Units with no stored colour show as FFFFFF.
  EXPECT_EQ(r.out, "custom on\nFFFFFF FFFFFF FFFFFF\nFFFFFF FF0000 FF0000\nFFFFFF FF0000 FF0000\n");
  // Refused are a word, too few digits and digits that are not hexadecimal; each gives status 2
  // and prints nothing.
  for (const char* bad : {"red", "FF00", "GG0000"}) {
    r = run({"colour", "set", bad});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace wall::test
