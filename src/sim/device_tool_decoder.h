#pragma once
// Reads the device tools' packets back out of bytes on a matrix line: the
// camera keyboard's three protocols (frames with a sum or an XOR check, and
// the text commands ending in 'a') and the Panasonic displays' STX "CMD:"
// ETX commands. The simulated matrices do nothing with them; the log names
// them, so the demo shows what the keyboard and the login sent.

#include <cstdint>
#include <span>
#include <string>

#include "core/link/script.h"
#include "sim/scan_result.h"

namespace wall::sim {

struct ToolPacket {
  std::string name;  // "PTZ site 1: left, speed 32"
  Bytes bytes;
};

Scan<ToolPacket> scanToolPacket(std::span<const std::uint8_t> bytes);

}  // namespace wall::sim
