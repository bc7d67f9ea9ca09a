#pragma once
// The matrix outputs already switched in one call (a switch of the
// selection, one kind's part of a plan recall): each output gets its
// packet once however many units it feeds. Outputs are 1..1000 in the
// dialogs; a hand-edited file may hold anything, which the overflow list
// keeps.

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <vector>

namespace wall {

class SwitchedOutputs {
 public:
  // True when `out` is new (and records it).
  bool insert(int out) {
    if (out >= 0 && out < static_cast<int>(kBits)) {
      if (bits_.test(static_cast<std::size_t>(out))) return false;
      bits_.set(static_cast<std::size_t>(out));
      return true;
    }
    if (std::find(overflow_.begin(), overflow_.end(), out) != overflow_.end()) return false;
    overflow_.push_back(out);
    return true;
  }

 private:
  static constexpr std::size_t kBits = 4096;
  std::bitset<kBits> bits_;
  std::vector<int> overflow_;
};

}  // namespace wall
