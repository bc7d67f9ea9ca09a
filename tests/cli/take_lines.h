#pragma once
// What the take tests of wallctl and of the line protocol share: a 1 × 2
// wall on a given port, plan 2 saved, and the operations of the take, in
// the words wallctl's verbs and the line protocol take.

#include <string>
#include <vector>

namespace wall::test {

inline std::string takeSettingsFor(const std::string& device) {
  return "[SETTING]\nRow=1\nCol=2\nCmdForm=0\n[System]\nBoardSel=6\n[Matrix]\nMatrix_Use=0\n"
         "[Wall]\nWall_Mode1_En=1\n[YbCommDevice1 Com Set]\nPortNo=1\nDevice=" +
         device + "\n";
}

inline const std::vector<std::string> kTakeLines = {
    "switch 1,1 VGA",
    "switch 1,2 HDMI",
    "write 1,1 CmdVidoBrightness 50",
    "power off 1,2",
    "pip-open 1,1 2 1",
    "plan-save 1",
    "plan-recall 2",
};

}  // namespace wall::test
