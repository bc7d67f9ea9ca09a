/*
 * Backs the system-settings dialog on top of the session. open and activate load the boxes through
 * setChecked, so a box whose stored value differs from the state held here runs its rule just as a
 * click would. Each rule saves its switch on the session at once. The two delays and the two list
 * indices are only held here until ok() commits them together. applyBoard sets the read-back box's
 * state directly, so no rule runs for it.
 */
#include "core/app/system_settings_model.h"

#include "core/app/board_view.h"
#include "core/app/session.h"

namespace wall {

SystemSettingsModel::SystemSettingsModel(Session& session, AutostartHook autostart)
    : session_(session), autostart_(std::move(autostart)) {}

void SystemSettingsModel::open() {
  const SessionValues& v = session_.values();
  setChecked(kAutoStart, v.autoPowerOn != 0);
  setChecked(kReadBack, session_.values().readEn);
  setChecked(kRoaming, session_.values().manYou);
  pendingCmdDelay_ = session_.values().cmdDelayTime10Ms;
  pendingPowerDelay_ = session_.values().powerDelayTime10Ms;
  text_[kCmdDelay] = std::to_string(pendingCmdDelay_);
  text_[kPowerDelay] = std::to_string(pendingPowerDelay_);
  text_[kMatrixToScreen] = std::to_string(session_.values().matrixToScreenTime);
  switchOrderIndex_ = session_.values().switchOrder;
  cmdFormIndex_ = session_.values().cmdForm;
}

void SystemSettingsModel::activate() {
  const SessionValues& v = session_.values();
  setChecked(kAutoAdjust, v.autoAutoAdjEn);
  setChecked(kBegan, session_.values().began);
  setChecked(kLogin, session_.values().login != 0);
}

void SystemSettingsModel::setChecked(int box, bool on) {
  // Only boxes 1..6 are accepted; index 0 of the seven-element arrays is never used, and any other
  // box number is ignored.
  if (box < kAutoStart || box > kBegan) return;
  auto& state = checked_[static_cast<std::size_t>(box)];
  // An unchanged state runs no rule, so loading the same value twice saves nothing.
  if (state == on) return;
  state = on;
  runRule(box);
}

void SystemSettingsModel::runRule(int box) {
  const bool on = checked(box);
  switch (box) {
    case kAutoStart:
      if (autostart_) autostart_(on);
      session_.setSwitch(Session::Switch::autoPowerOn, on);
      break;
    case kLogin: session_.setSwitch(Session::Switch::login, on); break;
    case kReadBack:
      session_.setSwitch(Session::Switch::readBack, on);
      // The read-back and roaming rules also call setBoard after saving the switch; the other
      // boxes only save theirs.
      session_.setBoard();
      break;
    case kRoaming:
      session_.setSwitch(Session::Switch::manualRoaming, on);
      session_.setBoard();
      break;
    case kAutoAdjust: session_.setSwitch(Session::Switch::autoAdjust, on); break;
    case kBegan: session_.setSwitch(Session::Switch::began, on); break;
    default: break;
  }
}

void SystemSettingsModel::applyBoard(const BoardView& view) {
  // Writes checked_ and enabled_ directly instead of through setChecked, so the read-back rule
  // does not run again.
  if (auto box = view.find(kReadBackBox)) {
    if (box->enabled) enabled_[kReadBack] = *box->enabled;
    if (box->checked) checked_[kReadBack] = *box->checked;
  }
  if (view.cmdFormListIndex) cmdFormIndex_ = *view.cmdFormListIndex;
}

NumericFieldResult SystemSettingsModel::fieldChanged(int field, std::string_view text) {
  NumericFieldResult r = numericFieldChanged(text);
  // A field number outside 1..3 still gets the parsed result back but changes nothing here.
  if (field < kCmdDelay || field > kMatrixToScreen) return r;
  if (r.value) {
    switch (field) {
      case kCmdDelay: pendingCmdDelay_ = *r.value; break;
      case kPowerDelay: pendingPowerDelay_ = *r.value; break;
      // The matrix-to-screen time goes to the session as soon as a value parses, unlike the two
      // delays, which wait for ok().
      default: session_.setMatrixToScreenTime(*r.value); break;
    }
  }
  // The shown text is stored whether or not a value was parsed.
  text_[static_cast<std::size_t>(field)] = r.text;
  return r;
}

void SystemSettingsModel::ok() {
  // Both delays and both list indices go to the session in this one call; cancel never makes it.
  session_.commitSystemSettings(pendingCmdDelay_, pendingPowerDelay_, cmdFormIndex_, switchOrderIndex_);
}

}  // namespace wall
