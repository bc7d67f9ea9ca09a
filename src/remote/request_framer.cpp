#include "remote/request_framer.h"

#include <QList>
#include <algorithm>

namespace wall::remote {

std::optional<FrameRefusal> RequestFramer::feed(const QByteArray& bytes) {
  qsizetype at = 0;
  while (at < bytes.size()) {
    if (bodyLeft_ > 0) {
      const qint64 n = std::min<qint64>(bodyLeft_, bytes.size() - at);
      bodyLeft_ -= n;
      at += static_cast<qsizetype>(n);
      continue;
    }
    // The head ends at the first blank line; it may straddle two pieces.
    const qsizetype searchFrom = std::max<qsizetype>(0, head_.size() - 3);
    head_.append(bytes.constData() + at, bytes.size() - at);
    at = bytes.size();
    const qsizetype end = head_.indexOf("\r\n\r\n", searchFrom);
    if (end < 0) {
      if (head_.size() > kMaxHead) return FrameRefusal{431, QStringLiteral("the request head is longer than 16 KiB")};
      break;
    }
    if (end + 4 > kMaxHead) return FrameRefusal{431, QStringLiteral("the request head is longer than 16 KiB")};
    const QByteArray rest = head_.mid(end + 4);
    if (auto refusal = headEnded(end)) return refusal;
    head_.clear();
    // What followed the head: the body, then perhaps the next request.
    if (!rest.isEmpty()) return feed(rest);
  }
  return std::nullopt;
}

std::optional<FrameRefusal> RequestFramer::headEnded(qsizetype end) {
  qint64 length = 0;
  const QList<QByteArray> lines = head_.left(end).split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "transfer-encoding" && value.toLower() != "identity") {
      // The API's bodies are small JSON documents sent whole; a body of
      // unknown length cannot be held to the limit before it is read.
      return FrameRefusal{411, QStringLiteral("send the body with a Content-Length")};
    }
    if (name == "content-length") {
      bool ok = false;
      const qint64 n = value.toLongLong(&ok);
      if (!ok || n < 0) return FrameRefusal{411, QStringLiteral("the Content-Length is not a number")};
      if (n > maxBody_) return FrameRefusal{413, QStringLiteral("the body is larger than %1 bytes").arg(maxBody_)};
      length = n;
    }
  }
  bodyLeft_ = length;
  return std::nullopt;
}

}  // namespace wall::remote
