#pragma once
// The desktop program's remote control: serves the API, page and line
// protocol while the program runs when its settings say so ([Remote]), and
// follows a change of those settings at once. The running wall is the
// program's own; the API's events report it as `wallctl serve`'s do.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "core/app/remote_settings.h"

namespace wall {

class AppContext;

namespace remote {

class RemoteService;

class RemoteHost : public QObject {
  Q_OBJECT
 public:
  RemoteHost(AppContext& app, std::string tokensPath, QObject* parent = nullptr);
  ~RemoteHost() override;

  bool serving() const { return service_ != nullptr; }
  // The addresses served on (ports as bound), when serving.
  QString httpAddress() const;
  QString tcpAddress() const;
  // Why it does not serve although asked to (empty otherwise).
  QString error() const { return error_; }
  // What the service found worth saying as it started (no TLS on a network address).
  QStringList warnings() const { return warnings_; }
  bool tls() const { return tls_; }

 signals:
  void stateChanged();

 private:
  void apply();

  AppContext& app_;
  std::string tokensPath_;
  std::optional<RemoteSettings> applied_;
  std::unique_ptr<RemoteService> service_;
  QString error_;
  QStringList warnings_;
  bool tls_ = false;
  QString httpHost_;
  QString tcpHost_;
  int listener_ = 0;
};

}  // namespace remote
}  // namespace wall
