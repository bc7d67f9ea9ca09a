#include "core/plans/plan_save.h"

#include "core/link/wall_frames.h"
#include "core/matrix/brand_tables.h"
#include "core/plans/preset_commands.h"

namespace wall {

namespace {

// The kinds in the order the preset commands go out.
constexpr MatrixKind kPresetOrder[] = {MatrixKind::VGA, MatrixKind::AV, MatrixKind::DVI, MatrixKind::YPbPr};

constexpr int kSaveKindWaitMs = 500;

void addInputWrite(KeyWrites& w, const PlanSaveRequest& r, MatrixKind kind, int entry) {
  w.push_back({"Matrix", planInputKey(r.planIndex, kind, entry),
                r.matrices.inputs(kind)[static_cast<std::size_t>(entry)]});
}

}  // namespace

Bytes planModeFrame(int cmdForm, bool dahliaOrElder, std::uint8_t code, int planIndex) {
  const std::uint8_t cls = dahliaOrElder || layoutFor(cmdForm) == FrameLayout::Bytes8 ? 0xB1 : 0xB0;
  return WallFrames(cmdForm, Selection{}).wholeWall(cls, code, static_cast<std::uint8_t>(planIndex + 1));
}

PlanSave buildPlanSave(const PlanSaveRequest& r) {
  PlanSave save;
  if (!planFitsTables(r.wall)) {
    save.refusal = PlanRefusal::WallTooLarge;
    return save;
  }
  const int n = r.planIndex;
  KeyWrites& w = save.writes;
  w.push_back({kPlanSection, kCurrentPlanKey, n});
  w.push_back({kPlanSection, planSavedKey(n), std::string("1")});
  const int units = r.wall.units();
  if (r.wall.kestrel) {
    // All AV channels first, then VGA and DVI entry by entry; DVI holds
    // both channels of every unit.
    for (int e = 0; e < planEntries(MatrixKind::AV, r.wall); ++e) addInputWrite(w, r, MatrixKind::AV, e);
    const int dvi = planEntries(MatrixKind::DVI, r.wall);
    for (int e = 0; e < dvi; ++e) {
      if (e < units) addInputWrite(w, r, MatrixKind::VGA, e);
      addInputWrite(w, r, MatrixKind::DVI, e);
    }
  } else {
    for (int e = 0; e < units; ++e) {
      for (MatrixKind kind : kMatrixKinds) addInputWrite(w, r, kind, e);
    }
  }
  for (int l = 0; l < units; ++l) {
    const int source = l < static_cast<int>(r.sources.size()) ? r.sources[static_cast<std::size_t>(l)] : 12;
    w.push_back({kPlanSourceSection, planSourceKey(n, l), source});
  }

  for (MatrixKind kind : kPresetOrder) {
    const MatrixSettings& s = r.matrices.of(kind);
    if (r.matrixUse) {
      if (const BrandRow* row = findBrandRow(kind, s.company)) {
        save.script.append(presetScript(row->preset, PresetAction::Save,
                                        {kind, n, s.id, r.switchType, matrixDevice(kind, r.portFlags)}));
      }
    }
    // The pause between kinds: only with matrices in use, except after the
    // YPbPr kind, whose pause comes whenever a YPbPr brand is set.
    if (s.company != 0 && (r.matrixUse || kind == MatrixKind::YPbPr)) save.script.pause(kSaveKindWaitMs);
  }
  save.script.send(kWallDevice, planModeFrame(r.cmdForm, r.dahliaOrElder, kSaveModeCode, n));
  return save;
}

}  // namespace wall
