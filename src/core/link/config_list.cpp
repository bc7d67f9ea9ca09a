/*
 * Keeps the configuration list as text lines. load reads a whole file, refuses it if it is too
 * large or not text, and splits it on newlines. save writes the lines with CRLF endings. replay
 * parses each line into a name and a number and sends one ButtonWrite frame per line, with a pause
 * between frames.
 */
#include "core/link/config_list.h"

#include "core/settings/ui_text.h"

#include <fstream>
#include <iterator>
#include <limits>

#include "core/link/command_names.h"
#include "core/link/wall_frames.h"

namespace wall {

namespace {

// Bytes 0x80 and above pass, so UTF-8 names are accepted. Any byte below 0x20 other than tab, CR
// or LF, including NUL, rejects the file.
bool isTextByte(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\r' || c == '\n'; }

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  // A UTF-8 byte-order mark is not part of the first name.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) pos = 3;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // After a split on LF, a CRLF file leaves a CR on each line, and dropping it keeps names
    // comparable. A final LF adds no empty line, because the loop stops at the end of the text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
    pos = end + 1;
  }
  return out;
}

}  // namespace

ConfigLine parseConfigLine(std::string_view line) {
  ConfigLine out{{}, 0};
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return out;
  out.name = std::string(line.substr(0, colon));
  std::uint64_t v = 0;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  for (char c : line.substr(colon + 1)) {
    if (c < '0' || c > '9') continue;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    // Clamping after each digit keeps v small: "x:99999999999" gives 4294967295. Non-digits are
    // skipped, so "x:-5" gives 5 and "x:1a2" gives 12.
    if (v > kMax) v = kMax;  // a run of digits never overflows
  }
  out.value = static_cast<std::uint32_t>(v);
  return out;
}

void ConfigList::appendValue(std::string_view name, int value) {
  lines_.push_back(std::string(name) + ":" + std::to_string(value));
}

std::string ConfigList::save(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot write " + path;
  for (const std::string& line : lines_) out << line << "\r\n";
  out.flush();
  return out ? std::string() : "cannot write " + path;
}

std::string ConfigList::load(const std::string& path, int language) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return textIn(language, translate("ConfigList", "无法打开文件!"));
  std::string text;
  char buffer[64 * 1024];
  // The size is checked after each 64 KiB chunk, so an oversized file is dropped soon after it
  // passes the limit instead of being read whole.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kConfigFileMaxBytes) {
      return textIn(language, translate("ConfigList", "文件太大, 不是配置文件!"));
    }
  }
  for (unsigned char c : text) {
    if (!isTextByte(c)) return textIn(language, translate("ConfigList", "不是配置文件!"));
  }
  lines_ = splitLines(text);
  return {};
}

Script ConfigList::replay(int cmdForm, const Selection& selection) const {
  const WallFrames frames(cmdForm, selection);
  Script script;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) script.pause(kConfigReplayPauseMs);
    const ConfigLine line = parseConfigLine(lines_[i]);
    script.send(kWallDevice, frames.buttonWrite(commandCode(line.name), line.value));
  }
  return script;
}

std::string ConfigList::savedFileName(const std::string& chosen) {
  static constexpr std::string_view kExtension = ".cfg";
  // The name must be longer than ".cfg" itself, so a bare ".cfg" becomes ".cfg.cfg".
  if (chosen.size() > kExtension.size()) {
    const std::string_view tail = std::string_view(chosen).substr(chosen.size() - kExtension.size());
    bool same = true;
    for (std::size_t i = 0; i < tail.size(); ++i) {
      const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
      same = same && c == kExtension[i];
    }
    if (same) return chosen;
  }
  return chosen + std::string(kExtension);
}

}  // namespace wall
