#include "remote/front_door.h"

#include <QTcpSocket>
#include <QTimer>
#include <QWebSocketServer>

namespace wall::remote {

namespace {

constexpr qint64 kMaxHead = 16 * 1024;
constexpr int kHeadWaitMs = 10000;

bool isUpgrade(const QByteArray& head) {
  const QByteArray lower = head.toLower();
  return lower.contains("\r\nupgrade: websocket") || lower.contains("\r\nupgrade:websocket");
}

}  // namespace

FrontDoor::FrontDoor(QWebSocketServer& webSockets, QObject* parent) : QTcpServer(parent), webSockets_(webSockets) {}

void FrontDoor::incomingConnection(qintptr descriptor) {
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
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
  addPendingConnection(socket);
  emit newConnection();
  // The HTTP server listens for bytes from now on; these came before.
  emit socket->readyRead();
}

}  // namespace wall::remote
