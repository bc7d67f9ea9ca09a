/*
 * Builds the byte frames that log the displays in and out. Login is a single frame carrying the
 * code twice. Logout is one frame per display inside the selection, gathered into a Script that
 * sends each frame to the given device and pauses after it. IDs that cannot be written in two
 * digits are collected instead of sent.
 */
#include "core/tools/display_login.h"

#include "core/settings/settings_file.h"

namespace wall {

namespace {

constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::string_view kCommand = "CMD:";
constexpr std::size_t kCodeDigits = 5;

void put(Bytes& out, std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }

}  // namespace

bool validDisplayLoginCode(std::string_view code) {
  if (code.size() != kCodeDigits) return false;
  for (char c : code) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string displayLoginCode(SettingsFile& file) {
  return file.readString(kDisplayLoginSection, kDisplayLoginKey, kDefaultDisplayLoginCode);
}

// Code 12345 gives STX, CMD:W12345-12345, ETX; a wrong-length or non-digit code gives nothing.
std::optional<Bytes> displayLoginFrame(std::string_view code) {
  if (!validDisplayLoginCode(code)) return std::nullopt;
  Bytes out{kStx};
  put(out, kCommand);
  put(out, "W");
  put(out, code);
  put(out, "-");
  put(out, code);
  out.push_back(kEtx);
  return out;
}

// ID 7 is written as the two digits 0 and 7: STX CMD:H07LG ETX.
std::optional<Bytes> displayLogoutFrame(int id) {
  if (id < 1 || id > kHighestDisplayId) return std::nullopt;
  Bytes out{kStx};
  put(out, kCommand);
  put(out, "H");
  out.push_back(static_cast<std::uint8_t>('0' + id / 10));
  out.push_back(static_cast<std::uint8_t>('0' + id % 10));
  put(out, "LG");
  out.push_back(kEtx);
  return out;
}

// Row-major and 1-based: row 1, column 2 of a 4-column wall gives 1 × 4 + 2 + 1 = 7.
int displayId(int row, int column, int columns) { return row * columns + column + 1; }

DisplayLogout displayLogout(int rows, int columns, const Selection& sel, int device) {
  DisplayLogout out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // Selection bounds are inclusive; visiting the whole wall keeps the row-by-row order.
      if (r < sel.top || r > sel.bottom || c < sel.left || c > sel.right) continue;
      const int id = displayId(r, c, columns);
      const auto frame = displayLogoutFrame(id);
      // A skipped ID gets neither a frame nor a pause.
      if (!frame) {
        out.skipped.push_back(id);
        continue;
      }
      out.script.send(device, *frame);
      out.script.pause(kDisplayLogoutPauseMs);
    }
  }
  return out;
}

}  // namespace wall
