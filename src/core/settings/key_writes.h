#pragma once
// Settings writes as values: an operation returns the keys it changes, and
// its caller writes them together, as one atomic replace of the file.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace wall {

class SettingsFile;

struct KeyWrite {
  std::string section;
  std::string key;
  std::variant<std::int32_t, std::string> value;
  bool operator==(const KeyWrite&) const = default;
};

using KeyWrites = std::vector<KeyWrite>;

// Writes every key in order inside one batch. False when a key could not
// be stored; whether the save worked: SettingsFile::hasUnsavedChanges().
bool writeKeys(SettingsFile& file, const KeyWrites& writes);

}  // namespace wall
