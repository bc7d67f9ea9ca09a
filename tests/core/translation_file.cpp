// The core tests read texts in English through the project's own
// translation file, as the programs do through its compiled form: a text
// the core marks without a translation there fails the tests that show it.

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "core/settings/ui_text.h"

namespace {

std::string unescape(std::string s) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : kEntities) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) {
      s.replace(at, std::string(from).size(), to);
    }
  }
  return s;
}

// The text between `open` and `close` after `from`; moves `from` past it.
bool between(const std::string& text, const std::string& open, const std::string& close, std::size_t& from,
             std::string& out, std::size_t limit = std::string::npos) {
  const std::size_t a = text.find(open, from);
  if (a == std::string::npos || a >= limit) return false;
  const std::size_t b = text.find(close, a + open.size());
  if (b == std::string::npos) return false;
  out = text.substr(a + open.size(), b - a - open.size());
  from = b + close.size();
  return true;
}

std::map<std::pair<std::string, std::string>, std::string> readTranslations(const char* path) {
  std::ifstream in(path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string ts = buffer.str();
  std::map<std::pair<std::string, std::string>, std::string> out;
  std::size_t at = 0;
  std::string context;
  while (true) {
    const std::size_t nextContext = ts.find("<context>", at);
    if (nextContext == std::string::npos) break;
    at = nextContext;
    if (!between(ts, "<name>", "</name>", at, context)) break;
    const std::size_t end = ts.find("</context>", at);
    std::string source, translation;
    while (between(ts, "<source>", "</source>", at, source, end)) {
      // An unfinished translation has attributes on its element.
      const std::size_t t = ts.find("<translation", at);
      const std::size_t close = ts.find('>', t);
      const std::size_t stop = ts.find("</translation>", close);
      translation = ts.substr(close + 1, stop - close - 1);
      at = stop;
      if (!translation.empty()) out[{context, unescape(source)}] = unescape(translation);
    }
    at = end;
  }
  return out;
}

const bool kInstalled = [] {
  auto table = std::make_shared<std::map<std::pair<std::string, std::string>, std::string>>(
      readTranslations(WALL_TS_FILE));
  wall::setTextLookup([table](int language, const wall::UiText& text) -> std::optional<std::string> {
    // Every language flag other than 0 reads in English, as in the programs.
    if (language == 0) return std::nullopt;
    const auto it = table->find({text.context, text.source});
    if (it == table->end()) return std::nullopt;
    return it->second;
  });
  return true;
}();

}  // namespace
