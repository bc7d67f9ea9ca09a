// The line's stream parser: frames split over packages, joined in one,
// surrounded by noise; a line that goes quiet mid-frame.

#include <gtest/gtest.h>

#include "core/link/wall_frames.h"
#include "sim/sim_system.h"

namespace wall::sim {
namespace {

// Keeps one simulation per test and gathers the replies of every feed, while each feed returns
// only its own log lines.
class LineStream : public ::testing::Test {
 protected:
  std::vector<std::string> feed(const Bytes& b) {
    auto out = sim.feed(kWallDevice, b);
    replies.insert(replies.end(), out.replies.begin(), out.replies.end());
    return out.log;
  }
  SimSystem sim{2, 2, 0};
  std::vector<Bytes> replies;
};

TEST_F(LineStream, JoinedFramesEachGetALine) {
  WallFrames f(0, Selection::unit(0, 1));
  // Three frames in one package: an inc/dec, a write of 9 to code 0x41 and a read of it. Each gets
  // its own log line, and only the read is answered, with the 9 just written.
  Bytes joined = f.buttonIncDec(0x10, 1);
  for (const Bytes& b : {f.buttonWrite(0x41, 9), f.readRequest(0x41)}) joined.insert(joined.end(), b.begin(), b.end());
  const auto log = feed(joined);
  ASSERT_EQ(log.size(), 3u);
  // Selection::unit(0, 1) is logged one-based, as units 1:2-1:2.
  EXPECT_EQ(log[0], "FB B0 12 12 10 01 AE  command 10 = 1 units 1:2-1:2");
  EXPECT_EQ(replies, (std::vector<Bytes>{{0x12, 0x41, 0x09, 0xAE}}));
}

TEST_F(LineStream, NoiseIsLoggedAndTheNextFrameStillCounts) {
  // The two bytes before the FB header are logged together as one unknown line, and the frame
  // after them still powers unit 0,0.
  const auto log = feed(Bytes{0x00, 0x13, 0xFB, 0xB0, 0x11, 0x11, 0x10, 0x01, 0xAE});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "00 13  unknown bytes");
  EXPECT_TRUE(sim.wall().unit(0, 0).power);
}

TEST_F(LineStream, ATruncatedFrameDoesNotSwallowTheNext) {
  // FB B0 11 cut off, then a whole frame: the line resynchronises.
  feed(Bytes{0xFB, 0xB0, 0x11});
  // The new FB header ends the held FB B0 11: those bytes are logged as unknown first, then the
  // whole frame powers unit 1,1.
  const auto log = feed(Bytes{0xFB, 0xB0, 0x22, 0x22, 0x10, 0x01, 0xAE});
  EXPECT_TRUE(sim.wall().unit(1, 1).power);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("unknown"), std::string::npos);
}

TEST_F(LineStream, QuietLineDropsAPartialFrame) {
  EXPECT_TRUE(feed(Bytes{0xFB, 0xB1, 0x11}).empty());
  // Flushing a quiet line turns the held partial frame into one unknown line, and the next whole
  // frame is parsed from a clean start.
  const auto out = sim.flush(kWallDevice);
  ASSERT_EQ(out.log.size(), 1u);
  EXPECT_EQ(out.log[0], "FB B1 11  unknown bytes");
  feed(WallFrames(0, Selection::unit(0, 0)).buttonIncDec(0x10, 1));
  EXPECT_TRUE(sim.wall().unit(0, 0).power);
}

TEST_F(LineStream, UnknownClassIsLoggedNotFatal) {
  // B7 is not a known class, so the frame is logged, not applied, and the line goes on parsing.
  const auto log = feed(Bytes{0xFB, 0xB7, 0x11, 0x11, 0x10, 0x01, 0xAE});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("unknown class"), std::string::npos);
  EXPECT_FALSE(sim.wall().unit(0, 0).power);
}

TEST_F(LineStream, MatrixOnlyPortIgnoresWallFrames) {
  // Device 3 carries only matrix traffic, so a wall frame there is logged as unknown and changes
  // no unit.
  const auto out = sim.feed(3, WallFrames(0, Selection::unit(0, 0)).buttonIncDec(0x10, 1));
  EXPECT_FALSE(sim.wall().unit(0, 0).power);
  ASSERT_EQ(out.log.size(), 1u);
  EXPECT_NE(out.log[0].find("unknown"), std::string::npos);
}

// A list text decodes the same whether it arrives whole or in two pieces,
// up to its longest and beyond.
TEST(MatrixLine, ListTextWholeOrSplitDecodesTheSame) {
  // Feeds the pieces in order and keeps only the log lines that mention the matrix.
  auto matrixLines = [](SimSystem& sim, const std::vector<Bytes>& pieces) {
    std::vector<std::string> lines;
    for (const Bytes& piece : pieces) {
      for (const std::string& l : sim.feed(3, piece).log) {
        if (l.find("matrix") != std::string::npos) lines.push_back(l);
      }
    }
    return lines;
  };
  for (int outputs : {200, 249, 250, 251, 300}) {
    std::string text = "1V";
    // Each output number is 100 + o % 100, so it always has three digits and the text is 4 ×
    // outputs + 2 bytes long. For example, 249 outputs give 998 bytes and one decoded line, while
    // 250 give 1002 bytes and none.
    for (int o = 0; o < outputs; ++o) text += (o ? "," : "") + std::to_string(100 + o % 100);
    text += ".";
    const Bytes bytes(text.begin(), text.end());
    SimSystem whole{2, 2, 0};
    const auto expected = matrixLines(whole, {bytes});
    EXPECT_EQ(expected.size(), text.size() <= 1000 ? 1u : 0u) << text.size();
    // Cuts at or past the end are skipped, so the 999 and 1000 cuts apply only to longer texts.
    // Every split must give the whole text's result, including no line at all.
    for (std::size_t cut : {std::size_t{1}, bytes.size() / 2, std::size_t{999}, std::size_t{1000}, bytes.size() - 1}) {
      if (cut >= bytes.size()) continue;
      SimSystem split{2, 2, 0};
      const Bytes head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      const Bytes tail(bytes.begin() + static_cast<std::ptrdiff_t>(cut), bytes.end());
      EXPECT_EQ(matrixLines(split, {head, tail}), expected) << "cut at " << cut << " of " << bytes.size();
    }
  }
}

}  // namespace
}  // namespace wall::sim
