#pragma once
// The desktop program's remote control: serves the API, page and line
// protocol while the program runs when its settings say so ([Remote]), and
// follows a change of those settings at once. The program's own window
// runs the timer system, so the service does not.

#include <QObject>
#include <QString>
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
  quint16 httpPort() const;
  // "" when off; the addresses when serving; why not, when it failed.
  QString state() const { return state_; }

 signals:
  void stateChanged(const QString& state);

 private:
  void apply();

  AppContext& app_;
  std::string tokensPath_;
  std::optional<RemoteSettings> applied_;
  std::unique_ptr<RemoteService> service_;
  QString state_;
  int listener_ = 0;
};

}  // namespace remote
}  // namespace wall
