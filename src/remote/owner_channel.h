#pragma once
// The wall's owner takes other programs' requests: while wallcontrol or
// `wallctl serve` holds the wall's lock, wallctl's commands that change the
// wall are carried out here, by the program that holds the ports and the
// session, instead of behind its back in the settings file. A local socket
// beside the settings file, open to the owner's own user only.
//
// One request per line, JSON: {"op": NAME, "words": [...]} for a row of the
// operation table, read by the same word parser as wallctl and the line
// protocol; {"take": [{"op": NAME, "words": [...]}, ...]} for several as one
// take (POST /api/v1/take's checks and answer); {"get": VIEW} for a view.
// One answer per line: {"status": N, "body": {...}}.

#include <QObject>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace wall {
class AppContext;
}

namespace wall::remote {

class WallApi;

class OwnerChannel : public QObject {
  Q_OBJECT
 public:
  OwnerChannel(AppContext& app, std::string settingsPath, QObject* parent = nullptr);
  ~OwnerChannel() override;

  // Listens on the socket beside the settings file; false with `error` set
  // when it cannot.
  bool start(QString* error);

 private:
  void accept();
  void readRequest(QLocalSocket* socket);

  std::unique_ptr<WallApi> api_;
  std::string path_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace wall::remote
