#include "remote/connection_guard.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <numeric>
#include <iostream>

namespace wall::remote {

namespace {
constexpr int kResumeMs = 250;
}

bool AddressLimit::admit(QTcpSocket* socket) {
  // An IPv4 client on a dual-stack listener is one address, however written.
  QHostAddress peer = socket->peerAddress();
  bool v4 = false;
  const quint32 ip4 = peer.toIPv4Address(&v4);
  if (v4) peer = QHostAddress(ip4);
  const QString key = peer.toString();
  int& n = (*counts_)[key];
  if (n >= perAddress_) return false;
  ++n;
  QObject::connect(socket, &QObject::destroyed, [counts = counts_, key] {
    auto it = counts->find(key);
    if (it != counts->end() && --*it <= 0) counts->erase(it);
  });
  return true;
}

void resumeAfterAcceptErrors(QTcpServer& server, const QString& what) {
  auto failing = std::make_shared<bool>(false);
  QObject::connect(&server, &QTcpServer::acceptError, &server, [&server, what, failing](QAbstractSocket::SocketError) {
    if (!*failing) {
      std::cerr << "wallcontrol: " << what.toStdString() << ": cannot accept connections ("
                << server.errorString().toStdString() << "); trying again" << std::endl;
    }
    *failing = true;
    QTimer::singleShot(kResumeMs, &server, [&server] { server.resumeAccepting(); });
  });
  // A connection taken again ends the run of failures: the next one is told.
  QObject::connect(&server, &QTcpServer::newConnection, &server, [failing] { *failing = false; });
}

std::vector<std::size_t> clientsToDrop(const std::vector<qint64>& backlogs, qint64 perClient, qint64 total) {
  std::vector<std::size_t> drop;
  std::vector<std::size_t> kept;
  qint64 sum = 0;
  for (std::size_t i = 0; i < backlogs.size(); ++i) {
    if (backlogs[i] > perClient) {
      drop.push_back(i);
    } else {
      kept.push_back(i);
      sum += backlogs[i];
    }
  }
  std::sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) { return backlogs[a] > backlogs[b]; });
  for (std::size_t i : kept) {
    if (sum <= total) break;
    drop.push_back(i);
    sum -= backlogs[i];
  }
  return drop;
}

}  // namespace wall::remote
