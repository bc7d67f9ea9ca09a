#pragma once
// The control API's operations, one entry per method and path, shared by
// the HTTP server and the text-line protocol. Each request is checked in
// full before anything is sent or written; a bad one gets a 4xx and changes
// nothing. What is sent comes from the same operations the window and
// wallctl call (core/app, the session), run on the application's script
// runner; the reply is given once the script has run, so a caller sees
// whether the wall got it.

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/link/selection.h"
#include "io/script_runner.h"

namespace wall {

class AppContext;
class Session;

namespace remote {

enum class Role { Operator, Admin };

struct ApiReply {
  int status = 200;
  QJsonObject body;
};
using ApiDone = std::function<void(const ApiReply&)>;

// A refusal: the status and the message the caller reads.
struct ApiError {
  int status;
  QString message;
};

class WallApi : public QObject {
  Q_OBJECT
 public:
  explicit WallApi(AppContext& app, QObject* parent = nullptr);
  ~WallApi() override;

  // Handles one request. `done` is called exactly once, at once or when the
  // request's script has run. `body` is the raw JSON (empty for none).
  void handle(const QString& method, const QString& path, const QByteArray& body, Role role, ApiDone done);

  // Snapshots the event stream sends along with its notices.
  QJsonObject wallJson() const;
  QJsonObject plansJson() const;
  QJsonObject windowsJson() const;
  QJsonObject timersJson() const;
  QJsonObject portsJson() const;
  QJsonObject sourcesJson() const;
  // Moves on with every change that the snapshots above (but the ports')
  // may show: a copy of a snapshot made at one count holds while it stays.
  quint64 snapshotGeneration() const { return generation_; }

  AppContext& app() { return app_; }

 signals:
  // What the session does not hold: the power the API last sent.
  void powerChanged();
  // A script submitted through the API or the schedule runs.
  void scriptProgress(quint64 id, int done, int total);

 private:
  QJsonObject buildWallJson() const;
  using Finisher = std::function<ApiReply(const ScriptReport&)>;

  void dispatch(const QString& method, const QStringList& parts, const QJsonObject& body, Role role, ApiDone& done);
  // Sends `script` and answers when it has run; `finish` applies what the
  // operation keeps once its script went out.
  void runScript(Script script, ScriptKind kind, Finisher finish, ApiDone done);
  void scriptFinished(const ScriptReport& report);

  Selection unitsArg(const QJsonObject& body) const;
  void power(const QJsonObject& body, ApiDone done);
  void switchSource(const QJsonObject& body, ApiDone done);
  void command(const QJsonObject& body, ApiDone done);
  void readBack(const QJsonObject& body, ApiDone done);
  void planAction(int plan, const QString& action, const QJsonObject& body, ApiDone done);
  void openWindow(const QJsonObject& body, ApiDone done);
  void closeWindow(const QJsonObject& body, ApiDone done);
  void addTimer(const QJsonObject& body, ApiDone& done);
  void rawScript(const QJsonObject& body, ApiDone done);

  AppContext& app_;
  Session& session_;
  struct Pending {
    Finisher finish;
    ApiDone done;
  };
  QHash<quint64, Pending> pending_;
  // Per unit, row-major: what the API last switched it to (unknown at start).
  std::vector<std::optional<bool>> power_;
  mutable std::optional<QJsonObject> wallCache_;  // wallJson() until the next change
  quint64 generation_ = 0;
  int listener_ = 0;
};

// Sent reports as JSON: what went out and what a closed port dropped.
QJsonObject reportJson(const ScriptReport& report);

}  // namespace remote
}  // namespace wall
