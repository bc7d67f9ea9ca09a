#include "remote/http_api_server.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>

#include "remote/access_tokens.h"
#include "remote/connection_guard.h"
#include "remote/event_hub.h"
#include "remote/front_door.h"

namespace wall::remote {

namespace {

using Status = QHttpServerResponder::StatusCode;

constexpr qsizetype kMaxBuckets = 4096;
// A client let go for falling behind is told why; it has this long to read
// that before the connection (and what waits for it) is dropped.
constexpr int kCloseGraceMs = 2000;
constexpr char kEventsSubprotocol[] = "wallcontrol.events";

QByteArray header(const QHttpServerRequest& request, const char* name) {
  for (const auto& [key, value] : request.headers()) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

QByteArray tokenOfSubprotocols(const QByteArray& offered) {
  const QByteArray prefix = QByteArray(kEventsSubprotocol) + ".token.";
  for (const QByteArray& word : offered.split(',')) {
    const QByteArray p = word.trimmed();
    if (p.startsWith(prefix) && p.size() > prefix.size()) return p.mid(prefix.size());
  }
  return {};
}

QByteArray bearerOf(const QByteArray& authorization) {
  static const QByteArray prefix = QByteArrayLiteral("Bearer ");
  if (!authorization.startsWith(prefix)) return {};
  return authorization.mid(prefix.size()).trimmed();
}

QString methodName(QHttpServerRequest::Method m) {
  switch (m) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    default: break;
  }
  return QStringLiteral("OTHER");
}

// Every reply: its status, its type, and headers that keep a browser from
// guessing types or framing the page.
void writeReply(QHttpServerResponder& r, int status, const QByteArray& type, const QByteArray& body,
                const QByteArray& extraName = {}, const QByteArray& extraValue = {}) {
  r.writeStatusLine(static_cast<Status>(status));
  r.writeHeader("Content-Type", type);
  r.writeHeader("Content-Length", QByteArray::number(body.size()));
  r.writeHeader("X-Content-Type-Options", "nosniff");
  r.writeHeader("X-Frame-Options", "DENY");
  r.writeHeader("Cache-Control", "no-store");
  if (!extraName.isEmpty()) r.writeHeader(extraName, extraValue);
  r.writeBody(body);
}

void writeJson(QHttpServerResponder& r, const ApiReply& reply, const QByteArray& extraName = {},
               const QByteArray& extraValue = {}) {
  writeReply(r, reply.status, "application/json", QJsonDocument(reply.body).toJson(QJsonDocument::Compact), extraName,
             extraValue);
}

// The GETs whose replies depend on nothing but the API's snapshots (the
// ports' state changes on their own threads: read each time).
bool keepsReply(const QString& path) {
  static const QStringList paths = {QStringLiteral("/api/v1/wall"), QStringLiteral("/api/v1/sources"),
                                    QStringLiteral("/api/v1/plans"), QStringLiteral("/api/v1/windows"),
                                    QStringLiteral("/api/v1/timers")};
  return paths.contains(path);
}

ApiReply error(int status, const QString& message) { return ApiReply{status, QJsonObject{{"error", message}}}; }

}  // namespace

HttpApiServer::HttpApiServer(WallApi& api, EventHub& events, AccessTokens& tokens, bool tokensRequired,
                             HttpLimits limits, QObject* parent)
    : QAbstractHttpServer(parent),
      api_(api),
      events_(events),
      tokens_(tokens),
      tokensRequired_(tokensRequired),
      limits_(limits) {
  webSockets_ = std::make_unique<QWebSocketServer>(QStringLiteral("wallcontrol"), QWebSocketServer::NonSecureMode);
  // The stream's own subprotocol: a client that offers it may carry its
  // token as a second one (see tokenOfSubprotocols).
  webSockets_->setSupportedSubprotocols({QString::fromLatin1(kEventsSubprotocol)});
  connect(webSockets_.get(), &QWebSocketServer::newConnection, this, &HttpApiServer::acceptWebSockets);
  connect(&events_, &EventHub::event, this, &HttpApiServer::sendEvent);
}

void HttpApiServer::sendEvent(const QByteArray& json) {
  const QString text = QString::fromUtf8(json);
  // Clients that stopped reading are let go rather than buffered for: each
  // may have so much waiting, and all of them together so much.
  std::vector<qint64> backlogs;
  backlogs.reserve(static_cast<std::size_t>(clients_.size()));
  for (QWebSocket* ws : std::as_const(clients_)) backlogs.push_back(ws->bytesToWrite());
  QList<QWebSocket*> dropped;
  for (std::size_t i : clientsToDrop(backlogs, limits_.maxClientBacklog, limits_.maxTotalBacklog)) {
    dropped.append(clients_[static_cast<qsizetype>(i)]);
  }
  for (QWebSocket* ws : std::as_const(dropped)) {
    clients_.removeAll(ws);
    ws->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("too far behind the events"));
    QTimer::singleShot(kCloseGraceMs, ws, [ws] { ws->abort(); });
  }
  for (QWebSocket* ws : std::as_const(clients_)) ws->sendTextMessage(text);
}

