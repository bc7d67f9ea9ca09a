// wallctl script switch / send switch: what "确 定" of the input-control
// dialog sends for the selection - the wall command that shows the source
// and, with Matrix_Use on, the matrix switch - in the order and with the
// pause of the settings. `send switch` then stores the units' sources.
#include <algorithm>
#include <iostream>

#include "core/app/wall_side.h"
#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "core/app/input_switch_operation.h"
#include "core/app/session.h"
#include "core/matrix/input_control_model.h"
#include "core/matrix/input_switch.h"
#include "core/matrix/kestrel_av_channel.h"
#include "core/matrix/matrix_input_lists.h"
#include "core/matrix/matrix_store.h"
#include "core/matrix/source_list.h"
#include "core/settings/settings_file.h"

namespace wall::cli {
namespace {

constexpr const char* kUsage = "switch SOURCE-INDEX [--input N] [--single] [--switch-type T] [--channel K]";

// The plan of "确 定" for the words, from the session the program would
// build over the same file: the wiring, brands, port flags, delays and the
// stored choices of the input-control dialog, with the dialog's own rules
// (a stored input beyond the matrix's inputs is entry 0).
InputSwitchPlan buildSwitch(CliContext& ctx, const std::vector<std::string>& words) {
  OpArgs a(words, {"--input", "--switch-type", "--channel"}, {"--single"});
  a.expect(1, kUsage);
  Session& session = ctx.session();
  const int product = session.values().boardSel;
  const auto sources = sourceList(product);
  if (sources.empty()) throw UsageError("product type " + std::to_string(product) + " has no source list");
  const int index = static_cast<int>(a.number(0, 0, static_cast<int>(sources.size()) - 1, "SOURCE-INDEX"));
  const int sourceCode = sources[static_cast<std::size_t>(index)].sourceCode;

  const MatrixState& matrices = session.matrices();
  InputSwitchRequest r = storedSwitchRequest(session, ctx.selection(), ctx.cmdForm(), sourceCode);
  r.singleScreen = a.flag("--single");
  r.switchType = static_cast<int>(a.optionNumber("--switch-type", 0, 2).value_or(session.switchType()));
  // --input for the source's kind, over the dialog's stored choice.
  if (const auto kind = kindForSource(sourceCode)) {
    const int inputs = std::clamp(matrices.of(*kind).inputMax, 1, kMatrixEntries);
    if (const auto n = a.optionNumber("--input", 1, inputs)) {
      r.inputIndex[static_cast<std::size_t>(kindIndex(*kind))] = static_cast<int>(*n) - 1;
    }
  } else if (a.option("--input")) {
    throw UsageError("--input: source " + std::string(sources[static_cast<std::size_t>(index)].name) +
                     " is not fed by a matrix");
  }
  if (const auto k = a.optionNumber("--channel", 0, kKestrelAvChannels - 1)) r.avChannel = static_cast<int>(*k);
  return buildInputSwitch(r);
}

Script switchScript(CliContext& ctx, const std::vector<std::string>& words) {
  const InputSwitchPlan plan = buildSwitch(ctx, words);
  for (const std::string& line : plan.log) std::cerr << "wallctl: " << line << "\n";
  return plan.script;
}

// After the send: the units show the source, as the dialog makes it current
// once its wall command has gone out (send only comes here when nothing was
// dropped).
void storeSources(CliContext& ctx, const std::vector<std::string>& words) {
  const InputSwitchPlan plan = buildSwitch(ctx, words);
  const int steps = static_cast<int>(plan.script.size());
  finishInputSwitch(ctx.session(), plan, SwitchDelivery{steps, 0, false});
}

const ScriptOpRegistrar switchOp({"switch", kUsage,
                                  "Input control: the selection's source and its matrix input", switchScript});
const AfterSendRegistrar storeOp("switch", storeSources);

}  // namespace
}  // namespace wall::cli
