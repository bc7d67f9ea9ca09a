// The line protocol's words: any bytes as one line. Properties: a line is
// either a command or refused with a reason of bounded length, never an
// exception; blanks around the words change nothing; a command's verb is
// one the protocol knows and every argument it read is one of its row's.
// A take holds 1 to 64 members, each a row the protocol offers with its
// own arguments only, and as many as the line has parts between lone
// semicolons.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "remote/line_words.h"

using wall::remote::LineRequest;
using wall::remote::parseLine;

namespace {

// An operation the protocol offers, with arguments of its row only.
void checkOperation(const wall::OperationSpec* op, const wall::RawArgs& raw) {
  if (!op || !(op->frontEnds & wall::kLine)) std::abort();
  if (!wall::remote::isLineVerb(QString::fromStdString(op->name))) std::abort();
  for (const auto& [name, value] : raw) {
    bool known = false;
    for (const wall::ArgSpec& a : op->args) known = known || a.name == name;
    if (!known) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wall::fuzz::Input in(data, size);
  const std::string rest = in.restText();
  if (rest.size() > 1024) return 0;  // the server ends a longer line before reading it
  const QString line = QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
  const LineRequest r = parseLine(line);
  const LineRequest padded = parseLine(QStringLiteral("  ") + line + QStringLiteral(" "));
  if (r.ok() != padded.ok() || r.error != padded.error || r.path != padded.path || r.op != padded.op) std::abort();
  if (r.take.size() != padded.take.size()) std::abort();
  if (!r.ok()) {
    if (r.error.size() > 2048 || r.op || !r.take.empty()) std::abort();
    return 0;
  }
  if (r.op) {
    if (!r.take.empty()) std::abort();
    checkOperation(r.op, r.raw);
  } else if (!r.take.empty()) {
    if (!r.path.isEmpty() || r.take.size() > static_cast<std::size_t>(wall::remote::kMaxTakeMembers)) std::abort();
    const QStringList words = wall::remote::lineWords(line);
    if (words.value(0) != QStringLiteral("take")) std::abort();
    if (static_cast<std::size_t>(words.count(QStringLiteral(";"))) + 1 != r.take.size()) std::abort();
    for (const wall::remote::LineOperation& m : r.take) checkOperation(m.op, m.raw);
  } else if (!r.path.startsWith(QStringLiteral("/api/v1/"))) {
    std::abort();
  }
  return 0;
}