HttpApiServer::~HttpApiServer() {
  for (QWebSocket* ws : std::as_const(clients_)) {
    ws->disconnect(this);
    delete ws;
  }
}

bool HttpApiServer::allow(const QHostAddress& address) {
  const auto now = std::chrono::steady_clock::now();
  // Many addresses (IPv6 makes them cheap) must not grow the table without
  // end: buckets idle long enough to be full again are forgotten.
  if (buckets_.size() > kMaxBuckets) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      it = now - it->last > std::chrono::seconds(10) ? buckets_.erase(it) : std::next(it);
    }
  }
  Bucket& b = buckets_[address.toString()];
  if (b.last.time_since_epoch().count() == 0) b.tokens = limits_.requestsPerSecond;
  const double elapsed = std::chrono::duration<double>(now - b.last).count();
  b.last = now;
  b.tokens = std::min(limits_.requestsPerSecond, b.tokens + elapsed * limits_.requestsPerSecond);
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

std::optional<Role> HttpApiServer::authorise(const QByteArray& bearer, QString* why) {
  if (bearer.isEmpty()) {
    // On the loopback a caller without a token may look and operate the
    // wall; what reaches further (raw scripts, the factory reset) needs an
    // admin token there too.
    if (!tokensRequired_) return Role::Operator;
    *why = QStringLiteral("an access token is required (Authorization: Bearer ...)");
    return std::nullopt;
  }
  tokens_.load();  // a token made or revoked while the service runs counts at once
  const std::optional<Role> role = tokens_.check(bearer.toStdString());
  if (!role) *why = QStringLiteral("the access token is not valid");
  return role;
}

