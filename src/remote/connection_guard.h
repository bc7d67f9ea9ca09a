#pragma once
// What both listeners of the control service keep to themselves so that no
// one client can take the service from the others: a bound on the
// connections open from one address, accepting again after the system
// refused an accept (out of file descriptors, say), and a bound on the
// events waiting for clients that stopped reading.

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace wall::remote {

// Counts the open connections of each client address.
class AddressLimit {
 public:
  explicit AddressLimit(int perAddress) : perAddress_(perAddress) {}
  // True when the socket may stay: it is then counted until it is destroyed.
  // False when its address already has as many connections as allowed.
  bool admit(QTcpSocket* socket);
  int open(const QString& address) const { return counts_->value(address); }

 private:
  int perAddress_;
  // Shared with the sockets' destroyed handlers: a listener's sockets are
  // destroyed after the listener's own members.
  std::shared_ptr<QHash<QString, int>> counts_ = std::make_shared<QHash<QString, int>>();
};

// Keeps a listener accepting when the process runs out of file
// descriptors. An accept that fails for want of them must not spin on the
// waiting connection (the system reports it ready again at once) nor stop
// for good: the listener pauses before the last few descriptors are taken,
// and after an accept error, and tries again every quarter second; the
// first pause of a run is said on standard error, once.
class AcceptGuard : public QObject {
 public:
  AcceptGuard(QTcpServer& server, QString what);
  // Each accepted descriptor: a high one means nearly all are in use (the
  // system hands out the lowest free one).
  void accepted(qintptr descriptor);

 private:
  void pause(const QString& why);
  void tryAgain();

  QTcpServer& server_;
  QString what_;
  bool paused_ = false;
  bool told_ = false;
};

// Which clients to let go of, by index into `backlogs` (the bytes each has
// waiting): every client over `perClient`, then, while the total is still
// over `total`, the largest of the rest.
std::vector<std::size_t> clientsToDrop(const std::vector<qint64>& backlogs, qint64 perClient, qint64 total);

}  // namespace wall::remote
