#pragma once
// The requests of one HTTP connection, framed as their bytes arrive and
// before the HTTP server reads them: the server keeps a whole request,
// body included, in memory before anyone can refuse it, so a body larger
// than the limit, or a head that never ends, is refused here from its
// head alone. Each byte of the connection is fed once, in order.

#include <QByteArray>
#include <QString>
#include <optional>

namespace wall::remote {

struct FrameRefusal {
  int status;  // 413, 431 or 411
  QString message;
};

class RequestFramer {
 public:
  static constexpr qsizetype kMaxHead = 16 * 1024;

  explicit RequestFramer(qint64 maxBody) : maxBody_(maxBody) {}

  // The next bytes of the connection; a refusal ends it.
  std::optional<FrameRefusal> feed(const QByteArray& bytes);
  // A request's head has begun and not yet ended.
  bool inHead() const { return bodyLeft_ == 0 && !head_.isEmpty(); }

 private:
  std::optional<FrameRefusal> headEnded(qsizetype end);

  qint64 maxBody_;
  QByteArray head_;     // the current request's head so far
  qint64 bodyLeft_ = 0;  // body bytes of the current request still to come
};

}  // namespace wall::remote
