/*
 * Keeps the state of the input-switch dialog and persists each choice in the settings file. open()
 * reads the stored source, input, single-screen, switch-type and Matrix_Use values, building the
 * per-kind input lists only on the first open. The pick and set methods write their value back at
 * once. confirm() copies the caller's context and this state into an InputSwitchRequest for
 * buildInputSwitch. storedInputChoices reads the same input keys without a model, clamping against
 * each kind's input count.
 */
#include "core/matrix/input_control_model.h"

#include <algorithm>

#include "core/matrix/matrix_catalog.h"
#include "core/matrix/matrix_input_lists.h"
#include "core/matrix/matrix_store.h"
#include "core/matrix/source_list.h"
#include "core/settings/settings_file.h"

namespace wall {

namespace {

constexpr const char* kSourceKey = "ComboBox18";
constexpr const char* kSingleScreenKey = "NoWallMode";
constexpr const char* kSwitchTypeKey = "suiRadioGroup1";
constexpr const char* kMatrixUseKey = "Matrix_Use";
constexpr int kQuadEntry = 5;  // Kestrel's "QUAD" in its source list

}  // namespace

// The settings key of each kind's input list. A value outside the four kinds gets an empty key.
std::string inputControlListKey(MatrixKind kind) {
  switch (kind) {
    case MatrixKind::VGA:
      return "ComboBox1";
    case MatrixKind::AV:
      return "ComboBox2";
    case MatrixKind::DVI:
      return "ComboBox3";
    case MatrixKind::YPbPr:
      return "ComboBox4";
  }
  return {};
}

StoredInputChoices storedInputChoices(SettingsFile& file, const MatrixState& matrices) {
  StoredInputChoices c;
  // Defaults to 1, so Matrix_Use counts as on when the key is absent.
  c.matrixUse = file.readInt(kMatrixSection, kMatrixUseKey, 1) != 0;
  for (MatrixKind kind : kMatrixKinds) {
    const int stored = file.readInt(kInputControlSection, inputControlListKey(kind), 0);
    // The list size is clamped to 0..kMatrixEntries, and max(0, …) keeps the restored index
    // non-negative.
    const int listSize = std::clamp(matrices.of(kind).inputMax, 0, kMatrixEntries);
    c.inputIndex[static_cast<std::size_t>(kindIndex(kind))] = std::max(0, restoredInputIndex(stored, listSize));
  }
  return c;
}

void InputControlModel::fillInputLists(const MatrixState& matrices, int language) {
  for (MatrixKind kind : kMatrixKinds) {
    lists_[at(kind)] = matrixInputList(file_, kind, matrices.of(kind).inputMax, language, true);
  }
}

void InputControlModel::open(int productType, const MatrixState& matrices, int language) {
  SettingsFile::Batch batch(file_);
  productType_ = productType;
  for (MatrixKind kind : kMatrixKinds) companies_[at(kind)] = matrices.of(kind).company;
  // The lists are built only once, so a later open with a changed inputMax or language keeps the
  // first lists.
  if (!inputListsLoaded_) {
    inputListsLoaded_ = true;
    fillInputLists(matrices, language);
  }
  for (MatrixKind kind : kMatrixKinds) {
    const int stored = file_.readInt(kInputControlSection, inputControlListKey(kind), 0);
    // Restores against the list sizes, so the lists must be filled before this loop.
    inputIndex_[at(kind)] = restoredInputIndex(stored, static_cast<int>(lists_[at(kind)].size()));
  }
  const int storedSource = file_.readInt(kInputControlSection, kSourceKey, 0);
  sourceIndex_ = restoredSourceIndex(storedSource, static_cast<int>(sourceList(productType).size()));
  singleScreen_ = file_.readInt(kInputControlSection, kSingleScreenKey, 0) != 0;
  switchType_ = file_.readInt(kInputControlSection, kSwitchTypeKey, 1);
  matrixUse_ = file_.readInt(kMatrixSection, kMatrixUseKey, 1) != 0;
  // Runs last because it reads both sourceIndex_ and matrixUse_, which are read just above.
  applyKestrelRule();
}

std::vector<std::string> InputControlModel::sourceNames() const {
  std::vector<std::string> names;
  for (const SourceEntry& e : sourceList(productType_)) names.emplace_back(e.name);
  return names;
}

std::optional<int> InputControlModel::sourceCode() const { return sourceCodeAt(productType_, sourceIndex_); }

void InputControlModel::applyKestrelRule() {
  if (!kestrel() || !matrixUse_) return;
  // Source entries 1 to 4 set the sub-signal to the same index. Entry 5 sets narrow_ and leaves
  // subSignal_ unchanged.
  if (sourceIndex_ >= 1 && sourceIndex_ <= 4) subSignal_ = sourceIndex_;
  narrow_ = sourceIndex_ == kQuadEntry;
}

InputControlModel::Display InputControlModel::display() const {
  Display d;
  const auto code = sourceCode();
  if (!code) return d;
  const auto kind = kindForSource(*code);
  // The display stays default, with no kind, when there is no source code, the code maps to no
  // kind, or that kind's company is kNotUsed.
  if (!kind || companies_[at(*kind)] == kNotUsed) return d;
  d.kind = kind;
  d.enabled = matrixUse_;
  return d;
}

void InputControlModel::pickSource(int index) {
  sourceIndex_ = index;
  // Written at once, then the Kestrel rule is re-applied to the new source.
  file_.writeInt(kInputControlSection, kSourceKey, index);
  applyKestrelRule();
}

void InputControlModel::pickSubSignal(int index) {
  subSignal_ = index;
  // The list shares the source list's handler: for "AV1".."AV4" it is set
  // back to the source's own channel at once.
  pickSource(sourceIndex_);
}

void InputControlModel::pickInput(MatrixKind kind, int index) {
  inputIndex_[at(kind)] = index;
  // Each pick is stored immediately. There is no cancel that would restore the previous index.
  file_.writeInt(kInputControlSection, inputControlListKey(kind), index);
}

// Matrix_Use is the program's switch, not the dialog's: the session stores
// it and tells every user of the matrices (plan save and recall, the timer).
void InputControlModel::setMatrixUse(bool on) { matrixUse_ = on; }

void InputControlModel::setSingleScreen(bool on) {
  singleScreen_ = on;
  file_.writeInt(kInputControlSection, kSingleScreenKey, on ? 1 : 0);
}

void InputControlModel::setSwitchType(int type) {
  switchType_ = type;
  file_.writeInt(kInputControlSection, kSwitchTypeKey, type);
}

std::optional<InputSwitchPlan> InputControlModel::confirm(const Context& c) const {
  const auto code = sourceCode();
  // No plan without a source code. Otherwise the context and every stored choice are copied into
  // the request.
  if (!code) return std::nullopt;
  InputSwitchRequest r{c.matrices, c.wall, c.portFlags, c.selection, c.cmdForm, c.switchOrder, c.matrixToScreenTime};
  r.sourceCode = *code;
  r.matrixUse = matrixUse_;
  r.singleScreen = singleScreen_;
  r.switchType = switchType_;
  r.inputIndex = inputIndex_;
  r.subSignal = subSignal_;
  return buildInputSwitch(r);
}

}  // namespace wall
