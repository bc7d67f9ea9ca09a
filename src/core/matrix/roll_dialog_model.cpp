/*
 * Dialog state for roll polling, kept apart from the widgets. config_ is the working copy that the
 * add, remove and enable calls edit; the public fields hold values not yet confirmed; listed_
 * counts the group list's entries and selected_ is the chosen group. load sets all of these from a
 * RollConfig. toSave and start take values from the fields, start hands the working config to the
 * poller, and tick passes the interval field on to it.
 */
#include "core/matrix/roll_dialog_model.h"

#include <algorithm>

namespace wall {

NumericFieldResult rollFieldChanged(std::string_view text, int maximum) {
  NumericFieldResult r = numericFieldChanged(text, maximum);
  // Only a parsed value of exactly 0 is raised to 1; text that yields no value passes through
  // unchanged.
  if (r.value && *r.value == 0) {
    r.value = 1;
    r.text = std::to_string(1);
    r.beep = true;
  }
  return r;
}

std::string rollGroupName(int group) {
  // Group 0 gives n 1 and "001"; group 99 gives "100". The clamp keeps n to three digits.
  const int n = std::clamp(group + 1, 0, 999);
  return {static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

void RollDialogModel::readConfig(SettingsFile& file) { load(readRollConfig(file)); }

void RollDialogModel::load(const RollConfig& config) {
  config_ = config;
  groupCountField = config_.groupCount;
  intervalField = config_.interval;
  // The list shows exactly the loaded groups, and the selection returns to the first.
  listed_ = config_.groupCount;
  selected_ = 0;
}

void RollDialogModel::writeConfig(SettingsFile& file) const { writeRollConfig(file, toSave()); }

RollConfig RollDialogModel::toSave() const {
  // The interval is whatever its field shows; the group count is the one
  // confirmed with "确定" (or taken at the last start).
  RollConfig out = config_;
  // Held to the same 1..3600 that readRollInterval enforces on the stored value.
  out.interval = std::clamp(intervalField, 1, kRollMaxInterval);
  return out;
}

void RollDialogModel::selectGroup(int g) {
  // An index outside the list is ignored and the selection stays.
  if (g >= 0 && g < listed_) selected_ = g;
}

void RollDialogModel::setGroupEnabled(int g, bool on) {
  // The bound is kRollGroups, not listed_, so a group not in the list can still be toggled.
  if (g >= 0 && g < kRollGroups) config_.groups[static_cast<std::size_t>(g)].enabled = on;
}

void RollDialogModel::confirmGroupCount() {
  config_.groupCount = std::clamp(groupCountField, 1, kRollGroups);
  // Confirming 5 and then 3 leaves listed_ at 5 but groupCount at 3: groups 3 and 4 stay editable
  // but are not written by writeRollConfig.
  listed_ = std::max(listed_, config_.groupCount);
}

std::optional<Notice> RollDialogModel::addItem() {
  if (selected_ < 0 || selected_ >= listed_) {
    return Notice{translate("RollDialog", "请先选择一个轮询组!")};
  }
  RollGroup& g = config_.groups[static_cast<std::size_t>(selected_)];
  // Checking before the push keeps every group at 100 items at most, matching the read's clamp.
  if (static_cast<int>(g.items.size()) >= kRollItemsPerGroup) {
    return Notice{translate("RollDialog", "每组最多100项!")};
  }
  g.items.push_back(RollItem{true, brandField, typeField, addressField, inputField, outputField});
  // Adding to a group turns it on even if it had been switched off.
  g.enabled = true;
  return std::nullopt;
}

bool RollDialogModel::removeItem(int row) {
  if (selected_ < 0 || selected_ >= listed_) return false;
  auto& items = config_.groups[static_cast<std::size_t>(selected_)].items;
  if (row < 0 || row >= static_cast<int>(items.size())) return false;
  // Later items shift down one index, and their saved key numbers follow the index.
  items.erase(items.begin() + row);
  return true;
}

bool RollDialogModel::start() {
  // Unlike confirmGroupCount this leaves listed_ alone; the count is stored in config_, so it is
  // also what toSave returns.
  config_.groupCount = std::clamp(groupCountField, 1, kRollGroups);
  return poller_.start(config_, config_.groupCount);
}

void RollDialogModel::stop() { poller_.stop(); }

}  // namespace wall
