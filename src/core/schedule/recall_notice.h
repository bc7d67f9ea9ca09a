#pragma once
// The processor's recall notice: FA F5 "Recall" p "." — ten bytes, p the
// 0-based plan index. Received bytes arrive in packages that a notice may
// straddle, so the scanner keeps the last nine bytes of each package and
// looks at them together with the next.

#include <cstdint>
#include <vector>

#include "core/link/bytes.h"

namespace wall {

inline constexpr std::size_t kRecallNoticeLength = 10;

class RecallNoticeScanner {
 public:
  // The plan indexes of the notices that end in this package, in order.
  std::vector<int> feed(const Bytes& package);
  void reset() { tail_.clear(); }

 private:
  Bytes tail_;
};

}  // namespace wall
