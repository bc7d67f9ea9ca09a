#pragma once
// `wallctl serve --demo` started for a test on free ports, and the clients
// that talk to it: HTTP (Qt's network access), the line protocol (a TCP
// socket) and the event stream (a WebSocket). Every wait is for an event,
// with a generous upper bound.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTcpSocket>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../cli/run_wallctl.h"
#include "../e2e/child_process.h"

namespace wall::test {

inline constexpr std::chrono::seconds kWait{30};

struct HttpResult {
  int status = 0;
  QJsonObject json;
  QByteArray body;
  QByteArray contentType;
};

class Served {
 public:
  // Starts the service on the folder's settings; `extra` are more options
  // of serve (--http 0.0.0.0:0, --rate 5 ...).
  // `demo` false: the ports of the settings instead of the simulated wall.
  explicit Served(const TempDir& dir, std::vector<std::string> extra = {}, bool demo = true);
  ~Served();

  bool running() const { return httpPort_ > 0; }
  int httpPort() const { return httpPort_; }
  int tcpPort() const { return tcpPort_; }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(httpPort_); }
  // SIGTERM and the exit status.
  int stop();
  ChildProcess& process() { return *process_; }

  HttpResult http(const QByteArray& method, const QString& path, const QByteArray& body = {},
                  const QList<std::pair<QByteArray, QByteArray>>& headers = {});
  HttpResult post(const QString& path, const QJsonObject& body);

 private:
  std::unique_ptr<ChildProcess> process_;
  int httpPort_ = 0;
  int tcpPort_ = 0;
};

// One line-protocol connection.
class LineClient {
 public:
  explicit LineClient(int port);
  bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
  void send(const QByteArray& line);
  // The next line received (without CR LF); empty on timeout.
  QByteArray next();
  // Sends a line and returns its reply.
  QByteArray ask(const QByteArray& line) {
    send(line);
    return next();
  }

 private:
  QTcpSocket socket_;
  QByteArray buffer_;
};

// Runs the event loop until `done` or the bound; true when done.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds bound = kWait);

}  // namespace wall::test
