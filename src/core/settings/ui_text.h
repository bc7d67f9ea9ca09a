#pragma once
// Texts the operator reads. The core writes them in Chinese, the program's
// own language, marked with translate(context, text) so that the
// translation files gather them; the program that shows a text looks it up
// in the operator's language through the lookup it installed. The core
// never chooses between languages itself: a new language is a new
// translation file.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace wall {

struct UiText {
  const char* context;
  const char* source;  // Chinese; "%1".."%9" stand for the arguments
};

// Marks a text for the translation files (the name is the one their tool
// looks for); it translates nothing by itself.
constexpr UiText translate(const char* context, const char* source) { return UiText{context, source}; }

// The program's lookup: the text in `language` (1 and up; a flag the
// program has no translation file for reads in English), or nothing when
// there is no translation of it.
using TextLookup = std::function<std::optional<std::string>(int language, const UiText& text)>;
void setTextLookup(TextLookup lookup);

// The text in `language` (0 is Chinese, the source itself; a text without a
// translation stays Chinese), its "%1".."%9" replaced by `args` in order.
std::string textIn(int language, const UiText& text, std::initializer_list<std::string_view> args = {});

}  // namespace wall
