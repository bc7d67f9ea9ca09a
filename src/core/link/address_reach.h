#pragma once
// Which units of a selection a wall command reaches in the command format in
// force. The 7- and 8-byte layouts carry each corner of the rectangle as one
// byte, row × 16 + column + 0x11 in 8 bits; the processor reads the corner
// back from that byte, so rows and columns past 15 wrap and a 30 × 30
// selection reaches 1:1 to 15:14 only. The 9-byte layout names every unit of
// a 30 × 30 wall.

#include <vector>

#include "core/link/selection.h"

namespace wall {

struct AddressReach {
  bool whole = true;                 // every unit of the selection is reached
  std::vector<Selection> notReached;  // the units missed, as rectangles (at most four)
};

AddressReach addressReach(int cmdForm, const Selection& selection);

}  // namespace wall
