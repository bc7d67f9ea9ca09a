// The script text: any text parses or is refused with a reason; a parsed
// script's text parses back to the same script.
#include <cstdint>

#include "core/link/script.h"
#include "fuzz_input.h"

using namespace wall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ScriptParse parsed = parseScript(text);
  if (!parsed.ok()) return 0;
  const ScriptParse again = parseScript(parsed.script.toText());
  fuzz::require(again.ok());
  fuzz::require(again.script == parsed.script);
  return 0;
}
