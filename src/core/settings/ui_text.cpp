/*
 * Holds one process-wide text lookup behind a mutex and renders a UiText in a language. Language
 * 0, or a text with no translation, uses the Chinese source, and then "%1".."%9" are filled from
 * the arguments.
 */
#include "core/settings/ui_text.h"

#include <mutex>
#include <vector>

namespace wall {

namespace {

std::mutex& lookupMutex() {
  static std::mutex m;
  return m;
}

TextLookup& lookupSlot() {
  static TextLookup lookup;
  return lookup;
}

// "%1".."%9" replaced in one pass, so that an argument holding "%2" stays
// as it is.
std::string fillArgs(std::string_view text, std::initializer_list<std::string_view> args) {
  // Example: "%1 of %3" with args {"a","b"} gives "a of %3". A number past the list, or "%0", is
  // copied as text.
  const std::vector<std::string_view> list(args);
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
      if (n < list.size()) {
        out.append(list[n]);
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

void setTextLookup(TextLookup lookup) {
  std::lock_guard lock(lookupMutex());
  lookupSlot() = std::move(lookup);
}

std::string textIn(int language, const UiText& text, std::initializer_list<std::string_view> args) {
  std::optional<std::string> translated;
  if (language != 0) {
    TextLookup lookup;
    {
      std::lock_guard lock(lookupMutex());
      // The lookup is copied so it runs without the lock held, and a concurrent setTextLookup
      // cannot replace it mid-call.
      lookup = lookupSlot();
    }
    if (lookup) translated = lookup(language, text);
  }
  return fillArgs(translated ? std::string_view(*translated) : std::string_view(text.source), args);
}

}  // namespace wall
