#pragma once
// The control API as one piece, over an application object that already
// runs: the API's operations, the event hub, the HTTP server (API, page and
// event stream) and the line protocol. The running wall (timer system,
// recall notices, roll polling) is the application object's, whichever
// program hosts it; the events tell what it does.

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "remote/http_api_server.h"

namespace wall {

class AppContext;

namespace remote {

class AccessTokens;
class EventHub;
class LineServer;
class WallApi;

struct Endpoint {
  QHostAddress address = QHostAddress::LocalHost;
  quint16 port = 0;
};

struct RemoteOptions {
  Endpoint http{QHostAddress::LocalHost, 8470};
  Endpoint tcp{QHostAddress::LocalHost, 8471};
  bool lineProtocol = true;
  HttpLimits limits;
  std::string tokensPath;  // AccessTokens::pathFor(the settings file)
  // Names clients on the network use for this machine (the Host they send);
  // its own addresses, and on the loopback 127.0.0.1, localhost and [::1],
  // are always accepted.
  QStringList hostNames;
  // TLS: the certificate (PEM, with its chain) and its private key. With
  // both, the page, API and events are HTTPS and WSS only; the line
  // protocol too with `tlsLine`.
  QString tlsCert;
  QString tlsKey;
  bool tlsLine = false;
};

// The Host values a request to `address`:`port` may carry.
QStringList allowedHosts(const QHostAddress& address, quint16 port, const QStringList& names);

// "127.0.0.1:8470", "[::1]:8470", "0.0.0.0:0" ...; nothing when malformed.
std::optional<Endpoint> parseEndpoint(const QString& text);

class RemoteService : public QObject {
  Q_OBJECT
 public:
  RemoteService(AppContext& app, RemoteOptions options, QObject* parent = nullptr);
  ~RemoteService() override;

  // Listens; false with `error` set when a port cannot be bound, or when an
  // address beyond the loopback is asked for and no access token exists.
  bool start(QString* error);
  quint16 httpPort() const { return httpPort_; }
  quint16 tcpPort() const { return tcpPort_; }
  // What start() found worth saying (a network address without TLS ...).
  const QStringList& warnings() const { return warnings_; }

  WallApi& api() { return *api_; }
  EventHub& events() { return *events_; }

 private:
  AppContext& app_;
  RemoteOptions options_;
  std::unique_ptr<AccessTokens> tokens_;
  std::unique_ptr<WallApi> api_;
  std::unique_ptr<EventHub> events_;
  std::unique_ptr<HttpApiServer> http_;
  std::unique_ptr<LineServer> line_;
  quint16 httpPort_ = 0;
  quint16 tcpPort_ = 0;
  QStringList warnings_;
};

}  // namespace remote
}  // namespace wall
