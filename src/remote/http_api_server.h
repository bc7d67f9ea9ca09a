#pragma once
// The HTTP side of the control API: /api/v1/... as JSON, the browser page at
// /, and the event stream as a WebSocket at /api/v1/events.
//
// Guards, in the order a request meets them: the per-address rate limit
// (429), the Host the request names (only this service's own names: a page
// on a name that resolves to this machine is refused, 403), the body size
// (413), the Origin of a browser request (a page from another site is
// refused, 403), the access token (401; required when the service listens
// beyond the loopback, optional on it - without one a caller has operator
// rights only), a JSON body for every request that has one (415). Only
// then does the API see it.
//
// The event stream takes its token from the Authorization header, from a
// subprotocol the client offers beside the stream's own ("wallcontrol.events",
// "wallcontrol.events.token.TOKEN": what a browser can set) or from the
// client's first message ({"token": "..."}), never from the URL, which ends
// up in logs and histories.

#include <QAbstractHttpServer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <chrono>
#include <memory>
#include <optional>

#include "remote/wall_api.h"

class QWebSocket;
class QWebSocketServer;

namespace wall::remote {

class AccessTokens;
class EventHub;

struct HttpLimits {
  int maxBodyBytes = 64 * 1024;
  double requestsPerSecond = 100;  // per client address; the burst is the same
  int maxEventClients = 256;
  int idleSeconds = 30;                // a keep-alive or line connection with nothing under way
  int authSeconds = 10;                // a line connection or event stream that owes its token
  int maxConnectionsPerAddress = 32;   // on each port
  qint64 maxClientBacklog = 1 << 20;   // events waiting for one client
  qint64 maxTotalBacklog = 32 << 20;   // events waiting for all of a port's clients
};

class HttpApiServer : public QAbstractHttpServer {
  Q_OBJECT
 public:
  // `tokensRequired`: every API request and event stream needs a token.
  HttpApiServer(WallApi& api, EventHub& events, AccessTokens& tokens, bool tokensRequired, HttpLimits limits,
                QObject* parent = nullptr);
  ~HttpApiServer() override;

  int eventClients() const { return static_cast<int>(clients_.size()); }
  // The Host values requests may name ("127.0.0.1:8470", ...), compared
  // without regard to case; set once the port is known.
  void setAllowedHosts(const QStringList& hosts) { allowedHosts_ = hosts; }
  bool hostAllowed(const QByteArray& host) const;
  // Where the listener hands WebSocket upgrades (see FrontDoor).
  QWebSocketServer& webSockets() { return *webSockets_; }

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  struct Bucket {
    double tokens = 0;
    std::chrono::steady_clock::time_point last;
  };

  bool allow(const QHostAddress& address);
  // The role of the request's token: nothing when one is needed and missing
  // or wrong (`why` says which).
  std::optional<Role> authorise(const QByteArray& bearer, QString* why);
  bool originAllowed(const QByteArray& origin, const QByteArray& host) const;
  void acceptWebSockets();
  void admitWebSocket(QWebSocket* ws, const QByteArray& bearer);
  void sendEvent(const QByteArray& json);
  void serveStatic(const QString& path, QHttpServerResponder& responder);
  // A GET of a snapshot answered from the bytes kept since the last change;
  // false when there are none (the API answers, and its bytes are kept).
  bool serveKept(const QString& path, QHttpServerResponder& responder, QTcpSocket* socket);

  WallApi& api_;
  EventHub& events_;
  AccessTokens& tokens_;
  bool tokensRequired_;
  HttpLimits limits_;
  QHash<QString, Bucket> buckets_;
  QList<QWebSocket*> clients_;
  QStringList allowedHosts_;
  // The last reply to each snapshot GET, serialised once and served to every
  // caller until the API's snapshot generation moves on.
  struct Kept {
    quint64 generation = 0;
    QByteArray json;
  };
  QHash<QString, Kept> kept_;
  std::unique_ptr<QWebSocketServer> webSockets_;
};

}  // namespace wall::remote
