/*
 * Applies a list of key writes inside one batch and reports whether every key was accepted.
 */
#include "core/settings/key_writes.h"

#include "core/settings/settings_file.h"

namespace wall {

bool writeKeys(SettingsFile& file, const KeyWrites& writes) {
  bool stored = true;
  {
    SettingsFile::Batch batch(file);
    for (const KeyWrite& w : writes) {
      if (const auto* number = std::get_if<std::int32_t>(&w.value)) {
        // Writing before the && means one failed key never skips later writes.
        stored = file.writeInt(w.section, w.key, *number) && stored;
      } else {
        stored = file.writeString(w.section, w.key, std::get<std::string>(w.value)) && stored;
      }
    }
  }
  return stored;
}

}  // namespace wall
