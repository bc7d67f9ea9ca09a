// The settings parser and its typed reads: any bytes as Setting.ini.
// Properties: decoding never fails, a document's text parses to the same
// values, and a key that is set reads back as written.
#include <cstdint>

#include "core/settings/ini_document.h"
#include "core/settings/ini_number.h"
#include "core/settings/text_encoding.h"
#include "fuzz_input.h"

using namespace wall;

namespace {
// A number read from a value skips the blanks a quoted value keeps
// (k=" 12" reads as 12), as the profile reader does.
std::string_view numberPart(std::string_view v) {
  const std::size_t begin = v.find_first_not_of(" \t");
  return begin == std::string_view::npos ? std::string_view() : v.substr(begin);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const DecodedText text = decodeSettingsText(bytes);
  (void)isLosslessText(bytes, text.utf8);
  (void)parseIniInt(bytes);

  IniDocument doc(text.utf8);
  // The keys the program reads at its start, and names from the input.
  static constexpr std::pair<std::string_view, std::string_view> kKeys[] = {
      {"SETTING", "Row"}, {"SETTING", "Col"}, {"System", "BoardSel"}, {"SETTING", "CmdForm"}, {"Wall", "Wall_Mode0"}};
  for (const auto& [section, key] : kKeys) {
    const std::int32_t n = doc.readInt(section, key, 3);
    const auto raw = doc.value(section, key);
    fuzz::require(!raw || parseIniInt(numberPart(*raw)).value_or(3) == n);
    (void)doc.readBool(section, key, false);
    (void)doc.readString(section, key, "x");
  }

  // What the document writes reads back as the same values.
  const IniDocument again(doc.text());
  for (const auto& [section, key] : kKeys) fuzz::require(again.value(section, key) == doc.value(section, key));

  // A key set reads back as written, in this document and in its text.
  const std::string value = text.utf8.substr(0, 40);
  if (doc.set("SETTING", "Row", value)) {
    fuzz::require(doc.readString("SETTING", "Row", "") == value);
    fuzz::require(IniDocument(doc.text()).readString("SETTING", "Row", "") == value);
  } else {
    fuzz::require(!IniDocument::canStore("SETTING", "Row", value));
  }
  (void)encodeSettingsText(doc.text());
  return 0;
}