bool HttpApiServer::hostAllowed(const QByteArray& host) const {
  const QString h = QString::fromUtf8(host).trimmed();
  if (h.isEmpty()) return false;
  for (const QString& allowed : allowedHosts_) {
    if (h.compare(allowed, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

bool HttpApiServer::originAllowed(const QByteArray& origin, const QByteArray& host) const {
  // A program other than a browser sends no Origin; a browser's page must
  // come from this server.
  if (origin.isEmpty()) return true;
  const QUrl url(QString::fromUtf8(origin));
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) return false;
  const QString authority = url.host() + (url.port() >= 0 ? QStringLiteral(":%1").arg(url.port()) : QString());
  return !host.isEmpty() && authority.compare(QString::fromUtf8(host), Qt::CaseInsensitive) == 0;
}

bool HttpApiServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  QHttpServerResponder responder = makeResponder(request, socket);
  if (!allow(request.remoteAddress())) {
    writeJson(responder, error(429, QStringLiteral("too many requests")), "Retry-After", "1");
    return true;
  }
  // Before anything is routed: a name that someone else's resolver points
  // at this machine must not reach the page, the API or the events.
  if (!hostAllowed(header(request, "host"))) {
    writeJson(responder, error(403, QStringLiteral("the Host header does not name this service")));
    return true;
  }
  const QByteArray body = request.body();
  if (body.size() > limits_.maxBodyBytes) {
    writeJson(responder, error(413, QStringLiteral("the body is larger than %1 bytes").arg(limits_.maxBodyBytes)));
    return true;
  }
  const QString path = request.url().path();
  const QString method = methodName(request.method());
  if (!path.startsWith(QLatin1String("/api/"))) {
    if (method != QLatin1String("GET")) {
      writeJson(responder, error(405, QStringLiteral("use GET for the page")));
    } else {
      serveStatic(path, responder);
    }
    return true;
  }
  if (!originAllowed(header(request, "origin"), header(request, "host"))) {
    writeJson(responder, error(403, QStringLiteral("requests from another site's page are refused")));
    return true;
  }
  QString why;
  const std::optional<Role> role = authorise(bearerOf(header(request, "authorization")), &why);
  if (!role) {
    writeJson(responder, error(401, why), "WWW-Authenticate", "Bearer");
    return true;
  }
  // A JSON body says so: a browser cannot send that type to another site
  // without asking first.
  if (!body.isEmpty() && !header(request, "content-type").startsWith("application/json")) {
    writeJson(responder, error(415, QStringLiteral("send the body as application/json")));
    return true;
  }
  const bool keep = method == QLatin1String("GET") && body.isEmpty() && keepsReply(path);
  if (keep && serveKept(path, responder, socket)) return true;
  auto shared = std::make_shared<QHttpServerResponder>(std::move(responder));
  QPointer<QTcpSocket> alive(socket);
  // Not idle while its reply is still to come (a long script runs).
  socket->setProperty(FrontDoor::kBusyProperty, socket->property(FrontDoor::kBusyProperty).toInt() + 1);
  const quint64 generation = api_.snapshotGeneration();
  QPointer<HttpApiServer> self(this);
  // The history names the token by its id, a caller without one by its address.
  const QByteArray bearer = bearerOf(header(request, "authorization"));
  const auto tokenId = bearer.isEmpty() ? std::nullopt : tokens_.idOf(bearer.toStdString());
  const OpCaller caller{QStringLiteral("api"), tokenId ? QStringLiteral("token %1").arg(QString::fromStdString(*tokenId))
                                                       : request.remoteAddress().toString()};
  const QString query = request.url().query(QUrl::FullyEncoded);
  const QString routed = query.isEmpty() ? path : path + QLatin1Char('?') + query;
  api_.handle(method, routed, body, *role, [shared, alive, keep, generation, path, self](const ApiReply& reply) {
    if (alive) alive->setProperty(FrontDoor::kBusyProperty, alive->property(FrontDoor::kBusyProperty).toInt() - 1);
    if (keep && reply.status == 200 && self && self->api_.snapshotGeneration() == generation) {
      Kept& k = self->kept_[path];
      k.generation = generation;
      k.json = QJsonDocument(reply.body).toJson(QJsonDocument::Compact);
      if (!alive) return;
      writeReply(*shared, 200, "application/json", k.json);
      alive->flush();
      return;
    }
    if (!alive) return;
    writeJson(*shared, reply);
    // Out at once rather than at the event loop's next turn: the reply is
    // whole, and waiting for the socket's write notice costs every request
    // another wake-up of the loop.
    alive->flush();
  }, caller);
  return true;
}

bool HttpApiServer::serveKept(const QString& path, QHttpServerResponder& responder, QTcpSocket* socket) {
  const auto it = kept_.constFind(path);
  if (it == kept_.constEnd() || it->generation != api_.snapshotGeneration()) return false;
  writeReply(responder, 200, "application/json", it->json);
  socket->flush();
  return true;
}

void HttpApiServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  QHttpServerResponder responder = makeResponder(request, socket);
  writeJson(responder, error(404, QStringLiteral("no such resource")));
}

void HttpApiServer::serveStatic(const QString& path, QHttpServerResponder& responder) {
  static const QList<std::pair<QString, QByteArray>> files = {
      {QStringLiteral("/index.html"), "text/html; charset=utf-8"},
      {QStringLiteral("/app.js"), "text/javascript; charset=utf-8"},
      {QStringLiteral("/style.css"), "text/css; charset=utf-8"},
  };
  const QString name = path == QLatin1String("/") ? QStringLiteral("/index.html") : path;
  for (const auto& [file, type] : files) {
    if (file != name) continue;
    QFile f(QStringLiteral(":/remote/web") + file);
    if (!f.open(QIODevice::ReadOnly)) break;
    responder.writeStatusLine(Status::Ok);
    responder.writeHeader("Content-Security-Policy",
                          "default-src 'self'; connect-src 'self' ws: wss:; img-src 'self' data:; frame-ancestors 'none'");
    const QByteArray content = f.readAll();
    responder.writeHeader("Content-Type", type);
    responder.writeHeader("Content-Length", QByteArray::number(content.size()));
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    responder.writeBody(content);
    return;
  }
  writeJson(responder, error(404, QStringLiteral("no such page")));
}

void HttpApiServer::acceptWebSockets() {
  while (webSockets_->hasPendingConnections()) {
    QWebSocket* ws = webSockets_->nextPendingConnection();
    const QNetworkRequest req = ws->request();
    const QUrl url = req.url();
    QString why;
    const QByteArray host = req.rawHeader("Host");
    QWebSocketProtocol::CloseCode refusal = QWebSocketProtocol::CloseCodeNormal;
    if (!hostAllowed(host)) {
      why = QStringLiteral("the Host header does not name this service");
      refusal = QWebSocketProtocol::CloseCodePolicyViolated;
    } else if (url.path() != QLatin1String("/api/v1/events")) {
      why = QStringLiteral("no such stream");
      refusal = QWebSocketProtocol::CloseCodePolicyViolated;
    } else if (!originAllowed(ws->origin().toUtf8(), host)) {
      why = QStringLiteral("the page's origin is not this server");
      refusal = QWebSocketProtocol::CloseCodePolicyViolated;
    } else if (clients_.size() >= limits_.maxEventClients) {
      why = QStringLiteral("too many event clients");
      refusal = QWebSocketProtocol::CloseCodeTooMuchData;
    }
    if (refusal != QWebSocketProtocol::CloseCodeNormal) {
      ws->close(refusal, why);
      ws->deleteLater();
      continue;
    }
    ws->setParent(this);
    connect(ws, &QWebSocket::disconnected, this, [this, ws] {
      clients_.removeAll(ws);
      ws->deleteLater();
    });
    QByteArray bearer = bearerOf(req.rawHeader("Authorization"));
    if (bearer.isEmpty()) bearer = tokenOfSubprotocols(req.rawHeader("Sec-WebSocket-Protocol"));
    if (!bearer.isEmpty() || !tokensRequired_) {
      admitWebSocket(ws, bearer);
      continue;
    }
    // A browser cannot set a header on a WebSocket: the page sends its
    // token as the first message, {"token": "..."}, within the time allowed.
    auto* deadline = new QTimer(ws);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, ws, [ws] {
      ws->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("an access token is required"));
    });
    deadline->start(limits_.authSeconds * 1000);
    auto first = std::make_shared<QMetaObject::Connection>();
    *first = connect(ws, &QWebSocket::textMessageReceived, this, [this, ws, deadline, first](const QString& message) {
      disconnect(*first);
      delete deadline;
      const QJsonValue token = QJsonDocument::fromJson(message.toUtf8()).object().value(QStringLiteral("token"));
      const QByteArray bearer = token.toString().toUtf8();
      if (bearer.isEmpty()) {
        ws->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("an access token is required"));
        return;
      }
      admitWebSocket(ws, bearer);
    });
  }
}

void HttpApiServer::admitWebSocket(QWebSocket* ws, const QByteArray& bearer) {
  QString why;
  if (!authorise(bearer, &why)) {
    ws->close(QWebSocketProtocol::CloseCodePolicyViolated, why);
    return;
  }
  if (clients_.size() >= limits_.maxEventClients) {
    ws->close(QWebSocketProtocol::CloseCodeTooMuchData, QStringLiteral("too many event clients"));
    return;
  }
  clients_.append(ws);
  // The client only listens; what it sends after its token is ignored.
  for (const QByteArray& json : events_.snapshot()) ws->sendTextMessage(QString::fromUtf8(json));
}

}  // namespace wall::remote
