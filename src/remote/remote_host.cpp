/*
 * Runs the remote service as the session's remote settings say and rebuilds it when they change.
 * The constructor subscribes to session changes and applies once. A system change queues another
 * apply. That apply rereads the settings and acts only if they differ from the last ones applied:
 * it drops the running service, starts a new one if enabled, and emits stateChanged. The getters
 * report the outcome of the last apply.
 */
#include "remote/remote_host.h"

#include "core/app/session.h"
#include "io/app_context.h"
#include "remote/remote_service.h"

namespace wall::remote {

RemoteHost::RemoteHost(AppContext& app, std::string tokensPath, QObject* parent)
    : QObject(parent), app_(app), tokensPath_(std::move(tokensPath)) {
  listener_ = app_.session().listen([this](Changes c) {
    // Queued: the service is not replaced inside the notice that asked for it.
    if (c.has(Change::system)) QMetaObject::invokeMethod(this, [this] { apply(); }, Qt::QueuedConnection);
  });
  apply();
}

RemoteHost::~RemoteHost() { app_.session().unlisten(listener_); }

QString RemoteHost::httpAddress() const {
  return service_ ? QStringLiteral("%1:%2").arg(httpHost_).arg(service_->httpPort()) : QString();
}

QString RemoteHost::tcpAddress() const {
  return service_ ? QStringLiteral("%1:%2").arg(tcpHost_).arg(service_->tcpPort()) : QString();
}

void RemoteHost::apply() {
  const RemoteSettings wanted = readRemoteSettings(app_.session().file());
  // Unchanged settings keep the running service, so other system changes cause no restart.
  if (applied_ && *applied_ == wanted) return;
  applied_ = wanted;
  // The old service is dropped before the new one starts, freeing its ports to be bound again.
  service_.reset();
  error_.clear();
  warnings_.clear();
  if (wanted.enabled) {
    const auto http = parseEndpoint(QString::fromStdString(wanted.http));
    const auto tcp = parseEndpoint(QString::fromStdString(wanted.tcp));
    if (!http || !tcp) {
      // Names the HTTP address when that one is bad, else the TCP one.
      error_ = QStringLiteral("bad address: %1").arg(QString::fromStdString(http ? wanted.tcp : wanted.http));
    } else {
      RemoteOptions options;
      options.http = *http;
      options.tcp = *tcp;
      options.tokensPath = tokensPath_;
      options.tlsCert = QString::fromStdString(wanted.tlsCert);
      options.tlsKey = QString::fromStdString(wanted.tlsKey);
      auto service = std::make_unique<RemoteService>(app_, options);
      // On failure error_ keeps start's reason and service_ stays empty, so serving() is false.
      if (service->start(&error_)) {
        httpHost_ = http->address.toString();
        tcpHost_ = tcp->address.toString();
        warnings_ = service->warnings();
        tls_ = !wanted.tlsCert.empty();
        service_ = std::move(service);
      }
    }
  }
  emit stateChanged();
}

}  // namespace wall::remote
