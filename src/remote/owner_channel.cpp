/*
 * Serves one JSON request per connection on a local socket and runs it through a private WallApi
 * with the Admin role. start clears any stale socket at the path, listens with access for the
 * current user only, and wires accept. accept hooks each socket's readyRead to readRequest.
 * readRequest takes a single line, marks the socket busy so later data is ignored, and reads it as
 * a view GET, a take or a single operation. Its completion callback writes one status and body
 * line and then disconnects.
 */
#include "remote/owner_channel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <optional>

#include "core/app/operation_table.h"
#include "io/operation_history.h"
#include "io/port_owner_lock.h"
#include "io/take_runner.h"
#include "remote/line_words.h"
#include "remote/wall_api.h"

namespace wall::remote {

namespace {

// The bound on one request: a line is read at most this long, and a socket holding more than this
// with no newline is aborted.
constexpr qsizetype kMaxRequest = 64 * 1024;

// Flushed at once because the callback that calls this disconnects right after.
void answer(QLocalSocket* socket, int status, const QJsonObject& body) {
  socket->write(QJsonDocument(QJsonObject{{"status", status}, {"body", body}}).toJson(QJsonDocument::Compact) + "\n");
  socket->flush();
}

// One row of the operation table as a request names it, {"op": NAME,
// "words": [...]}, its words read by wallctl's parser; nothing, with the
// reason, when it is not one.
std::optional<TakeMember> operationOf(const QJsonObject& request, QString* error) {
  // A missing or non-string "op" reads as an empty name.
  const OperationSpec* op = findOperation(request["op"].toString().toStdString());
  if (!op) {
    *error = QStringLiteral("unknown operation");
    return std::nullopt;
  }
  std::vector<std::string> words;
  // Non-string entries become empty words, and a missing "words" is an empty array, so the row's
  // own argument rules decide whether that is enough.
  for (const QJsonValue& w : request["words"].toArray()) words.push_back(w.toString().toStdString());
  try {
    // parseWords reports bad words by throwing ArgError, whose message becomes the reason.
    return TakeMember{op, parseWords(op->args, words)};
  } catch (const ArgError& e) {
    *error = QString::fromStdString(e.message);
    return std::nullopt;
  }
}

}  // namespace

OwnerChannel::OwnerChannel(AppContext& app, std::string settingsPath, QObject* parent)
    : QObject(parent), api_(std::make_unique<WallApi>(app)), path_(PortOwnerLock::socketPathFor(settingsPath)) {}

// server_ is non-null only after a successful start, since start resets it on failure, so a socket
// file this object never created is not removed.
OwnerChannel::~OwnerChannel() {
  if (server_) {
    server_->close();
    QFile::remove(QString::fromStdString(path_));
  }
}

bool OwnerChannel::start(QString* error) {
  server_ = std::make_unique<QLocalServer>();
  // Only the current user can connect, which is what lets readRequest grant Admin to every
  // request.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  const QString path = QString::fromStdString(path_);
  // We hold the wall's lock: a socket left here belongs to an owner that died.
  QLocalServer::removeServer(path);
  if (!server_->listen(path)) {
    if (error) *error = QStringLiteral("cannot listen on %1: %2").arg(path, server_->errorString());
    server_.reset();
    return false;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, &OwnerChannel::accept);
  return true;
}

void OwnerChannel::accept() {
  // Drains every pending connection, as one newConnection signal may stand for several.
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void OwnerChannel::readRequest(QLocalSocket* socket) {
  // One request per connection: once a line has been taken, further readyRead signals are ignored
  // until the socket closes.
  if (socket->property("busy").toBool()) return;
  if (!socket->canReadLine()) {
    // A partial line waits for more data, but past kMaxRequest bytes without a newline the
    // connection is dropped.
    if (socket->bytesAvailable() > kMaxRequest) socket->abort();
    return;
  }
  const QByteArray line = socket->readLine(kMaxRequest);
  socket->setProperty("busy", true);
  const QJsonObject request = QJsonDocument::fromJson(line).object();
  // Guards the callback, which may run after the socket is gone if the answer comes later.
  const QPointer<QLocalSocket> alive(socket);
  auto done = [alive](const ApiReply& reply) {
    if (!alive) return;
    answer(alive, reply.status, reply.body);
    alive->disconnectFromServer();
  };
  // The socket is the owner's user's alone: that user has every right.
  if (request.contains("get")) {
    // The view name goes into the API path as given, so the API decides what it names.
    api_->handle(QStringLiteral("GET"), QStringLiteral("/api/v1/") + request["get"].toString(), {}, Role::Admin, done);
    return;
  }
  if (request.contains("take")) {
    const QJsonArray list = request["take"].toArray();
    // The same 1 to kMaxTakeMembers bound that the line protocol applies to a take.
    if (list.isEmpty() || list.size() > kMaxTakeMembers) {
      done(ApiReply{400, QJsonObject{{"error", QStringLiteral("a take holds 1 to %1 operations").arg(kMaxTakeMembers)}}});
      return;
    }
    std::vector<TakeMember> members;
    for (qsizetype i = 0; i < list.size(); ++i) {
      QString error;
      std::optional<TakeMember> m = operationOf(list[i].toObject(), &error);
      if (!m) {
        // The index is zero-based: a bad third member answers "operations[2]: ..." and no member
        // is run.
        done(ApiReply{400, QJsonObject{{"error", QStringLiteral("operations[%1]: %2").arg(i).arg(error)}}});
        return;
      }
      members.push_back(std::move(*m));
    }
    try {
      // An ApiError thrown while starting the take becomes the answer, carrying its own status.
      api_->runTake(std::move(members), Role::Admin, done, wallctlCaller());
    } catch (const ApiError& e) {
      done(ApiReply{e.status, QJsonObject{{"error", e.message}}});
    }
    return;
  }
  QString error;
  const std::optional<TakeMember> m = operationOf(request, &error);
  if (!m) {
    done(ApiReply{400, QJsonObject{{"error", error}}});
    return;
  }
  api_->perform(*m->op, m->raw, Role::Admin, done, wallctlCaller());
}

}  // namespace wall::remote
