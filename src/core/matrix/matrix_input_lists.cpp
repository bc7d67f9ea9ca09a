/*
 * Builds the names the operator picks matrix inputs from. Each name is read from the Matrix
 * section, with the numbered prefix as its default. The file also maps stored list choices back to
 * indices the lists hold.
 */
#include "core/matrix/matrix_input_lists.h"

#include <algorithm>

#include "core/matrix/matrix_store.h"
#include "core/settings/settings_file.h"

namespace wall {

std::vector<std::string> matrixInputList(SettingsFile& file, MatrixKind kind, int inputMax, int language,
                                         bool dialogBlanks) {
  // Example: an inputMax of 1200 gives 1000 names, and a negative one gives none.
  const int n = std::clamp(inputMax, 0, kMatrixEntries);
  const std::string prefix = language == 0 ? (dialogBlanks ? "矩阵输入   " : "矩阵输入") : "MatrixInput";
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(n));
  SettingsFile::Batch batch(file);
  for (int i = 0; i < n; ++i) {
    names.push_back(file.readString(kMatrixSection, inputNameKey(kind, i), prefix + std::to_string(i + 1)));
  }
  return names;
}

std::string matrixInputName(SettingsFile& file, MatrixKind kind, int input, int language) {
  if (input < 1 || input > kMatrixEntries) return {};
  const std::string prefix = language == 0 ? "矩阵输入" : "MatrixInput";
  return file.readString(kMatrixSection, inputNameKey(kind, input - 1), prefix + std::to_string(input));
}

int restoredInputIndex(int stored, int listSize) {
  if (listSize <= 0) return -1;
  // Example: a stored 7 in a 5-entry list gives entry 0; a stored 3 gives 3.
  return stored >= 0 && stored < listSize ? stored : 0;
}

// Unlike an input list, an out-of-range source choice gives no selection rather than entry 0.
int restoredSourceIndex(int stored, int listSize) { return stored >= 0 && stored < listSize ? stored : -1; }

}  // namespace wall
