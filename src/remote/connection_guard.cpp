#include "remote/connection_guard.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>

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
// Descriptors kept free for everything else the process opens (the
// settings file's save, a port coming back, a log).
constexpr rlim_t kSpareDescriptors = 16;

// The first descriptor number an accepted connection should not have.
qintptr freeFloor() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return INT_MAX;
  return static_cast<qintptr>(limit.rlim_cur > kSpareDescriptors ? limit.rlim_cur - kSpareDescriptors : 1);
}
}  // namespace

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

AcceptGuard::AcceptGuard(QTcpServer& server, QString what)
    : QObject(&server), server_(server), what_(std::move(what)) {
  connect(&server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) { pause(server_.errorString()); });
}

void AcceptGuard::accepted(qintptr descriptor) {
  if (descriptor >= freeFloor()) {
    pause(QStringLiteral("too many open files"));
  } else {
    told_ = false;  // a run of failures has ended: the next one is said again
  }
}

void AcceptGuard::pause(const QString& why) {
  if (!told_) {
    std::cerr << "wallcontrol: " << what_.toStdString() << ": cannot accept connections (" << why.toStdString()
              << "); trying again" << std::endl;
    told_ = true;
  }
  if (paused_) return;
  paused_ = true;
  server_.pauseAccepting();
  QTimer::singleShot(kResumeMs, this, [this] { tryAgain(); });
}

void AcceptGuard::tryAgain() {
  // The lowest free descriptor tells whether a few are free again.
  const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const bool room = probe >= 0 && probe < freeFloor();
  if (probe >= 0) ::close(probe);
  if (!room) {
    QTimer::singleShot(kResumeMs, this, [this] { tryAgain(); });
    return;
  }
  paused_ = false;
  server_.resumeAccepting();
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
