// The simulated matrices' packet decoder: any bytes on a matrix port.
// Property: a packet found whole is found from its first byte on, so that it
// decodes the same whether it arrives whole or in pieces.
#include <cstdint>

#include "fuzz_input.h"
#include "sim/matrix_packet_decoder.h"
#include "sim/sim_system.h"

using namespace wall;
using namespace wall::sim;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int device = 2 + in.byte() % 4;
  const std::size_t piece = 1 + in.byte() % 64;
  const Bytes line = in.rest();

  const auto whole = scanMatrixPacket(line);
  if (whole.status == ScanStatus::Complete) {
    fuzz::require(whole.length <= line.size());
    for (std::size_t n = 1; n < whole.length; ++n) {
      fuzz::require(scanMatrixPacket(std::span(line.data(), n)).status == ScanStatus::NeedMore);
    }
    (void)describe(whole.value);
  }

  SimSystem sim(4, 4, 0);
  for (std::size_t at = 0; at < line.size(); at += piece) {
    sim.feed(device, std::span(line.data() + at, std::min(piece, line.size() - at)));
  }
  return 0;
}
