// The control service's request framer: any bytes as one HTTP connection.
// Properties: however the bytes are cut into pieces, the framer refuses the
// same way (or not at all), and a refusal is one of its three statuses.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "remote/request_framer.h"

using wall::remote::RequestFramer;

namespace {
int frame(const QByteArray& stream, qsizetype piece, qint64 maxBody) {
  RequestFramer framer(maxBody);
  for (qsizetype at = 0; at < stream.size(); at += piece) {
    if (const auto refusal = framer.feed(stream.mid(at, piece))) return refusal->status;
    (void)framer.inHead();
  }
  return 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wall::fuzz::Input in(data, size);
  const qsizetype piece = 1 + in.byte() % 64;
  const qint64 maxBody = static_cast<qint64>(in.byte()) * 64;
  const std::string rest = in.restText();
  const QByteArray stream(rest.data(), static_cast<qsizetype>(rest.size()));
  const int whole = frame(stream, stream.size() > 0 ? stream.size() : 1, maxBody);
  const int cut = frame(stream, piece, maxBody);
  if (whole != cut) std::abort();
  if (whole != 0 && whole != 411 && whole != 413 && whole != 431) std::abort();
  return 0;
}
