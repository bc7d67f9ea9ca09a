/*
 * Builds the script that confirming the input-control dialog sends. It lists the selected wall
 * units and makes the wall's source command. With "使用矩阵" on, it also adds the brand's preamble
 * when one is needed and the matrix switch that matrixControl builds. switchOrder decides whether
 * the wall step goes before or after the matrix step, with the pause between them. The plan
 * records the script index of the wall step.
 */
#include "core/matrix/input_switch.h"

#include <algorithm>

#include "core/link/wall_frames.h"
#include "core/matrix/brand_tables.h"
#include "core/matrix/kestrel_av_channel.h"
#include "core/matrix/source_list.h"

namespace wall {

namespace {

// The walk over the selection that the unit labels and Source keys follow.
std::vector<int> selectedUnits(const Selection& sel, const WallShape& wall) {
  std::vector<int> units;
  // A selection that does not fit the wall gives no units, so the plan then names no unit to
  // update.
  if (!sel.fitsWall(wall.rows, wall.columns)) return units;
  for (int r = sel.top; r <= sel.bottom; ++r) {
    for (int c = sel.left; c <= sel.right; ++c) units.push_back(r * wall.columns + c);
  }
  return units;
}

// The Kestrel AV channel of the choice; 0 off Kestrel, where it is unused,
// and -1 ("send nothing") for "QUAD" with "NULL".
int avChannelFor(const InputSwitchRequest& r) {
  if (!r.wall.kestrel) return 0;
  if (r.avChannel) return *r.avChannel;
  // kestrelAvChannel gives nothing for "QUAD" with "NULL"; the -1 makes matrixControlWith log the
  // skip and send nothing.
  return kestrelAvChannel(r.sourceCode, r.subSignal).value_or(-1);
}

}  // namespace

Bytes matrixPreamble() { return {0xF2, 0x00, 0x00, 0x22, 0x00, 0x01, 0x00, 0x23}; }

bool needsPreamble(int sourceCode, const MatrixState& matrices, const PortFlags& flags) {
  const auto kind = kindForSource(sourceCode);
  // A source with no matrix kind, or a brand whose traits lack the preamble, needs none; otherwise
  // the kind's own port flag decides.
  if (!kind || !brandTraits(*kind, matrices.of(*kind).company).preamble) return false;
  switch (*kind) {
    case MatrixKind::AV: return !flags.avUseComOnly;
    case MatrixKind::VGA: return !flags.vgaUseComOnly;
    case MatrixKind::DVI: return !flags.dviUseComOnly;
    case MatrixKind::YPbPr: return !flags.yuvUseComOnly;
  }
  return false;
}

InputSwitchPlan buildInputSwitch(const InputSwitchRequest& r) {
  InputSwitchPlan plan;
  plan.sourceCode = r.sourceCode;
  plan.units = selectedUnits(r.selection, r.wall);
  const WallFrames frames(r.cmdForm, r.selection);
  const Bytes wallCommand =
      frames.buttonIncDec(r.singleScreen ? kSingleScreenSourceCommand : kSourceCommand, wallInputCode(r.sourceCode));

  if (r.switchOrder == 1) {
    // wallStep is read before the send, so it is the index the send occupies.
    plan.wallStep = static_cast<int>(plan.script.size());
    plan.script.send(kWallDevice, wallCommand);
    // A negative pause is held to 0.
    plan.script.pause(std::max(r.matrixToScreenTime, 0));
  }
  if (r.matrixUse) {
    if (needsPreamble(r.sourceCode, r.matrices, r.portFlags)) {
      plan.script.send(r.portFlags.matrixUseComOnly ? 2 : kWallDevice, matrixPreamble());
    }
    if (const auto kind = kindForSource(r.sourceCode)) {
      // List indices count from 0 and matrix inputs from 1: list entry 0 is input 1.
      const int in = r.inputIndex[static_cast<std::size_t>(kindIndex(*kind))] + 1;
      const MatrixContext context{r.matrices, r.wall, r.portFlags, r.selection, r.switchType, avChannelFor(r)};
      MatrixSwitchResult result = matrixControl(context, r.sourceCode, in, r.matrices.of(*kind).id);
      plan.script.append(result.script);
      plan.log.insert(plan.log.end(), result.log.begin(), result.log.end());
      plan.matrix = std::move(result);
    }
  }
  if (r.switchOrder != 1) {
    plan.script.pause(std::max(r.matrixToScreenTime, 0));
    plan.wallStep = static_cast<int>(plan.script.size());
    plan.script.send(kWallDevice, wallCommand);
  }
  return plan;
}

}  // namespace wall
