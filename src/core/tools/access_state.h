#pragma once
// What the operator's logins have opened for this run: the access level of
// the advanced-features login (0 until one succeeds) and the grants of the
// level that add entries to the window. A run's access only grows: a later
// login with a lower level keeps what an earlier one opened.

#include <algorithm>

namespace wall {

class AccessState {
 public:
  int level() const { return level_; }
  int grants() const { return grants_; }

  // True when the level rose or a grant was added.
  bool grant(int level, int grants) {
    const int before = level_;
    const int grantsBefore = grants_;
    level_ = std::max(level_, level);
    grants_ |= grants;
    return level_ != before || grants_ != grantsBefore;
  }

 private:
  int level_ = 0;
  int grants_ = 0;
};

}  // namespace wall
