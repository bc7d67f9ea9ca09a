/*
 * Turns a saved plan into a recall: readPlanContent pulls each unit's source and each kind's held
 * inputs from the settings, and buildMatrixRecall merges them into the current inputs, lists the
 * keys to write and, with matrices in use, adds each kind's brand commands to one script. Routing
 * brands go through routeKind, one switch per wired output; preset brands get a single
 * presetScript. listRecallScript then places that matrix script before or after the wall frame,
 * with a pause between.
 */
#include "core/plans/plan_recall.h"

#include "core/matrix/brand_tables.h"
#include "core/matrix/matrix_control.h"
#include "core/matrix/switched_outputs.h"
#include "core/plans/preset_commands.h"
#include "core/settings/settings_file.h"

namespace wall {

namespace {

constexpr MatrixKind kRecallOrder[] = {MatrixKind::VGA, MatrixKind::AV, MatrixKind::DVI, MatrixKind::YPbPr};
constexpr int kRecallKindWaitMs = 1000;
constexpr int kNoSourceCode = 12;

// The wall source an entry's output feeds, for the brands that tell them
// apart: the unit's source in the plan when it is of the kind, else the
// kind's first source.
int sourceFor(MatrixKind kind, const PlanContent& content, int unit) {
  // A unit outside the plan's source list, or one whose source is of another kind, falls through
  // to the kind's fixed default.
  if (unit >= 0 && unit < static_cast<int>(content.sources.size())) {
    const int s = content.sources[static_cast<std::size_t>(unit)];
    if (kindForSource(s) == kind) return s;
  }
  switch (kind) {
    case MatrixKind::AV: return 2;
    case MatrixKind::VGA: return 0;
    case MatrixKind::DVI: return 10;
    case MatrixKind::YPbPr: return 8;
  }
  return 0;
}

// Walks the kind's held entries in table order; map gives each entry's wired output, and an output
// at or below 0 is skipped. sent keeps each output to one command, so the first held entry wins:
// with entries 0 and 1 both wired to output 3, only entry 0's input is sent.
void routeKind(const MatrixRecallRequest& r, MatrixKind kind, const BrandRow& row, MatrixRecall& out) {
  const MatrixSettings& settings = r.matrices.of(kind);
  const MatrixTable& map = r.matrices.map(kind);
  const auto& held = r.content.inputs[static_cast<std::size_t>(kindIndex(kind))];
  const int perUnit = entriesPerUnit(kind, r.wall.kestrel);
  const int device = matrixDevice(kind, r.portFlags);
  SwitchedOutputs sent;
  for (int e = 0; e < static_cast<int>(held.size()) && e < kMatrixEntries; ++e) {
    const std::int32_t in = held[static_cast<std::size_t>(e)];
    if (in == kNotInPlan) continue;
    const int o = map[static_cast<std::size_t>(e)];
    if (o <= 0 || !sent.insert(o)) continue;
    // e / perUnit is the unit an entry belongs to, e.g. entry 5 with two entries per unit belongs
    // to unit 2.
    routeOutput(out.script, out.log,
                OutputRoute{kind, &row, &settings, sourceFor(kind, r.content, e / perUnit), in, o, r.switchType,
                            r.wall.units(), device});
  }
}

}  // namespace

PlanContent readPlanContent(SettingsFile& file, int planIndex, const WallShape& wall) {
  PlanContent c;
  // The batch lives until the function returns, so every readInt below goes through it.
  SettingsFile::Batch batch(file);
  const int units = wall.units();
  c.sources.resize(static_cast<std::size_t>(units));
  for (int l = 0; l < units; ++l) {
    c.sources[static_cast<std::size_t>(l)] = file.readInt(kPlanSourceSection, planSourceKey(planIndex, l), kNoSourceCode);
  }
  for (MatrixKind kind : kMatrixKinds) {
    auto& inputs = c.inputs[static_cast<std::size_t>(kindIndex(kind))];
    // Entries past kMatrixEntries are never read; a missing key leaves kNotInPlan, so entries
    // saved from a smaller wall stay out of the recall.
    const int entries = std::min(planEntries(kind, wall), kMatrixEntries);
    inputs.assign(static_cast<std::size_t>(entries), kNotInPlan);
    for (int e = 0; e < entries; ++e) {
      inputs[static_cast<std::size_t>(e)] = file.readInt("Matrix", planInputKey(planIndex, kind, e), kNotInPlan);
    }
  }
  return c;
}

MatrixRecall buildMatrixRecall(const MatrixRecallRequest& r) {
  MatrixRecall out;
  // Refused before any key write or command is built, so an oversized wall changes nothing.
  if (!planFitsTables(r.wall)) {
    out.refusal = PlanRefusal::WallTooLarge;
    return out;
  }
  out.writes.push_back({kPlanSection, kCurrentPlanKey, r.planIndex});

  // Starts from the current tables so entries the plan does not hold keep the inputs they had.
  out.currentInput = r.matrices.currentInput;
  for (MatrixKind kind : kMatrixKinds) {
    const auto& held = r.content.inputs[static_cast<std::size_t>(kindIndex(kind))];
    auto& table = out.currentInput[static_cast<std::size_t>(kindIndex(kind))];
    for (std::size_t e = 0; e < held.size() && e < table.size(); ++e) {
      if (held[e] != kNotInPlan) table[e] = held[e];
    }
  }

  out.sources.assign(static_cast<std::size_t>(r.wall.units()), kNoSourceCode);
  for (int l = 0; l < r.wall.units(); ++l) {
    // A plan with fewer sources than the wall has units fills the rest with kNoSourceCode.
    const int source = l < static_cast<int>(r.content.sources.size()) ? r.content.sources[static_cast<std::size_t>(l)]
                                                                       : kNoSourceCode;
    out.sources[static_cast<std::size_t>(l)] = source;
    out.writes.push_back({kPlanSourceSection, "Source" + std::to_string(l), source});
  }

  // Without matrices the state and key writes still come back, with an empty script.
  if (!r.matrixUse) return out;
  for (MatrixKind kind : kRecallOrder) {
    const MatrixSettings& settings = r.matrices.of(kind);
    // A kind with no brand set sends nothing and gets no pause.
    if (settings.company == 0) continue;
    if (const BrandRow* row = findBrandRow(kind, settings.company)) {
      if (row->preset.family == PresetFamily::Routing) {
        routeKind(r, kind, *row, out);
      } else {
        out.script.append(presetScript(row->preset, PresetAction::Recall,
                                       {kind, r.planIndex, settings.id, r.switchType, matrixDevice(kind, r.portFlags)}));
      }
    }
    // The wait follows each kind with a brand set, even one findBrandRow does not know, except
    // YPbPr, which comes last.
    if (kind != MatrixKind::YPbPr) out.script.pause(kRecallKindWaitMs);
  }
  return out;
}

Script listRecallScript(int switchOrder, int matrixToScreenTime, const Script& matrixPart, const Bytes& wallFrame) {
  // Held to a day, the longest pause a script carries.
  const int pauseMs = std::clamp(matrixToScreenTime, 0, 8'640'000) * 10;
  Script s;
  if (switchOrder == 1) {
    s.send(kWallDevice, wallFrame).pause(pauseMs).append(matrixPart);
  } else {
    s.append(matrixPart).pause(pauseMs).send(kWallDevice, wallFrame);
  }
  return s;
}

}  // namespace wall
