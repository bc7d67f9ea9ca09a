/*
 * Reads and writes the roll-polling configuration in a settings file. The MatrixRoll section holds
 * the group count, the interval and the on/off switch; each group has its own section, with one
 * key per item field suffixed by the item number. Each read and write holds a SettingsFile::Batch
 * until it returns. Both walk groups 0..groupCount-1 and items 0..count-1 with the same key names,
 * so a written config reads back the same within the ranges the read clamps to.
 */
#include "core/matrix/roll_config.h"

#include <algorithm>
#include <string>

#include "core/settings/settings_file.h"

namespace wall {

namespace {

constexpr const char* kSection = "MatrixRoll";

// Group 0's section is "MatrixRoll0" and group 12's is "MatrixRoll12": no padding, and the number
// is the group index from 0.
std::string groupSection(int g) { return kSection + std::to_string(g); }
// For example, the word "SubRoll_In" with j 3 gives the key "SubRoll_In3".
std::string itemKey(const char* word, int j) { return std::string(word) + std::to_string(j); }

// A missing key yields the default passed here, so an absent item reads as unused with every field
// 0, not with RollItem's own defaults (used true, input and output 1).
RollItem readItem(SettingsFile& file, const std::string& section, int j) {
  RollItem item;
  item.used = file.readBool(section, itemKey("SubRoll_En", j), false);
  item.brand = file.readInt(section, itemKey("SubRoll_Name", j), 0);
  item.type = file.readInt(section, itemKey("SubRoll_Type", j), 0);
  item.address = file.readInt(section, itemKey("SubRoll_Addr", j), 0);
  item.input = file.readInt(section, itemKey("SubRoll_In", j), 0);
  item.output = file.readInt(section, itemKey("SubRoll_Out", j), 0);
  return item;
}

// Mirrors readItem key for key, and writes each value as it is, with no range check.
void writeItem(SettingsFile& file, const std::string& section, int j, const RollItem& item) {
  file.writeBool(section, itemKey("SubRoll_En", j), item.used);
  file.writeInt(section, itemKey("SubRoll_Name", j), item.brand);
  file.writeInt(section, itemKey("SubRoll_Type", j), item.type);
  file.writeInt(section, itemKey("SubRoll_Addr", j), item.address);
  file.writeInt(section, itemKey("SubRoll_In", j), item.input);
  file.writeInt(section, itemKey("SubRoll_Out", j), item.output);
}

}  // namespace

// A missing spTime gives 10; a stored 0 becomes 1 and 5000 becomes 3600.
int readRollInterval(SettingsFile& file) { return std::clamp(file.readInt(kSection, "spTime", 10), 1, kRollMaxInterval); }

RollConfig readRollConfig(SettingsFile& file) {
  SettingsFile::Batch batch(file);
  RollConfig config;
  // A missing GroupCount gives 1, 0 gives 1 and 250 gives 100, which keeps the groups index below
  // in bounds.
  config.groupCount = std::clamp(file.readInt(kSection, "GroupCount", 1), 1, kRollGroups);
  config.interval = readRollInterval(file);
  // Groups at or above groupCount are not read and keep their defaults (disabled, no items).
  for (int g = 0; g < config.groupCount; ++g) {
    const std::string section = groupSection(g);
    RollGroup& group = config.groups[static_cast<std::size_t>(g)];
    group.enabled = file.readBool(section, "Enable", false);
    // A Count of 150 reads only items 0..99; a negative Count reads none.
    const int count = std::clamp(file.readInt(section, "Count", 0), 0, kRollItemsPerGroup);
    // Items are appended in key order, so the file's item j lands at index j.
    for (int j = 0; j < count; ++j) group.items.push_back(readItem(file, section, j));
  }
  return config;
}

void writeRollConfig(SettingsFile& file, const RollConfig& config) {
  SettingsFile::Batch batch(file);
  // GroupCount is stored unclamped; only the loop bound below is clamped, to keep the array index
  // in range.
  file.writeInt(kSection, "GroupCount", config.groupCount);
  file.writeInt(kSection, "spTime", config.interval);
  const int groups = std::clamp(config.groupCount, 0, kRollGroups);
  for (int g = 0; g < groups; ++g) {
    const std::string section = groupSection(g);
    const RollGroup& group = config.groups[static_cast<std::size_t>(g)];
    file.writeBool(section, "Enable", group.enabled);
    // Count is the vector's size; a group holding more than 100 items writes them all, but a read
    // keeps only the first 100.
    file.writeInt(section, "Count", static_cast<int>(group.items.size()));
    for (std::size_t j = 0; j < group.items.size(); ++j) writeItem(file, section, static_cast<int>(j), group.items[j]);
  }
}

// A missing OnOff reads as false; writeRollConfig never writes this key.
bool readRollOnOff(SettingsFile& file) { return file.readBool(kSection, "OnOff", false); }

}  // namespace wall
