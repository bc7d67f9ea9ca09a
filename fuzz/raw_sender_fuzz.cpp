// The raw sender ("发送" of typed hexadecimal) and the configuration list's
// lines and replay: any text the operator types or a .cfg file holds.
#include <cstdint>

#include "core/link/config_list.h"
#include "core/link/raw_sender.h"
#include "fuzz_input.h"

using namespace wall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int cmdForm = in.byte() % 4;
  const std::string text = in.restText();

  RawSender sender;
  const RawSendResult sent = sender.send(text, 1);
  fuzz::require(sent.bytes.has_value() != !sent.message.empty());
  if (sent.bytes) fuzz::require(!sent.bytes->empty());

  ConfigList list;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    (void)parseConfigLine(line);
    list.append(line);
    start = end + 1;
  }
  (void)list.replay(cmdForm, Selection{0, 0, 1, 1});
  return 0;
}
