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
#include <memory>
#include <optional>
#include <vector>

#include "core/app/operation_table.h"
#include "core/link/selection.h"
#include "io/operation_history.h"
#include "io/script_runner.h"
#include "io/take_runner.h"

namespace wall {

class AppContext;
class OperationRunner;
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
  // `caller` is who the history names ("api" and the token's id unless said).
  // A query (`?since=...`) is read by the routes that take one.
  void handle(const QString& method, const QString& path, const QByteArray& body, Role role, ApiDone done,
              const OpCaller& caller = OpCaller{QStringLiteral("api"), {}});

  // Snapshots the event stream sends along with its notices.
  QJsonObject wallJson() const;
  QJsonObject plansJson() const;
  QJsonObject windowsJson() const;
  QJsonObject timersJson() const;
  QJsonObject portsJson() const;
  QJsonObject sourcesJson() const;
  // The tours defined and the one that runs ("running": null when none).
  QJsonObject toursJson() const;
  // The alarms' definitions, the raised ones and the units the one on the
  // wall covers.
  QJsonObject alarmsJson() const;
  // Moves on with every change that the snapshots above (but the ports')
  // may show: a copy of a snapshot made at one count holds while it stays.
  quint64 snapshotGeneration() const { return generation_; }

  AppContext& app() { return app_; }

  // The operation table's rows a request names, for the line protocol and
  // wallctl through the wall's owner: `raw` checked and carried out as the
  // API does, with the same answer.
  void perform(const OperationSpec& op, const RawArgs& raw, Role role, ApiDone done,
               const OpCaller& caller = OpCaller{QStringLiteral("api"), {}});

  // The history: GET /history?since=&until=&frontEnd=&result=&after=&limit=
  // and POST /history/{id}/undo.
  QJsonObject historyJson(const QString& query) const;

  // A take of rows already read (the line protocol's, the owner's): every
  // member checked, rights first, each on what the ones before will leave,
  // then carried out in turn. Throws ApiError for a member that refuses the
  // list ("operations[i]: ..."), before anything is sent. `dryRun`: only
  // checked, and answered with what the take would send and change.
  void runTake(std::vector<TakeMember> members, Role role, const ApiDone& done, const OpCaller& caller,
               bool dryRun = false);

 signals:
  // A script submitted through the API or the schedule runs.
  void scriptProgress(quint64 id, int done, int total);

 private:
  QJsonObject buildWallJson() const;
  QJsonObject viewJson(ReplyView view) const;

  void dispatch(const QString& method, const QString& path, const QStringList& parts, const QJsonObject& body,
                Role role, ApiDone& done, const QString& query, const OpCaller& caller);
  bool historyRoute(const QString& method, const QStringList& parts, const QJsonObject& body, ApiDone& done,
                    const QString& query, const OpCaller& caller);
  // POST /api/v1/take: every member checked before any is sent, then each
  // carried out in turn, planned on what the one before it left.
  void take(const QJsonObject& body, Role role, const ApiDone& done, const OpCaller& caller);

  AppContext& app_;
  Session& session_;
  std::unique_ptr<OperationRunner> operations_;
  mutable std::optional<QJsonObject> wallCache_;  // wallJson() until the next change
  quint64 generation_ = 0;
  int listener_ = 0;
};

// Sent reports as JSON: what went out and what a closed port dropped.
QJsonObject reportJson(const ScriptReport& report);
// The tours and the timer entries that start or stop them, as GET /tours
// shows them ("running" null: the running tour is the running wall's).
QJsonObject tourDefinitionsJson(const Session& session);

}  // namespace remote
}  // namespace wall
