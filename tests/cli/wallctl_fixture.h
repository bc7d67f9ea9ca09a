#pragma once
// The wallctl tests' fixture: a folder of their own, and wallctl run on the
// Setting.ini in it (--settings first, then the test's words).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_wallctl.h"

namespace wall::test {

class WallctlOnFolder : public ::testing::Test {
 protected:
  RunResult run(std::vector<std::string> args, const std::string& input = {}) {
    args.insert(args.begin(), {"--settings", dir.file("Setting.ini")});
    return runWallctl(args, input);
  }

  TempDir dir;
};

}  // namespace wall::test
