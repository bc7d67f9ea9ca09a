// The line protocol's words: any bytes as one line. Properties: a line is
// either a command or refused with a reason of bounded length, never an
// exception; blanks around the words change nothing; a command's verb is
// one the protocol knows and every argument it read is one of its row's.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "remote/line_words.h"

using wall::remote::LineRequest;
using wall::remote::parseLine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wall::fuzz::Input in(data, size);
  const std::string rest = in.restText();
  if (rest.size() > 1024) return 0;  // the server ends a longer line before reading it
  const QString line = QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
  const LineRequest r = parseLine(line);
  const LineRequest padded = parseLine(QStringLiteral("  ") + line + QStringLiteral(" "));
  if (r.ok() != padded.ok() || r.error != padded.error || r.path != padded.path || r.op != padded.op) std::abort();
  if (!r.ok()) {
    if (r.error.size() > 2048 || r.op) std::abort();
    return 0;
  }
  if (r.op) {
    if (!wall::remote::isLineVerb(QString::fromStdString(r.op->name))) std::abort();
    for (const auto& [name, value] : r.raw) {
      bool known = false;
      for (const wall::ArgSpec& a : r.op->args) known = known || a.name == name;
      if (!known) std::abort();
    }
  } else if (!r.path.startsWith(QStringLiteral("/api/v1/"))) {
    std::abort();
  }
  return 0;
}
