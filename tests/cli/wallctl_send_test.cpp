// wallctl send and run-script against pseudo-terminals: what reaches the far
// end of the line, and the exit statuses a calling script sees.
#include <gtest/gtest.h>

#include "../io/pty_far_end.h"
#include "core/link/script.h"
#include "wallctl_fixture.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;
using Args = std::vector<std::string>;

// Narrows each int to one byte, in order, so expected wire bytes can be written as hex literals;
// an empty list gives empty Bytes.
Bytes bytesOfHex(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// Each test gets its own pseudo-terminal far end `wall`; wallctl reaches it through --device or
// through the Device key the test writes into Setting.ini.
class WallctlSend : public WallctlOnFolder {
 protected:
  // An absence made sure of: a later run sends a marker on the same line;
  // anything the refused run had sent would stand before it.
  void expectOnlyAMarkerArrives() {
    // The marker names the port with --device, so it reaches `wall` whatever Device key the test's
    // settings hold.
    const RunResult marker = runWallctl({"--settings", dir.file("marker.ini"), "send", "--device", wall.path(), "raw", "EE"});
    ASSERT_EQ(marker.status, 0) << marker.err;
    // One byte is enough to return, so the next line is what proves nothing else came: any byte
    // from the refused run would sit before EE.
    EXPECT_EQ(wall.waitForBytes(1, 5s), bytesOfHex({0xEE}));
    EXPECT_EQ(wall.received(), bytesOfHex({0xEE}));
  }

  // The bytes `script OP ...` says the operation sends on device 1.
  Bytes scriptBytes(const Args& globalAndOp) {
    Args args = globalAndOp;
    // Each argument list must hold "OP"; only the first one is replaced.
    auto at = std::find(args.begin(), args.end(), "OP");
    *at = "script";
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const ScriptParse parsed = parseScript(r.out);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    Bytes out;
    for (const Step& step : parsed.script.steps()) {
      const auto& send = std::get<SendStep>(step);
      EXPECT_EQ(send.device, 1);
      out.insert(out.end(), send.bytes.begin(), send.bytes.end());
    }
    return out;
  }

  // Opened fresh for each test, so received() starts empty.
  PtyFarEnd wall;
};

// The parameter is one argument list with the placeholder "OP" where the verb goes.
class WallctlSendOps : public WallctlSend, public ::testing::WithParamInterface<Args> {};

TEST_P(WallctlSendOps, SendsExactlyWhatScriptPrints) {
  // GetParam(): global options, "OP", the operation and its arguments.
  const Bytes expected = scriptBytes(GetParam());
  // An empty expectation would let waitForBytes(0, ...) pass without anything being sent.
  ASSERT_FALSE(expected.empty());
  Args args = GetParam();
  auto at = std::find(args.begin(), args.end(), "OP");
  *at = "send";
  // The port goes right after the verb: {"--cmd-form","1","OP","write","0x41","300"} becomes
  // {"--cmd-form","1","send","--device",PATH,"write","0x41","300"}.
  args.insert(at + 1, {"--device", wall.path()});
  const RunResult r = run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  // A successful send leaves standard error empty, not just status 0.
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(wall.waitForBytes(expected.size(), 2s), expected);
}

// The cases cover the default command form, form 2 with a selection, form 1 with a value above
// 255, the dahlia-rgb operation and raw hex given as one argument.
INSTANTIATE_TEST_SUITE_P(Ops, WallctlSendOps,
                         ::testing::Values(Args{"OP", "write", "0x41", "50"},
                                           Args{"--cmd-form", "2", "--select", "0,0,1,1", "OP", "incdec", "0x30", "3"},
                                           Args{"--cmd-form", "1", "OP", "write", "0x41", "300"},
                                           Args{"OP", "dahlia-rgb", "1", "2", "3"},
                                           Args{"OP", "raw", "f5 b0 11 ff 40 01 ae"}));

TEST_F(WallctlSend, ConfigApplyReplaysAListFileAndRefusesOneThatIsNot) {
  // An empty Setting.ini, so nothing but the list file shapes the frames.
  dir.write("Setting.ini", "");
  dir.write("wall.cfg", "CmdVidoBrightness:50\r\nUnknown:7\r\n");
  const RunResult script = run({"script", "config-apply", dir.file("wall.cfg")});
  EXPECT_EQ(script.status, 0) << script.err;
  // Each list line becomes one send with a 10 ms pause between them; 50 shows as 32, and the
  // unknown key still goes out, with 00 where a known key has its own byte.
  EXPECT_EQ(script.out, "send 1 FB B1 11 11 41 32 AE\npause 10\nsend 1 FB B1 11 11 00 07 AE\n");
  const RunResult sent = run({"send", "--device", wall.path(), "config-apply", dir.file("wall.cfg")});
  EXPECT_EQ(sent.status, 0) << sent.err;
  // 14 is the two 7-byte frames; the pause leaves nothing on the wire.
  EXPECT_EQ(wall.waitForBytes(14, 2s), bytesOfHex({0xFB, 0xB1, 0x11, 0x11, 0x41, 0x32, 0xAE,  //
                                                   0xFB, 0xB1, 0x11, 0x11, 0x00, 0x07, 0xAE}));
  // Not a list (a NUL byte), or no file: refused before any port opens.
  dir.write("bad.cfg", std::string("CmdVidoHue:1\n\0", 15));
  for (const char* name : {"bad.cfg", "missing.cfg"}) {
    const RunResult r = run({"send", "--device", wall.path(), "config-apply", dir.file(name)});
    EXPECT_EQ(r.status, 2) << name;
    // The message has to name the file the run was given.
    EXPECT_NE(r.err.find(dir.file(name)), std::string::npos) << r.err;
  }
  // Still exactly the 14 bytes from the good run: neither refused run wrote anything.
  EXPECT_EQ(wall.received().size(), 14u);
}

// No --device here, so the port can only come from the Device key of device 1's section.
TEST_F(WallctlSend, TheWallPortComesFromTheDeviceKey) {
  dir.write("Setting.ini", "[YbCommDevice1 Com Set]\nDevice=" + wall.path() + "\nBaud=12\n");
  const RunResult r = run({"send", "raw", "01 02 03"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(wall.waitForBytes(3, 2s), bytesOfHex({0x01, 0x02, 0x03}));
}

TEST_F(WallctlSend, APortThatDoesNotOpenIsStatusTwoWithItsMessage) {
  dir.write("Setting.ini", "[YbCommDevice1 Com Set]\nDevice=/dev/wall-absent\n");
  const RunResult r = run({"send", "write", "0x41", "50"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "wallctl: Serial port /dev/wall-absent does not exist\n");

  // A value far too large is refused with status 2, and the marker shows that no byte of it went
  // out.
  const RunResult bad = run({"send", "--device", wall.path(), "write", "0x41", "999999999999"});
  EXPECT_EQ(bad.status, 2) << "bad input is refused before any port opens";
  expectOnlyAMarkerArrives();
}

TEST_F(WallctlSend, ABusyPortIsRefused) {
  // Another program holds the wall port (for longer than a loaded machine
  // needs to start the second tool): the tool must not share it.
  const std::string settings = "[YbCommDevice1 Com Set]\nDevice=" + wall.path() + "\n";
  dir.write("Setting.ini", settings);
  Args first = {"--settings", dir.file("Setting.ini"), "run-script", "-"};
  // The holder sends 01, then keeps the port through a 6000 ms pause before sending 02.
  std::thread holder([&] { runWallctl(first, "send 1 01\npause 6000\nsend 1 02\n"); });
  // Waiting for the first byte makes sure the holder has the port open before the second run
  // starts.
  ASSERT_EQ(wall.waitForBytes(1, 10s).size(), 1u);
  const RunResult r = run({"send", "raw", "AA"});
  // Join before the checks so the holder's whole run, including its last byte, has finished.
  holder.join();
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("in use"), std::string::npos) << r.err;
  // The holder has ended; its last byte may still be on its way to this end.
  EXPECT_EQ(wall.waitForBytes(2, 5s), bytesOfHex({0x01, 0x02}));
}

TEST_F(WallctlSend, RunScriptKeepsItsPausesAndItsPorts) {
  PtyFarEnd matrix;
  // Device 2 gets its own port, `matrix`, from the settings, while --device on the command line
  // points device 1 at `wall`.
  dir.write("Setting.ini", "[YbCommDevice2 Com Set]\nPortNo=2\nDevice=" + matrix.path() + "\n");
  dir.write("replay.txt", "# recall\nsend 1 01 02\npause 120\nsend 2 AA BB\nsend 1 03\n");
  const RunResult r = run({"run-script", "--device", wall.path(), dir.file("replay.txt")});
  EXPECT_EQ(r.status, 0) << r.err;
  wall.waitForBytes(3, 2s);
  // The arrivals are split wherever the line stays quiet for 50 ms or more; the 120 ms pause has
  // to split 01 02 from 03, so two packages show the pause was kept.
  EXPECT_EQ(packagesByQuiet(wall.arrivals(), 50ms), (std::vector<Bytes>{bytesOfHex({1, 2}), bytesOfHex({3})}));
  EXPECT_EQ(matrix.waitForBytes(2, 2s), bytesOfHex({0xAA, 0xBB}));
}

TEST_F(WallctlSend, SendsLostToAPortThatWentAwayAreAFailure) {
  RunResult r;
  std::thread tool([&] { r = run({"run-script", "--device", wall.path(), "-"}, "send 1 01\npause 600\nsend 1 02\n"); });
  ASSERT_EQ(wall.waitForBytes(1, 2s).size(), 1u);
  // The hang-up comes during the 600 ms pause, so the second send (byte 02) has no port left.
  wall.hangUp();
  tool.join();
  // Status 1 means a runtime failure, not the status 2 that the refusals in this file give.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "wallctl: 1 of 2 bytes not written: a port went away while the script ran\n");
}

TEST_F(WallctlSend, RunScriptReadsStandardInput) {
  const RunResult r = run({"run-script", "--device", wall.path(), "-"}, "send 1 FB B0 00 00 10 01 AE\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(wall.waitForBytes(7, 2s), bytesOfHex({0xFB, 0xB0, 0x00, 0x00, 0x10, 0x01, 0xAE}));
}

struct BadScript {
  const char* text;
  const char* message;
};

// Lets gtest print a case as its script text rather than as raw struct bytes.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.text; }

class WallctlBadScripts : public WallctlSend, public ::testing::WithParamInterface<BadScript> {};

TEST_P(WallctlBadScripts, AreStatusTwoAndSendNothing) {
  dir.write("Setting.ini", "[YbCommDevice1 Com Set]\nDevice=" + wall.path() + "\n");
  // Each bad script starts with a valid send, so status 2 with no byte sent shows the whole script
  // is checked before the port is used.
  const RunResult r = run({"run-script", "-"}, GetParam().text);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, std::string("wallctl: ") + GetParam().message + "\n");
  // Not even the good lines before the bad one.
  expectOnlyAMarkerArrives();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallctlBadScripts,
    ::testing::Values(BadScript{"send 1 01\nsend 1 0G\n", "standard input: line 2: not a hexadecimal byte: 0G"},
                      BadScript{"send 1 01\npause soon\n", "standard input: line 2: pause needs milliseconds from 0 to 86400000"},
                      BadScript{"send 1 01\nsend 3 AA\n", "Device 3 has no serial port (PortNo = 0)"}));

TEST_F(WallctlSend, AMissingScriptFileIsStatusTwo) {
  const RunResult r = run({"run-script", dir.file("nothing.txt")});
  EXPECT_EQ(r.status, 2);
  // The reason after the path is the system's text for a missing file.
  EXPECT_EQ(r.err, "wallctl: cannot read " + dir.file("nothing.txt") + ": No such file or directory\n");
}

}  // namespace
}  // namespace wall::test
