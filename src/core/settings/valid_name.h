#pragma once
// The one rule for a name an operator or a client gives to something the
// program keeps (a plan, a tour, a token, a label): no control characters.
// A tab or a line break would break the settings file's line or a list's
// row, and a NUL the file itself; every front end refuses such a name
// before it is stored.

#include <cstddef>
#include <optional>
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

// The characters of a UTF-8 name, as its length limits count them.
constexpr std::size_t codePoints(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// A slot's number as an operator types it (a tour's, an alarm's): digits
// only, no sign, no octal; nothing for any other word.
constexpr std::optional<int> slotNumber(std::string_view word) {
  if (word.empty() || word.size() > 9) return std::nullopt;
  int n = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace wall
