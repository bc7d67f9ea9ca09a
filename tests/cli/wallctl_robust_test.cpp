// wallctl under bad input and faults: refusals that say why, failures that
// are not reported as success, and lines that stall or go away.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "../io/pty_far_end.h"
#include "core/link/script.h"
#include "wallctl_fixture.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;
using Args = std::vector<std::string>;

class WallctlRobust : public WallctlOnFolder {};

struct Refusal {
  Args args;
  int status;
  const char* message;  // part of what stderr says
};

void PrintTo(const Refusal& r, std::ostream* os) {
  for (const auto& a : r.args) *os << "'" << a << "' ";
}

class WallctlRefusals : public WallctlRobust, public ::testing::WithParamInterface<Refusal> {};

TEST_P(WallctlRefusals, SayWhyAndChangeNothing) {
  const std::string before = "[SETTING]\r\nRow=4\r\n";
  dir.write("Setting.ini", before);
  const RunResult r = run(GetParam().args);
  EXPECT_EQ(r.status, GetParam().status) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(dir.read("Setting.ini"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallctlRefusals,
    ::testing::Values(
        // Names and values the file cannot hold.
        Refusal{{"settings", "set", "SETTING", "a=b", "1"}, 2, "key 'a=b' cannot be stored"},
        Refusal{{"settings", "set", "SETTING", "Caption", "two\nlines"}, 2, "must not hold a line break"},
        Refusal{{"settings", "set", "SET]TING", "Row", "1"}, 2, "section 'SET]TING' cannot be stored"},
        Refusal{{"settings", "set", "SETTING", "", "1"}, 2, "key '' cannot be stored"},
        // One number parser: no sign after 0x, no empty numbers, no empty selection.
        Refusal{{"settings", "get", "SETTING", "Row", "--int", "0x-1"}, 2, "not a number: '0x-1'"},
        Refusal{{"settings", "get", "SETTING", "Row", "--int", "+5"}, 2, "not a number: '+5'"},
        Refusal{{"read", "", "--device", "/dev/null"}, 2, "CODE: not a number: ''"},
        Refusal{{"read", "0x", "--device", "/dev/null"}, 2, "CODE: not a number: '0x'"},
        Refusal{{"read", "256", "--device", "/dev/null"}, 2, "CODE 256 is out of range"},
        Refusal{{"read", "65", "--polls", "0x-1", "--device", "/dev/null"}, 2, "--polls: not a number"},
        Refusal{{"--select", "", "script", "write", "1", "1"}, 2, "--select: not a number: ''"},
        Refusal{{"--cmd-form", "0x", "script", "write", "1", "1"}, 2, "--cmd-form: not a number"},
        Refusal{{"script", "write", "99999999999999999999", "1"}, 2, "out of range"}));

TEST_F(WallctlRobust, AFailedSaveSaysWhy) {
  dir.write("plain", "not a folder");
  const std::string path = dir.file("plain") + "/Setting.ini";
  const RunResult r = runWallctl({"--settings", path, "settings", "set", "SETTING", "Row", "4"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("could not save " + path + ": "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Not a directory"), std::string::npos) << r.err;
}

TEST_F(WallctlRobust, AFolderIsNoScript) {
  const RunResult r = run({"run-script", "--device", "/dev/null", dir.path()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "wallctl: cannot read " + dir.path() + ": it is a folder\n");
}

// A settings path that is not a regular file is refused before any command
// reads it (a FIFO would block the read), with the reason, status 2.
TEST_F(WallctlRobust, ASettingsPathThatIsNoRegularFileIsRefused) {
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.file("folder"));
  const struct {
    std::string path;
    const char* what;
  } cases[] = {{dir.file("fifo"), "is a FIFO"}, {dir.file("folder"), "is a folder"}, {"/dev/null", "is a character device"}};
  for (const auto& c : cases) {
    for (const Args& words : {Args{"settings", "get", "SETTING", "Row", "--int", "3"},
                              Args{"settings", "set", "SETTING", "Row", "4"}, Args{"script", "write", "1", "1"}}) {
      Args args = {"--settings", c.path};
      args.insert(args.end(), words.begin(), words.end());
      const RunResult r = runWallctl(args);
      EXPECT_EQ(r.status, 2) << c.path << " " << words[0];
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find(c.path + " " + c.what + ", not a settings file"), std::string::npos) << r.err;
    }
  }
  // A file not there yet is no refusal: the first save creates it.
  const RunResult fresh = run({"settings", "get", "SETTING", "Row", "--int", "3"});
  EXPECT_EQ(fresh.status, 0) << fresh.err;
  EXPECT_EQ(fresh.out, "3\n");
}

// As wallcontrol answers it: no subcommand needed.
TEST_F(WallctlRobust, VersionIsAnsweredWithoutASubcommand) {
  const RunResult r = runWallctl({"--version"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string("wallctl ") + WALL_VERSION + "\n");
}

TEST_F(WallctlRobust, HugeWallSidesAreHeldToThirty) {
  // Before the port is opened, nothing may walk two billion rows.
  dir.write("Setting.ini", "[SETTING]\nRow=2000000000\nCol=2000000000\n");
  const RunResult r = run({"--select", "0,0,29,29", "read-sources", "--device", "/dev/wall-absent"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "wallctl: Serial port /dev/wall-absent does not exist\n");
  const RunResult outside = run({"--select", "0,0,30,0", "script", "write", "1", "1"});
  EXPECT_EQ(outside.status, 2);
  EXPECT_NE(outside.err.find("outside the wall of 30 x 30 units"), std::string::npos) << outside.err;
}

// A code with a leading zero is decimal, the same for `read` and `script read`.
TEST_F(WallctlRobust, ReadAndScriptReadTakeTheSameCode) {
  const RunResult script = run({"script", "read", "010"});
  ASSERT_EQ(script.status, 0) << script.err;
  const ScriptParse parsed = parseScript(script.out);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const Bytes request = std::get<SendStep>(parsed.script.steps().front()).bytes;
  EXPECT_EQ(request[4], 0x0A);

  PtyFarEnd wall;
  const RunResult read = run({"read", "010", "--polls", "0", "--device", wall.path()});
  EXPECT_EQ(read.status, 1) << "nothing replies";
  EXPECT_EQ(wall.waitForBytes(request.size(), 2s), request);
}

TEST_F(WallctlRobust, ARelativeDevicePathIsTakenFromTheCurrentFolder) {
  PtyFarEnd wall;
  const std::string link = "wallctl-test-wall-" + std::to_string(::getpid());
  ASSERT_EQ(::symlink(wall.path().c_str(), link.c_str()), 0);
  const RunResult r = run({"send", "--device", link, "raw", "01 02"});
  ::unlink(link.c_str());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(wall.waitForBytes(2, 2s), (Bytes{0x01, 0x02}));
}

// The port's path may lead to another terminal before the read ends (a
// device that came back under the same name), and the port reopened on it:
// the loss is still reported.
TEST_F(WallctlRobust, AReadWhoseDeviceHangsUpSaysSo) {
  PtyFarEnd wall;
  const std::string link = dir.file("wall-port");
  std::filesystem::create_symlink(wall.path(), link);
  RunResult r;
  std::thread tool([&] { r = run({"read", "0x41", "--polls", "300", "--device", link}); });
  ASSERT_FALSE(wall.waitForBytes(1, 5s).empty());
  wall.hangUp();
  PtyFarEnd cameBack;
  std::filesystem::remove(link);
  std::filesystem::create_symlink(cameBack.path(), link);
  tool.join();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "wallctl: no reply: the device hung up or went away during the read\n");
}

// `count` sends of `size` bytes each, as script text.
std::string bigScript(int count, std::size_t size) {
  Script s;
  for (int i = 0; i < count; ++i) s.send(1, Bytes(size, static_cast<std::uint8_t>(i)));
  return s.toText();
}

TEST_F(WallctlRobust, BytesLostToADeviceThatStoppedReadingAndWentAwayAreCounted) {
  PtyFarEnd wall;
  wall.stopReading();
  constexpr int kSends = 40;
  RunResult r;
  std::thread tool([&] { r = run({"run-script", "--device", wall.path(), "-"}, bigScript(kSends, 4096)); });
  // The port has written into the terminal (which holds about 4 KB).
  ASSERT_TRUE(wall.waitForUnread(2048, 10s));
  wall.hangUp();
  tool.join();
  EXPECT_EQ(r.status, 1);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.err, m, std::regex("wallctl: (\\d+) of 163840 bytes not written: a port went away "
                                                    "while the script ran\n")))
      << r.err;
  EXPECT_GT(std::stoll(m[1]), 0);
}

TEST_F(WallctlRobust, AStalledLineSaysSoWithoutWaitingForEverySend) {
  PtyFarEnd wall;
  wall.stopReading();
  // More sends than the port's queue holds: before the fix each one beyond
  // it waited five seconds for room.
  constexpr int kSends = 400;
  const auto start = std::chrono::steady_clock::now();
  const RunResult r = run({"run-script", "--device", wall.path(), "-"}, bigScript(kSends, 4096));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(std::regex_match(r.err, std::regex("wallctl: \\d+ of 1638400 bytes not written: the line stalled "
                                                 "\\(the device stopped reading, or flow control held it\\)\n")))
      << r.err;
  // Two waits of five seconds (for room, then for the write-out), not one
  // per send; generous for a loaded machine.
  EXPECT_LT(took, 120s);
}

}  // namespace
}  // namespace wall::test
