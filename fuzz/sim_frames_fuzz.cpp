// The simulated wall processor: any bytes on its line, in any pieces, in
// each command format. Properties: a frame found whole is found from its
// first byte on (a prefix of it never reads as "not a frame"), and the
// picture-in-picture windows stay inside their blocks.
#include <cstdint>

#include "fuzz_input.h"
#include "sim/sim_system.h"
#include "sim/wall_frame_decoder.h"

using namespace wall;
using namespace wall::sim;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int cmdForm = in.byte() % 4;
  const int rows = 1 + in.byte() % 8;
  const int columns = 1 + in.byte() % 8;
  const std::size_t piece = 1 + in.byte() % 32;
  const Bytes line = in.rest();

  for (FrameLayout layout : {FrameLayout::Bytes7, FrameLayout::Bytes8, FrameLayout::Bytes9}) {
    const auto whole = scanWallFrame(line, layout);
    if (whole.status != ScanStatus::Complete) continue;
    for (std::size_t n = 1; n < whole.length; ++n) {
      fuzz::require(scanWallFrame(std::span(line.data(), n), layout).status == ScanStatus::NeedMore);
    }
  }

  SimSystem sim(rows, columns, cmdForm);
  for (std::size_t at = 0; at < line.size(); at += piece) {
    sim.feed(kWallDevice, std::span(line.data() + at, std::min(piece, line.size() - at)));
  }
  for (const PipWindow& w : sim.wall().windows()) {
    fuzz::require(w.left >= 0 && w.top >= 0 && w.width >= 10 && w.height >= 10);
    fuzz::require(w.left + w.width <= 1000 && w.top + w.height <= 1000);
  }
  return 0;
}
