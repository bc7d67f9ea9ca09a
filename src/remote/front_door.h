#pragma once
// The HTTP port's listener. It reads a new connection's request head
// before anyone else does: a WebSocket upgrade goes to the event stream's
// server, every other request to the HTTP server, with its bytes still
// unread. A head that does not arrive within 10 s, or is longer than
// 16 KiB, ends the connection.

#include <QTcpServer>

class QWebSocketServer;

namespace wall::remote {

class FrontDoor : public QTcpServer {
  Q_OBJECT
 public:
  FrontDoor(QWebSocketServer& webSockets, QObject* parent = nullptr);

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  void sort(QTcpSocket* socket);

  QWebSocketServer& webSockets_;
};

}  // namespace wall::remote
