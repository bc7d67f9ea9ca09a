#include "remote/front_door.h"

#include <sys/socket.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocketServer>
#include <memory>

#include "remote/http_api_server.h"
#include "remote/request_framer.h"
#include "remote/tls_setup.h"

namespace wall::remote {

namespace {

constexpr qint64 kMaxHead = 16 * 1024;
constexpr int kHeadWaitMs = 10000;

QByteArray reasonOf(int status) {
  switch (status) {
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    default: return "Request Header Fields Too Large";
  }
}

bool isUpgrade(const QByteArray& head) {
  const QByteArray lower = head.toLower();
  return lower.contains("\r\nupgrade: websocket") || lower.contains("\r\nupgrade:websocket");
}

}  // namespace

FrontDoor::FrontDoor(QWebSocketServer& webSockets, const HttpLimits& limits, QObject* parent)
    : QTcpServer(parent),
      webSockets_(webSockets),
      maxBody_(limits.maxBodyBytes),
      idleMs_(limits.idleSeconds * 1000),
      perAddress_(limits.maxConnectionsPerAddress) {
  acceptGuard_ = new AcceptGuard(*this, QStringLiteral("HTTP port"));
}

void FrontDoor::incomingConnection(qintptr descriptor) {
  acceptGuard_->accepted(descriptor);
  QTcpSocket* socket = acceptedSocket(descriptor, tls_, this);
  if (!socket) return;
  // One address holding many connections must not hold the port: the
  // connection is closed before a byte of it is read.
  if (!perAddress_.admit(socket)) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  auto* timer = new QTimer(socket);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, socket, [socket] { socket->abort(); });
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] { sort(socket); });
  timer->start(kHeadWaitMs);
}

void FrontDoor::sort(QTcpSocket* socket) {
  if (!socket->isOpen()) return;
  const QByteArray head = socket->peek(kMaxHead);
  const qsizetype end = head.indexOf("\r\n\r\n");
  if (end < 0) {
    if (head.size() >= kMaxHead) socket->abort();
    return;
  }
  // Sorted: this listener lets go of the socket.
  disconnect(socket, nullptr, this, nullptr);
  disconnect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  for (QTimer* t : socket->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) delete t;
  if (isUpgrade(head.left(end + 2))) {
    socket->setParent(nullptr);
    webSockets_.handleConnection(socket);
    emit socket->readyRead();
    return;
  }
  guard(socket);
  addPendingConnection(socket);
  emit newConnection();
  // The HTTP server listens for bytes from now on; these came before.
  emit socket->readyRead();
}

// Connected before the HTTP server's own reader, so it sees each piece of
// the connection first; the server reads all that is there when its turn
// comes, so what waits unread here is always what arrived since.
void FrontDoor::guard(QTcpSocket* socket) {
  auto framer = std::make_shared<RequestFramer>(maxBody_);
  auto refused = std::make_shared<bool>(false);
  // Idle: no byte in either direction and no request under way. A head
  // begun must also end in time, however slowly its bytes come.
  auto* idle = new QTimer(socket);
  idle->setSingleShot(true);
  idle->setInterval(idleMs_);
  connect(idle, &QTimer::timeout, socket, [socket, idle] {
    if (socket->property(kBusyProperty).toInt() > 0) {
      idle->start();
      return;
    }
    socket->abort();
  });
  auto* headDeadline = new QTimer(socket);
  headDeadline->setSingleShot(true);
  headDeadline->setInterval(kHeadWaitMs);
  connect(headDeadline, &QTimer::timeout, socket, [socket] { socket->abort(); });
  connect(socket, &QTcpSocket::bytesWritten, idle, [idle] { idle->start(); });
  idle->start();
  connect(socket, &QTcpSocket::readyRead, socket, [socket, framer, refused, idle, headDeadline] {
    // Bytes that arrived as the connection was being closed are no one's.
    if (!socket->isOpen()) return;
    if (*refused) {
      socket->readAll();
      return;
    }
    idle->start();
    const auto refusal = framer->feed(socket->peek(socket->bytesAvailable()));
    if (!refusal) {
      if (!framer->inHead()) {
        headDeadline->stop();
      } else if (!headDeadline->isActive()) {
        headDeadline->start();
      }
      return;
    }
    idle->stop();
    headDeadline->stop();
    *refused = true;
    socket->readAll();
    const QByteArray body = QJsonDocument(QJsonObject{{"error", refusal->message}}).toJson(QJsonDocument::Compact);
    socket->write("HTTP/1.1 " + QByteArray::number(refusal->status) + " " + reasonOf(refusal->status) +
                  "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n" + body);
    socket->flush();
    // The answer, then the end of what this side sends. The client may
    // still be sending the body it announced: that is read and dropped
    // until it stops (at most 5 s), so that closing does not reset the
    // connection before the client has read why.
    ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
    QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
  });
}

}  // namespace wall::remote
