#pragma once
// The one rule for a name an operator or a client gives to something the
// program keeps (a plan, a tour, a token, a label): no control characters.
// A tab or a line break would break the settings file's line or a list's
// row, and a NUL the file itself; every front end refuses such a name
// before it is stored.

#include <string_view>

namespace wall {

// True when `name` holds no control character (below 0x20, or 0x7F).
// Emptiness and length are the caller's own rules.
constexpr bool validName(std::string_view name) {
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace wall
