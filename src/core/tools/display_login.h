#pragma once
// Login and logout of the Panasonic displays of the wall, in the displays'
// serial text format (STX "CMD:" ... ETX), on the AV matrix's port. The
// login is one frame for the whole wall with the displays' five-digit code
// (a setting); the logout is one frame per selected display, 60 ms apart.
// A display is addressed by a two-digit ID, so only IDs 1 to 32 can be
// named: larger ones are skipped and reported, never sent another unit's ID.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/script.h"
#include "core/link/selection.h"

namespace wall {

class SettingsFile;

inline constexpr std::string_view kDisplayLoginSection = "System";
inline constexpr std::string_view kDisplayLoginKey = "DisplayLoginCode";
inline constexpr std::string_view kDefaultDisplayLoginCode = "00000";
inline constexpr int kHighestDisplayId = 32;
inline constexpr int kDisplayLogoutPauseMs = 60;

// Exactly five ASCII digits.
bool validDisplayLoginCode(std::string_view code);
// The stored code as it stands (default when the key is missing); the
// caller refuses it unless validDisplayLoginCode.
std::string displayLoginCode(SettingsFile& file);

// STX C M D : W code - code ETX (18 bytes); nothing for an invalid code.
std::optional<Bytes> displayLoginFrame(std::string_view code);
// STX C M D : H d d L G ETX for IDs 1..32; nothing above.
std::optional<Bytes> displayLogoutFrame(int id);

// Unit ID of a display: row × columns + column + 1.
int displayId(int row, int column, int columns);

struct DisplayLogout {
  Script script;
  std::vector<int> skipped;  // IDs above 32, in the order met
};
// Row by row over the wall, the units inside the selection.
DisplayLogout displayLogout(int rows, int columns, const Selection& selection, int device);

}  // namespace wall
