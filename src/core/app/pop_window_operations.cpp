/*
 * Turns the picture-in-picture commands into plans. Each planner copies the session's pop table
 * and checks the selection: it must be on the wall, and for most commands it must also form an
 * addressable block. It then appends frames and pauses to the plan's script and edits only the
 * copied table. The session stays as it was until finishPopPlan, which applies any matrix route
 * and hands the table and wall rectangle to commitPops. The second namespace block reads and
 * stores the sub-window panel's preset indexes and its roaming tick in section Unit1.
 */
#include "core/app/pop_window_operations.h"

#include "core/app/session.h"
#include "core/link/wall_frames.h"
#include "core/matrix/matrix_kind.h"
#include "core/matrix/pip_matrix_lists.h"
#include "core/matrix/source_list.h"
#include "core/settings/settings_file.h"
#include "core/windows/pop_windows.h"

namespace wall {

// A source code given by the caller wins, and without one the code comes from the stored lists.
// The input is filled only when the code maps to a matrix kind, so an unknown code leaves it empty
// and planPopOpen then sends no route.
PopSourceChoice storedPopSource(Session& session, std::optional<int> sourceCode) {
  PipMatrixLists lists(session.file());
  lists.setPipMatrixInput(session.values().boardSel, session.matrices(), session.language());
  PopSourceChoice c;
  c.sourceCode = sourceCode ? sourceCode : lists.popSourceCode();
  c.useMatrix = lists.useMatrix();
  if (c.sourceCode) {
    if (const auto kind = kindForSource(*c.sourceCode)) c.input = lists.popMatrixInput(*kind);
  }
  return c;
}

namespace {

// The selection's block, or the refusal.
PopRefusal blockOf(const Session& s, const Selection& sel, std::optional<PopBlock>& block) {
  // The wall check comes first, so a selection off the wall reports OutsideWall even if its block
  // would also be out of range. An empty result from popBlockOf becomes BeyondAddressRange.
  if (!sel.fitsWall(s.rows(), s.columns())) return PopRefusal::OutsideWall;
  block = popBlockOf(sel);
  return block ? PopRefusal::None : PopRefusal::BeyondAddressRange;
}

// Each block-based plan starts from a copy of the session's table, so a refused plan still carries
// the table unchanged. `block` holds a value only when the refusal is None.
PopPlan started(const Session& s, const Selection& units, std::optional<PopBlock>& block) {
  PopPlan plan;
  plan.table = s.pops();
  plan.refusal = blockOf(s, units, block);
  return plan;
}

}  // namespace

PopPlan planPopOpen(const Session& s, int size, int position, const PopSourceChoice& source) {
  return planPopOpen(s, s.selection(), size, position, source);
}

PopPlan planPopOpen(const Session& s, const Selection& units, int size, int position, const PopSourceChoice& source) {
  std::optional<PopBlock> block;
  PopPlan plan = started(s, units, block);
  if (!plan.ok()) return plan;
  // The presets are checked after the block, so a bad selection is reported before a bad preset.
  if (size < 0 || size >= kSizePresets || position < 0 || position >= kPositionPresets) {
    plan.refusal = PopRefusal::BadPreset;
    return plan;
  }
  const int cmdForm = s.values().cmdForm;
  // openNewPop adds its frames to the script and changes the copied table. The kOpenPauseMs pause
  // then separates them from the route and the presets.
  openNewPop(plan.table, plan.script, cmdForm, *block, s.rows(), s.columns(), size, position);
  plan.script.pause(kOpenPauseMs);

  // openPopWin: the matrix route of the sub-source, video only for this
  // route (the operator's switch type is left as chosen).
  if (source.useMatrix && source.sourceCode && source.input) {
    // The route is added only with "use matrix", a source code, an input and a known matrix kind.
    // It covers the given units with switch type 1 and addresses that kind's matrix id.
    if (const auto kind = kindForSource(*source.sourceCode)) {
      const MatrixContext ctx{s.matrices(), s.wallShape(), s.portFlags(), units, 1, 0};
      MatrixSwitchResult route = matrixControl(ctx, *source.sourceCode, *source.input, s.matrices().of(*kind).id);
      plan.script.append(route.script);
      plan.log.insert(plan.log.end(), route.log.begin(), route.log.end());
      plan.matrix = std::move(route);
    }
  }
  const WallFrames frames(cmdForm, units);
  // One value carries both presets, position in the high nibble and size in the low one. For
  // example, position 2 and size 3 send 2*16+3 = 35.
  plan.script.send(kWallDevice, frames.buttonWrite(kPresetCmd, static_cast<std::uint32_t>(position * 16 + size)));
  plan.script.pause(kPresetPauseMs);
  // Without a source code the sub-source frame is left out and the log says so, but the presets
  // still go out.
  if (source.sourceCode) {
    plan.script.send(kWallDevice, frames.buttonWrite(kSubSourceCmd, wallInputCode(*source.sourceCode)));
  } else {
    plan.log.push_back("no sub-source chosen: the sub-source command is not sent");
  }
  // The editor and wall rectangles follow from the two presets alone. The block's record is then
  // written into the copied table.
  const PopRect rect = presetRect(size, position);
  plan.table.setEditorRect(rect);
  plan.wallRect = rect;
  plan.script.pause(kPresetPauseMs);
  plan.table.writePopConfig(block->start, block->end);
  return plan;
}

PopPlan planPopClose(const Session& s) { return planPopClose(s, s.selection()); }

PopPlan planPopClose(const Session& s, const Selection& units) {
  std::optional<PopBlock> block;
  PopPlan plan = started(s, units, block);
  if (!plan.ok()) return plan;
  const int cmdForm = s.values().cmdForm;
  std::vector<PopBlock> windows;
  // A block that is itself an open window is closed alone. Otherwise every window owning a
  // selected unit is closed at its own block, and if there is none, the selection's block is
  // closed anyway.
  if (plan.table.isOldPop(block->start, block->end)) {
    windows.push_back(*block);
  } else {
    windows = windowsOwning(plan.table, *block);
  }
  if (windows.empty()) windows.push_back(*block);
  bool first = true;
  for (const PopBlock& w : windows) {
    // Pauses go only between windows, so closing three windows adds two kDisplacedClosePauseMs
    // pauses.
    if (!first) plan.script.pause(kDisplacedClosePauseMs);
    first = false;
    // Each window gets the close button frame addressed to its own block, followed by
    // sendCloseCmd's frames and table changes.
    plan.script.send(kWallDevice, WallFrames(cmdForm, selectionOf(w)).buttonIncDec(kCloseCmd, 0));
    sendCloseCmd(plan.table, plan.script, cmdForm, w);
  }
  return plan;
}

// A swap needs no block: only the wall check is made, and the table copy stays as it was.
PopPlan planPopSwap(const Session& s) {
  std::optional<PopBlock> block;
  PopPlan plan;
  plan.table = s.pops();
  if (!s.selection().fitsWall(s.rows(), s.columns())) {
    plan.refusal = PopRefusal::OutsideWall;
    return plan;
  }
  plan.script.send(kWallDevice, WallFrames(s.values().cmdForm, s.selection()).buttonIncDec(kSwapCmd, 1));
  return plan;
}

// planRoam always passes a part, so it always sends the roaming frame once the checks pass.
PopPlan planRoam(const Session& s, RoamPart part, const PopRect& rect) { return planRoamRelease(s, part, rect); }

PopPlan planRoamRelease(const Session& s, std::optional<RoamPart> part, const PopRect& rect) {
  std::optional<PopBlock> block;
  PopPlan plan = started(s, s.selection(), block);
  if (!plan.ok()) return plan;
  // The block must be a window the table knows, and the rectangle must be on the canvas. Both
  // checks run before the table is touched.
  if (!plan.table.isOldPop(block->start, block->end)) {
    plan.refusal = PopRefusal::NoWindow;
    return plan;
  }
  if (!fitsCanvas(rect)) {
    plan.refusal = PopRefusal::OffCanvas;
    return plan;
  }
  plan.table.setEditorRect(rect);
  plan.table.writePopConfig(block->start, block->end);
  // A release without a part stores the rectangle and sends nothing.
  if (!part) return plan;
  plan.script.pause(kRoamReleasePauseMs);
  // Only the Bytes9 layout gives the roaming frame its four-byte form.
  const bool fourBytes = layoutFor(s.values().cmdForm) == FrameLayout::Bytes9;
  plan.script.send(kWallDevice, roamFrame(*block, fourBytes, *part, rect));
  return plan;
}

PopPlan planRoamSource(const Session& s, int sourceCode, bool useMatrix, std::optional<int> input, int switchType) {
  std::optional<PopBlock> block;
  PopPlan plan = started(s, s.selection(), block);
  if (!plan.ok()) return plan;
  // The block must be an enabled table entry. Its stored rectangle, not a new one, goes into the
  // move and resize frames.
  const int index = plan.table.getPopIndex(block->start, block->end);
  if (index < 0 || !plan.table.at(index).enable) {
    plan.refusal = PopRefusal::NoWindow;
    return plan;
  }
  const PopRect rect = plan.table.at(index).rect;
  // If popCmd gives no frame, the sub-source frame is skipped, but the pauses and roaming frames
  // still go out.
  if (auto frame = popCmd(s.values().cmdForm, *block, kSubSourceCmd, wallInputCode(sourceCode))) {
    plan.script.send(kWallDevice, *frame);
  }
  // The two pauses add up to 1020 ms before the move frame, and a further 300 ms comes before the
  // resize.
  plan.script.pause(kRoamSourcePauseMs);
  plan.script.pause(kRoamSourceSecondPauseMs);
  // The roaming frames of this confirm always carry the two address bytes.
  plan.script.send(kWallDevice, roamFrame(*block, false, RoamPart::Move, rect));
  plan.script.pause(kRoamSourceResizePauseMs);
  plan.script.send(kWallDevice, roamFrame(*block, false, RoamPart::Resize, rect));
  if (useMatrix && input) {
    if (const auto kind = kindForSource(sourceCode)) {
      // This route addresses the window's block rather than the whole selection, and it uses the
      // dialog's switch type.
      const MatrixContext ctx{s.matrices(), s.wallShape(), s.portFlags(), selectionOf(*block), switchType, 0};
      MatrixSwitchResult route = matrixControl(ctx, sourceCode, *input, s.matrices().of(*kind).id);
      plan.script.append(route.script);
      plan.log.insert(plan.log.end(), route.log.begin(), route.log.end());
      plan.matrix = std::move(route);
    }
  }
  return plan;
}

PopPlan planRoamReset(const Session& s) {
  PopPlan plan;
  plan.table = s.pops();
  if (!s.selection().fitsWall(s.rows(), s.columns())) {
    plan.refusal = PopRefusal::OutsideWall;
    return plan;
  }
  plan.script.send(kWallDevice, WallFrames(s.values().cmdForm, s.selection()).buttonIncDec(kRoamResetCmd, 1));
  // The reset puts the editor and wall rectangles back to a kMinRoamSide square at the origin.
  const PopRect reset{0, 0, kMinRoamSide, kMinRoamSide};
  plan.table.setEditorRect(reset);
  plan.wallRect = reset;
  return plan;
}

void finishPopPlan(Session& session, const PopPlan& plan) {
  // A refused plan changes nothing. The route's inputs are applied to the session's matrices
  // before commitPops, and only then does the notice include the matrices change.
  if (!plan.ok()) return;
  if (plan.matrix) plan.matrix->applyTo(session.matrices());
  session.commitPops(plan.table, plan.wallRect, plan.matrix ? Changes(Change::matrices) : Changes());
}

}  // namespace wall

namespace wall {

namespace {
constexpr const char* kPanelSection = "Unit1";
}  // namespace

PopPanelChoices storedPopPanelChoices(SettingsFile& file) {
  SettingsFile::Batch batch(file);
  // Both preset indexes are read from Unit1, each with 0 as its default.
  return PopPanelChoices{file.readInt(kPanelSection, "suiComboBox3", 0), file.readInt(kPanelSection, "suiComboBox2", 0)};
}

void storePopSizePreset(Session& session, int size) {
  // A negative index is not stored, so the previous pick stays.
  if (size >= 0) session.file().writeInt(kPanelSection, "suiComboBox3", size);
}

void storePopPositionPreset(Session& session, int position) {
  if (position >= 0) session.file().writeInt(kPanelSection, "suiComboBox2", position);
}

// Each call stores the roaming box as ticked, whatever it held before.
void storeRoamingInUse(Session& session) { session.file().writeBool(kPanelSection, "suiCheckBox2", true); }

}  // namespace wall
