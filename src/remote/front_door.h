#pragma once
// The HTTP port's listener. It reads a new connection's request head
// before anyone else does: a WebSocket upgrade goes to the event stream's
// server, every other request to the HTTP server, with its bytes still
// unread. A head that does not arrive within 10 s, or is longer than
// 16 KiB, ends the connection. It then frames the connection's requests
// ahead of the HTTP server (RequestFramer): a body larger than the limit is
// refused from its head, before the server would hold it in memory.

#include <QTcpServer>

class QWebSocketServer;

namespace wall::remote {

class FrontDoor : public QTcpServer {
  Q_OBJECT
 public:
  FrontDoor(QWebSocketServer& webSockets, qint64 maxBody, QObject* parent = nullptr);

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  void sort(QTcpSocket* socket);
  void guard(QTcpSocket* socket);

  QWebSocketServer& webSockets_;
  qint64 maxBody_;
};

}  // namespace wall::remote
