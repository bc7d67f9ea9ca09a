#include "core/app/input_switch_operation.h"

#include "core/app/session.h"

namespace wall {

InputControlModel::Context inputSwitchContext(const Session& s) {
  const SessionValues& v = s.values();
  return InputControlModel::Context{s.matrices(), s.wallShape(),   s.portFlags(),        s.selection(),
                                    v.cmdForm,    v.switchOrder, v.matrixToScreenTime};
}

InputSwitchRequest storedSwitchRequest(Session& session, const Selection& units, int cmdForm, int sourceCode) {
  const InputControlModel::Context c = inputSwitchContext(session);
  InputSwitchRequest r{c.matrices, c.wall, c.portFlags, units, cmdForm, c.switchOrder, c.matrixToScreenTime};
  r.sourceCode = sourceCode;
  r.switchType = session.switchType();
  const StoredInputChoices stored = storedInputChoices(session.file(), session.matrices());
  r.matrixUse = stored.matrixUse;
  r.inputIndex = stored.inputIndex;
  return r;
}

bool wallCommandSent(const InputSwitchPlan& plan, const SwitchDelivery& d) {
  if (plan.wallStep < 0 || d.stepsDone <= plan.wallStep) return false;
  // A dropped send cannot be placed in the script; the wall command may be
  // among them, and the grid must not claim what the wall may not show.
  return d.dropped == 0;
}

bool finishInputSwitch(Session& session, const InputSwitchPlan& plan, const SwitchDelivery& d) {
  if (!wallCommandSent(plan, d)) return false;
  if (plan.matrix) plan.matrix->applyTo(session.matrices());
  session.setUnitSources(plan.units, plan.sourceCode);
  return true;
}

}  // namespace wall
