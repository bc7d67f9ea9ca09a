// The simulated wall and matrix lines with the device tools: fan
// thresholds answer reads, the camera keyboard's and the Panasonic
// displays' commands are logged by name.

#include <gtest/gtest.h>

#include "core/link/wall_frames.h"
#include "core/tools/display_login.h"
#include "core/tools/fan_thresholds.h"
#include "core/tools/ptz_control.h"
#include "sim/sim_system.h"

namespace wall::sim {
namespace {

// Feeds one package to a device, then flushes it so any bytes the line still holds are reported
// too; the returned log joins both parts, while replies come only from the feed.
std::vector<std::string> feed(SimSystem& sim, int device, const Bytes& b, std::vector<Bytes>* replies = nullptr) {
  auto out = sim.feed(device, b);
  auto rest = sim.flush(device);
  out.log.insert(out.log.end(), rest.log.begin(), rest.log.end());
  if (replies) *replies = out.replies;
  return out.log;
}

TEST(SimDeviceTools, FanThresholdsAnswerReads) {
  SimSystem sim{2, 2, 0};
  const WallFrames f(0, Selection::unit(0, 0));
  std::vector<Bytes> replies;
  // Before any write, the on-threshold reads back as the simulation's starting value, 50.
  feed(sim, kWallDevice, f.readRequest(kFanOnCode), &replies);
  EXPECT_EQ(replies, (std::vector<Bytes>{{0x11, 0xD1, 50, 0xAE}}));  // as from the factory
  // Writes 45 to the on row, steps it up by one and steps the off row down, so the next on read
  // must give 45 + 1 = 46.
  feed(sim, kWallDevice, *fanWriteFrame(f, FanRow::On, 45, FanGap::Ok));
  feed(sim, kWallDevice, fanStepFrame(f, FanRow::On, true));
  feed(sim, kWallDevice, fanStepFrame(f, FanRow::Off, false));
  feed(sim, kWallDevice, f.readRequest(kFanOnCode), &replies);
  EXPECT_EQ(replies, (std::vector<Bytes>{{0x11, 0xD1, 46, 0xAE}}));
  feed(sim, kWallDevice, f.readRequest(kFanOffCode), &replies);
  EXPECT_EQ(replies, (std::vector<Bytes>{{0x11, 0xD2, 39, 0xAE}}));
}

TEST(SimDeviceTools, CameraAndDisplayCommandsAreNamed) {
  struct Case {
    Bytes bytes;
    std::string log;
  };
  const Case cases[] = {
      {ptzStartFrame(PtzFamily::Sum, PtzAction::Left, 1, 32), "F2 01 04 00 20 00 25  PTZ site 1: left, speed 32"},
      {ptzStopFrame(PtzFamily::Sum, PtzAction::Left, 1), "F2 01 07 00 00 00 08  PTZ site 1: stop pan/tilt"},
      {ptzStopFrame(PtzFamily::Xor, PtzAction::ZoomTele, 2), "F2 02 03 00 00 00 48 00  PTZ site 2: stop lens (XOR check)"},
      {ptzCameraFrame(PtzFamily::Sum, 3, 2), "F4 03 21 02 00 00 26  PTZ camera 3 to monitor 2"},
      {ptzCameraFrame(PtzFamily::Text, 12, 0), "31 32 23 61  PTZ text: camera 12"},
      {ptzMonitorFrame(PtzFamily::Text, 7), "37 4D 61  PTZ text: monitor 7"},
      {ptzStopFrame(PtzFamily::Text, PtzAction::Up, 0), "30 55 61  PTZ text: stop up"},
      {ptzStartFrame(PtzFamily::Text, PtzAction::IrisOpen, 0, 0), "31 4F 61  PTZ text: iris-open"},
      {*displayLoginFrame("54321"),
       "02 43 4D 44 3A 57 35 34 33 32 31 2D 35 34 33 32 31 03  Panasonic login, code 54321"},
      {*displayLogoutFrame(6), "02 43 4D 44 3A 48 30 36 4C 47 03  Panasonic logout, display 06"},
  };
  // Each case gets a fresh simulation so no held bytes carry over, and it must give exactly one
  // log line: the frame in hex, two spaces, then its name.
  for (const Case& c : cases) {
    SimSystem sim{2, 2, 0};
    EXPECT_EQ(feed(sim, 2, c.bytes), std::vector<std::string>{c.log});
  }
  // Split over two packages, on the wall's own line.
  SimSystem sim{2, 2, 0};
  const Bytes frame = ptzCameraFrame(PtzFamily::Sum, 3, 2);
  // The first three bytes alone give no log line because the line holds them; the second feed,
  // with its flush, names the whole frame once.
  EXPECT_TRUE(sim.feed(kWallDevice, Bytes(frame.begin(), frame.begin() + 3)).log.empty());
  EXPECT_EQ(feed(sim, kWallDevice, Bytes(frame.begin() + 3, frame.end())),
            std::vector<std::string>{"F4 03 21 02 00 00 26  PTZ camera 3 to monitor 2"});
}

}  // namespace
}  // namespace wall::sim
