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

// An accept that fails for want of resources pauses the listener (Qt's
// rule, so that it does not spin): this resumes it after a short while and
// says so on standard error once per run of failures.
void resumeAfterAcceptErrors(QTcpServer& server, const QString& what);

// Which clients to let go of, by index into `backlogs` (the bytes each has
// waiting): every client over `perClient`, then, while the total is still
// over `total`, the largest of the rest.
std::vector<std::size_t> clientsToDrop(const std::vector<qint64>& backlogs, qint64 perClient, qint64 total);

}  // namespace wall::remote
