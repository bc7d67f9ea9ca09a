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

quint16 RemoteHost::httpPort() const { return service_ ? service_->httpPort() : 0; }

void RemoteHost::apply() {
  const RemoteSettings wanted = readRemoteSettings(app_.session().file());
  if (applied_ && *applied_ == wanted) return;
  applied_ = wanted;
  service_.reset();
  QString state;
  if (wanted.enabled) {
    const auto http = parseEndpoint(QString::fromStdString(wanted.http));
    const auto tcp = parseEndpoint(QString::fromStdString(wanted.tcp));
    if (!http || !tcp) {
      state = tr("地址无效: %1").arg(QString::fromStdString(http ? wanted.tcp : wanted.http));
    } else {
      RemoteOptions options;
      options.http = *http;
      options.tcp = *tcp;
      options.runSchedule = false;
      options.tokensPath = tokensPath_;
      auto service = std::make_unique<RemoteService>(app_, options);
      QString error;
      if (service->start(&error)) {
        state = tr("远程控制: http://%1:%2  tcp %3:%4")
                    .arg(http->address.toString())
                    .arg(service->httpPort())
                    .arg(tcp->address.toString())
                    .arg(service->tcpPort());
        service_ = std::move(service);
      } else {
        state = error;
      }
    }
  }
  state_ = state;
  emit stateChanged(state_);
}

}  // namespace wall::remote
