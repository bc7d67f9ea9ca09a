/*
 * Parses listening endpoints, works out which Host header values the HTTP server accepts, and
 * starts the remote service. start loads the tokens and refuses to listen beyond loopback when
 * there are none. It then loads TLS and records warnings for ports open to the network in clear
 * text. Next it builds the WallApi, its EventHub, the HTTP server behind a FrontDoor, and the
 * optional line server, all sharing one API, event hub and token store. Any failure returns false
 * with error set.
 */
#include "remote/remote_service.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QTcpServer>

#include "remote/front_door.h"
#include "remote/access_tokens.h"
#include "remote/event_hub.h"
#include "io/app_context.h"
#include "remote/line_server.h"
#include "remote/tls_setup.h"
#include "remote/wall_api.h"

// The page's files live in a static library: their registration is asked for.
static void initWebResources() { Q_INIT_RESOURCE(remote_web); }

namespace wall::remote {

// Splits at the last colon so an IPv6 host keeps its own colons: "[::1]:8080" gives host "::1" and
// port 8080. A colon at the start, as in ":80", or no colon at all is refused.
std::optional<Endpoint> parseEndpoint(const QString& text) {
  const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
  if (colon <= 0) return std::nullopt;
  QString host = text.left(colon);
  if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) host = host.mid(1, host.size() - 2);
  bool ok = false;
  const uint port = text.mid(colon + 1).toUInt(&ok);
  // toUInt fails on an empty or non-numeric port, and values above 65535 are refused before the
  // narrowing cast.
  if (!ok || port > 65535) return std::nullopt;
  // Only "localhost" is mapped; any other host name gives a null address and is refused.
  const QHostAddress address(host == QLatin1String("localhost") ? QStringLiteral("127.0.0.1") : host);
  if (address.isNull()) return std::nullopt;
  return Endpoint{address, static_cast<quint16>(port)};
}

QStringList allowedHosts(const QHostAddress& address, quint16 port, const QStringList& names) {
  QStringList hosts;
  const auto add = [&](const QString& name) {
    const QString withPort = name + QStringLiteral(":%1").arg(port);
    if (!hosts.contains(withPort, Qt::CaseInsensitive)) hosts.append(withPort);
    // A browser leaves out the port it would have used anyway.
    if (port == 80 && !hosts.contains(name, Qt::CaseInsensitive)) hosts.append(name);
  };
  const auto addAddress = [&](const QHostAddress& a) {
    if (a.protocol() == QAbstractSocket::IPv6Protocol) {
      QHostAddress plain(a);
      // The scope id is cleared before the address is bracketed.
      plain.setScopeId(QString());
      add(QStringLiteral("[%1]").arg(plain.toString()));
    } else {
      add(a.toString());
    }
  };
  // A wildcard bind accepts the loopback forms, every interface address and the machine's name. A
  // specific non-loopback address accepts only itself.
  const bool any = address == QHostAddress::Any || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6;
  if (address.isLoopback() || any) {
    add(QStringLiteral("127.0.0.1"));
    add(QStringLiteral("localhost"));
    add(QStringLiteral("[::1]"));
  }
  if (any) {
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) addAddress(a);
    if (!QHostInfo::localHostName().isEmpty()) add(QHostInfo::localHostName());
  } else if (!address.isLoopback()) {
    addAddress(address);
  }
  for (const QString& n : names) {
    // Configured names are trimmed, blank ones are skipped, and duplicates are found
    // case-insensitively.
    if (!n.trimmed().isEmpty()) add(n.trimmed());
  }
  return hosts;
}

RemoteService::RemoteService(AppContext& app, RemoteOptions options, QObject* parent)
    : QObject(parent), app_(app), options_(std::move(options)) {
  initWebResources();
}

RemoteService::~RemoteService() = default;

bool RemoteService::start(QString* error) {
  tokens_ = std::make_unique<AccessTokens>(options_.tokensPath);
  tokens_->load();
  // Any non-loopback address, a wildcard included, counts as open. The line port counts only when
  // the line protocol is on.
  const bool httpOpen = !options_.http.address.isLoopback();
  const bool tcpOpen = options_.lineProtocol && !options_.tcp.address.isLoopback();
  if ((httpOpen || tcpOpen) && tokens_->empty()) {
    *error = QStringLiteral("listening beyond this machine needs an access token: make one with "
                            "`wallctl remote token new` first");
    return false;
  }
  std::optional<QSslConfiguration> tls;
  // Giving either half of TLS requires both. Asking for TLS on the line port with neither given is
  // refused too.
  if (!options_.tlsCert.isEmpty() || !options_.tlsKey.isEmpty()) {
    if (options_.tlsCert.isEmpty() || options_.tlsKey.isEmpty()) {
      *error = QStringLiteral("TLS needs both a certificate and its key");
      return false;
    }
    tls = loadTls(options_.tlsCert, options_.tlsKey, error);
    if (!tls) return false;
  } else if (options_.tlsLine) {
    *error = QStringLiteral("the line protocol over TLS needs a certificate and its key");
    return false;
  }
  warnings_.clear();
  // Tokens cross the network in the clear without TLS.
  if (httpOpen && !tls) {
    warnings_.append(QStringLiteral("the HTTP port is open to the network without TLS: tokens and commands cross it "
                                    "in the clear (give a certificate and key)"));
  }
  if (tcpOpen && !(tls && options_.tlsLine)) {
    warnings_.append(QStringLiteral("the line port is open to the network without TLS: tokens and commands cross it "
                                    "in the clear"));
  }
  api_ = std::make_unique<WallApi>(app_);
  events_ = std::make_unique<EventHub>(*api_);
  events_->watchWall(app_.wall());
  http_ = std::make_unique<HttpApiServer>(*api_, *events_, *tokens_, httpOpen, options_.limits);
  // Parented to the HTTP server, so it is deleted along with it.
  auto* server = new FrontDoor(http_->webSockets(), options_.limits, http_.get());
  if (tls) server->setTls(*tls);
  if (!server->listen(options_.http.address, options_.http.port)) {
    *error = QStringLiteral("cannot listen on %1:%2: %3")
                 .arg(options_.http.address.toString())
                 .arg(options_.http.port)
                 .arg(server->errorString());
    return false;
  }
  http_->bind(server);
  // The bound port, which differs from the configured one when that was 0; the Host list below
  // uses it.
  httpPort_ = server->serverPort();
  http_->setAllowedHosts(allowedHosts(options_.http.address, httpPort_, options_.hostNames));
  if (options_.lineProtocol) {
    line_ = std::make_unique<LineServer>(*api_, *events_, *tokens_, tcpOpen, options_.limits);
    // The line port speaks TLS only when tlsLine asks for it, even if a certificate is loaded.
    if (tls && options_.tlsLine) line_->setTls(*tls);
    if (!line_->listen(options_.tcp.address, options_.tcp.port)) {
      *error = QStringLiteral("cannot listen on %1:%2: %3")
                   .arg(options_.tcp.address.toString())
                   .arg(options_.tcp.port)
                   .arg(line_->errorString());
      return false;
    }
    tcpPort_ = line_->serverPort();
  }
  return true;
}

}  // namespace wall::remote
