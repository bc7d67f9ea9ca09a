// wallctl script matrix, run as the binary against a settings file.
#include <gtest/gtest.h>

#include "wallctl_fixture.h"

namespace wall::test {
namespace {

// Adds nothing to the fixture; it only gives the matrix tests their own suite, and
// WallctlMatrixUsage derives from it.
class WallctlMatrix : public WallctlOnFolder {};

using Args = std::vector<std::string>;

TEST_F(WallctlMatrix, VgaBrandOnTheSelection) {
  // "ZC001" at address 5 with 200 ms; the 2 × 2 wall wired one to one by default.
  dir.write("Setting.ini",
            "[SETTING]\nRow=2\nCol=2\n[Matrix]\nVGA_Company=3\nVGA_ID=5\nMatrix_VGA_DelayTime=200\n"
            "Matrix_VGA_InputMax=16\n");
  // --select takes TOP,LEFT,BOTTOM,RIGHT, so 0,0,1,0 covers the two units of the left column, and
  // each gets its own send followed by a pause of Matrix_VGA_DelayTime, 200 ms.
  const auto r = run({"--select", "0,0,1,0", "script", "matrix", "0", "9", "--switch-type", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  // In both frames 05 is VGA_ID and 09 the input; only the byte after the input changes, 01 for
  // the first selected unit and 03 for the second.
  EXPECT_EQ(r.out, "send 1 FF 05 04 09 01 AA\npause 200\nsend 1 FF 05 04 09 03 AA\npause 200\n");
  // A script run prints nothing on stderr, so any warning fails the test even when the status is
  // 0.
  EXPECT_EQ(r.err, "");
}

TEST_F(WallctlMatrix, SwitchTypeAndPortFromTheSettings) {
  // The switch type of the input-control dialog; the DVI matrix on its own port.
  dir.write("Setting.ini",
            "[Matrix]\nDVI_Company=33\nMatrix_DVI_OutputStr0=12\n[Unit14]\nsuiRadioGroup1=0\n"
            "[YbCommDevice]\nDVIMatrixUseComOnly=1\n");
  // No --switch-type here: the type comes from suiRadioGroup1 in [Unit14], and the frame goes out
  // on port 4 with DVIMatrixUseComOnly set.
  const auto r = run({"script", "matrix", "11", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  // 0C is Matrix_DVI_OutputStr0, 12, in hex; with no DVI delay in the file the pause is 100.
  EXPECT_EQ(r.out, "send 4 FF 01 03 02 0C AA\npause 100\n");
}

// With BoardSel=10, sources 10 and 11 both reach the DVI matrix but pick different output entries:
// 10 takes Matrix_DVI_OutputStr0 (07), 11 takes Matrix_DVI_OutputStr1 (08).
TEST_F(WallctlMatrix, KestrelDvi2UsesTheUnitsSecondEntry) {
  dir.write("Setting.ini",
            "[System]\nBoardSel=10\n[Matrix]\nDVI_Company=33\nMatrix_DVI_OutputStr0=7\nMatrix_DVI_OutputStr1=8\n"
            "[YbCommDevice]\nMatrixUseComOnly=1\n");
  // With MatrixUseComOnly set, the frame goes to port 2.
  EXPECT_EQ(run({"script", "matrix", "10", "1"}).out, "send 2 FF 01 05 01 07 AA\npause 100\n");
  EXPECT_EQ(run({"script", "matrix", "11", "1"}).out, "send 2 FF 01 05 01 08 AA\npause 100\n");
}

TEST_F(WallctlMatrix, WithoutAMatrixNothingIsPrinted) {
  dir.write("Setting.ini", "[Matrix]\nVGA_Company=3\n");
  // Only VGA_Company is set, so these sources produce an empty script with status 0 rather than a
  // refusal.
  for (const char* source : {"7", "9", "12", "10"}) {  // no kind, or DVI "NotUsed"
    const auto r = run({"script", "matrix", source, "1"});
    EXPECT_EQ(r.status, 0) << source << r.err;
    EXPECT_EQ(r.out, "") << source;
  }
}

TEST_F(WallctlMatrix, AnUndefinedByteIsRefusedOnStderr) {
  // Inputs may reach 1000, but input 800 cannot be put in this brand's frame: stdout stays empty
  // and stderr explains, while the status stays 0.
  dir.write("Setting.ini", "[Matrix]\nVGA_Company=94\nMatrix_VGA_InputMax=1000\n");
  const auto r = run({"script", "matrix", "0", "800"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("SITO"), std::string::npos) << r.err;
}

// One refused command line and a piece of the text stderr must contain.
struct BadCase {
  Args args;
  const char* says;
};

// Parameterised over BadCase; INSTANTIATE_TEST_SUITE_P below makes one test per value.
class WallctlMatrixUsage : public WallctlMatrix, public ::testing::WithParamInterface<BadCase> {};

TEST_P(WallctlMatrixUsage, ExitsWithStatus2) {
  // Inputs run from 1 to Matrix_VGA_InputMax, 16, which is why 0 and 17 are refused below.
  dir.write("Setting.ini", "[Matrix]\nVGA_Company=3\nMatrix_VGA_InputMax=16\n");
  const auto r = run(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

// Each case lacks an argument or steps outside a range: source 13, input 0 or 17, --switch-type 3,
// --channel 4, --speed 4, or a selection larger than the wall.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallctlMatrixUsage,
    ::testing::Values(BadCase{Args{"script", "matrix", "0"}, "matrix SOURCECODE IN"},
                      BadCase{Args{"script", "matrix", "13", "1"}, "SOURCECODE"},
                      BadCase{Args{"script", "matrix", "0", "17"}, "IN"},
                      BadCase{Args{"script", "matrix", "0", "0"}, "IN"},
                      BadCase{Args{"script", "matrix", "0", "1", "--switch-type", "3"}, "--switch-type"},
                      BadCase{Args{"script", "matrix", "0", "1", "--channel", "4"}, "--channel"},
                      BadCase{Args{"script", "matrix", "0", "1", "--speed", "4"}, "--speed"},
                      BadCase{Args{"--select", "0,0,5,5", "script", "matrix", "0", "1"}, "outside the wall"}));

}  // namespace
}  // namespace wall::test
