// A script's pauses measured where they matter: at the wall, at the end of a
// 9600-baud line. wallctl sim --baud reads the pseudo-terminal at the line's
// rate and prints each quiet gap it saw; a pause must show as a gap at least
// as long as the script asked for, and the whole run must take no longer
// than its bytes' time on the wire plus its pauses (1% for the machine).

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "../cli/run_wallctl.h"
#include "child_process.h"

namespace wall::test {
namespace {

using namespace std::chrono_literals;
using Args = std::vector<std::string>;

// A wall frame of command format 0 (7 bytes).
constexpr const char* kFrame = "FB B0 22 33 10 01 AE ";
constexpr int kFrameBytes = 7;

struct Piece {
  int frames = 0;   // a send of this many frames, or
  int pauseMs = 0;  // a pause
};

class LineRate : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = std::make_unique<ChildProcess>(WALLCTL_PATH, Args{"sim", "--link", link, "--baud", "9600"});
    ASSERT_TRUE(sim->waitForLine("at 9600 baud", 5s)) << "the simulated wall did not start";
    dir.write("Setting.ini", "[YbCommDevice1 Com Set]\nDevice=" + link + "\nBaud=6\n");
  }

  TempDir dir;
  std::string link = dir.file("wall");
  std::unique_ptr<ChildProcess> sim;
};

// The wall stamps a byte when it reads it. On a busy machine the
// pseudo-terminal may hand a run of bytes over a few milliseconds late, which
// shortens the quiet after it by as much (and lengthens the one before it):
// noise that a second run does not repeat, where a pause the program
// shortened is short every time. So the sequence runs up to three times, and
// each pause is judged by the longest quiet seen in its place, to within one
// character time.
constexpr int kRuns = 3;
constexpr double kByteMs = 10 * 1000.0 / 9600;  // 8N1 at 9600: 10 bits a byte

TEST_F(LineRate, EveryPauseIsQuietOnTheWireAndTheRunTakesWireTimePlusPauses) {
  // A first frame and a rest, not measured: the pseudo-terminal hands the
  // first bytes over late while the machine is busy starting wallctl. Then a
  // long send whose bytes are still going out long after the send step
  // returned, pauses short and long, one between sends that follow each
  // other at once, and a last frame after them.
  const std::vector<Piece> warmUp = {{1, 0}, {0, 300}};
  const std::vector<Piece> measured = {{100, 0}, {0, 50}, {1, 0}, {0, 200}, {40, 0}, {0, 10},
                                       {20, 0},  {20, 0}, {0, 100}, {1, 0}};
  std::string script;
  std::map<long, int> pauseBefore;  // byte index at the wall -> pause asked for
  long bytes = 0;
  long measuredFrom = 0;
  int pausesMs = 0;
  for (const auto* pieces : {&warmUp, &measured}) {
    measuredFrom = bytes;
    pausesMs = 0;
    for (const Piece& p : *pieces) {
      if (p.frames > 0) {
        script += "send 1 ";
        for (int i = 0; i < p.frames; ++i) script += kFrame;
        script += "\n";
        bytes += p.frames * kFrameBytes;
      } else {
        script += "pause " + std::to_string(p.pauseMs) + "\n";
        if (pieces == &measured) pauseBefore[bytes] = p.pauseMs;
        pausesMs += p.pauseMs;
      }
    }
  }
  dir.write("run.txt", script);
  const double wireMs = static_cast<double>(bytes - measuredFrom) * kByteMs;

  std::map<long, double> longest;  // byte index -> longest quiet seen before it, ms
  double shortestMs = 1e9;         // the measured part's shortest run
  for (int run = 0; run < kRuns; ++run) {
    sim->writeInput("line reset\n");
    ASSERT_TRUE(sim->waitForLine("line: reset", 5s));
    const std::size_t seen = sim->output().size();
    const RunResult r = runWallctl({"--settings", dir.file("Setting.ini"), "run-script", dir.file("run.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The line says what it carried once it has gone quiet after the last
    // byte.
    const auto summary = sim->waitForLine("line: " + std::to_string(bytes) + " bytes", 10s);
    ASSERT_TRUE(summary) << "the wall did not get all " << bytes << " bytes";

    std::map<long, double> gaps;
    const std::regex gapLine(R"(line: quiet ([0-9.]+) ms before byte ([0-9]+))");
    int framesDecoded = 0;
    for (std::size_t i = seen; i < sim->output().size(); ++i) {
      const std::string& line = sim->output()[i];
      std::smatch m;
      if (std::regex_search(line, m, gapLine)) gaps[std::stol(m[2])] = std::stod(m[1]);
      if (line.find("command 10 = 1 units 2:2-3:3") != std::string::npos) ++framesDecoded;
      EXPECT_EQ(line.find("unknown"), std::string::npos) << line;
    }
    EXPECT_EQ(framesDecoded, bytes / kFrameBytes);
    for (const auto& [at, ms] : gaps) longest[at] = std::max(longest[at], ms);

    std::smatch m;
    ASSERT_TRUE(std::regex_search(*summary, m, std::regex(R"(from 0\.000 to ([0-9.]+) ms)"))) << *summary;
    ASSERT_TRUE(gaps.count(measuredFrom)) << "no quiet after the first frame";
    shortestMs = std::min(shortestMs,
                          std::stod(m[1]) - static_cast<double>(measuredFrom) * kByteMs - gaps[measuredFrom]);

    bool allKept = true;
    for (const auto& [at, ms] : pauseBefore) allKept = allKept && longest[at] >= ms - kByteMs;
    if (allKept) break;
  }

  for (const auto& [at, ms] : pauseBefore) {
    EXPECT_TRUE(longest.count(at)) << "no quiet at all before byte " << at << " where the script pauses " << ms << " ms";
    EXPECT_GE(longest[at], ms - kByteMs) << "the quiet before byte " << at << " is shorter than the pause";
  }
  EXPECT_LE(shortestMs, 1.01 * (wireMs + pausesMs)) << "wire " << wireMs << " ms, pauses " << pausesMs << " ms";
}

}  // namespace
}  // namespace wall::test
