#pragma once
// The HTTP port's listener. It reads a new connection's request head
// before anyone else does: a WebSocket upgrade goes to the event stream's
// server, every other request to the HTTP server, with its bytes still
// unread. A head that does not arrive within 10 s, or is longer than
// 16 KiB, ends the connection. It then frames the connection's requests
// ahead of the HTTP server (RequestFramer): a body larger than the limit is
// refused from its head, before the server would hold it in memory.
//
// It also keeps the port open to everyone: at most so many connections
// from one address, a keep-alive connection that stays idle (no request
// under way) is closed, and accepting resumes after the system refused one.

#include <QSslConfiguration>
#include <QTcpServer>
#include <optional>

#include "remote/connection_guard.h"

class QWebSocketServer;

namespace wall::remote {

struct HttpLimits;

class FrontDoor : public QTcpServer {
  Q_OBJECT
 public:
  FrontDoor(QWebSocketServer& webSockets, const HttpLimits& limits, QObject* parent = nullptr);

  // The property a request handler raises on a socket while the request's
  // reply is still to come: an idle connection is one without it.
  static constexpr const char* kBusyProperty = "wallRequestsUnderWay";

  // Speak TLS (HTTPS and WSS) on every connection from now on.
  void setTls(const QSslConfiguration& tls) { tls_ = tls; }

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  void sort(QTcpSocket* socket);
  void guard(QTcpSocket* socket);

  QWebSocketServer& webSockets_;
  qint64 maxBody_;
  int idleMs_;
  AddressLimit perAddress_;
  AcceptGuard* acceptGuard_ = nullptr;
  std::optional<QSslConfiguration> tls_;
};

}  // namespace wall::remote
