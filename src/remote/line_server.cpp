/*
 * Serves the same API over a TCP (optionally TLS) line protocol: each newline-ended line gets one
 * "OK ..." or "ERR ..." answer, and watchers also receive "EVENT json" lines. accept() admits
 * sockets under a per-address and a total cap and gives each a Client entry keyed by its socket
 * with a single-shot quiet timer; readLines() splits input into queued lines; next() runs queued
 * lines one at a time, holding busy while an API call is pending and resuming through a queued
 * call. quietFor() sets the token or idle deadline. A socket missing from clients_ gets no further
 * lines run.
 */
#include "remote/line_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include "remote/access_tokens.h"
#include "remote/event_hub.h"
#include "remote/line_words.h"
#include "remote/tls_setup.h"

namespace wall::remote {

namespace {

// The longest line in bytes, and also the most an unfinished line may hold in the buffer.
constexpr int kMaxLine = 1024;
// The most lines queued behind a pending one before the connection is closed.
constexpr int kMaxWaiting = 64;
constexpr qsizetype kMaxClients = 256;

[[noreturn]] void bad(const QString& message) { throw ApiError{400, message}; }

}  // namespace

LineServer::LineServer(WallApi& api, EventHub& events, AccessTokens& tokens, bool tokensRequired,
                       const HttpLimits& limits, QObject* parent)
    : QTcpServer(parent),
      api_(api),
      events_(events),
      tokens_(tokens),
      tokensRequired_(tokensRequired),
      limits_(limits),
      perAddress_(limits.maxConnectionsPerAddress) {
  connect(this, &QTcpServer::newConnection, this, &LineServer::accept);
  connect(&events_, &EventHub::event, this, &LineServer::sendEvent);
  // Told of each descriptor in incomingConnection before its socket is made.
  acceptGuard_ = new AcceptGuard(*this, QStringLiteral("line port"));
}

bool LineServer::isVerb(const QString& word) { return isLineVerb(word); }

void LineServer::sendEvent(const QByteArray& json) {
  QList<QTcpSocket*> watchers;
  std::vector<qint64> backlogs;
  for (auto it = clients_.begin(); it != clients_.end(); ++it) {
    if (!it->watching) continue;
    watchers.append(it.key());
    backlogs.push_back(it.key()->bytesToWrite());
  }
  // Watchers that stopped reading are let go rather than buffered for.
  for (std::size_t i : clientsToDrop(backlogs, limits_.maxClientBacklog, limits_.maxTotalBacklog)) {
    QTcpSocket* socket = watchers[static_cast<qsizetype>(i)];
    clients_.remove(socket);
    // Its disconnected signal runs the deleteLater connected in accept, and the removal there
    // finds nothing left.
    socket->abort();  // its disconnect deletes it
  }
  const QByteArray line = "EVENT " + json + "\r\n";
  for (auto it = clients_.begin(); it != clients_.end(); ++it) {
    if (it->watching) it.key()->write(line);
  }
}

// The connection's deadline from now: the token when one is owed, else the
// idle time (none for a watcher, which listens by design).
void LineServer::quietFor(QTcpSocket* socket) {
  auto it = clients_.find(socket);
  if (it == clients_.end() || !it->quiet) return;
  if (!it->role) {
    // Started only if not already running, so lines sent before auth do not push the token
    // deadline back: with authSeconds 10, lines at 3 s and 8 s still close it at 10 s.
    if (!it->quiet->isActive()) it->quiet->start(limits_.authSeconds * 1000);
  } else if (it->watching) {
    it->quiet->stop();
  } else {
    // Restarted on every call, so each line or answer gives a full idle time again.
    it->quiet->start(limits_.idleSeconds * 1000);
  }
}

LineServer::Request LineServer::parse(const QString& line) {
  LineRequest r = parseLine(line);
  if (!r.ok()) bad(r.error);
  return Request{r.path, r.op, std::move(r.raw), std::move(r.take)};
}

QByteArray LineServer::help() {
  QByteArray h;
  for (const OperationSpec& op : operationTable()) {
    // Only operations marked for the line front end are listed, each usage followed by " | ".
    if (!(op.frontEnds & kLine)) continue;
    h += QByteArray::fromStdString(usageOf(op)) + " | ";
  }
  return h + "take OPERATION ARGS ; OPERATION ARGS ... (at most 64, all checked before any is sent) | "
             "get wall|plans|windows|timers|ports|sources|tours|alarms|history | watch | unwatch | auth TOKEN | quit "
             "(UNITS: all, ROW,COL or TOP,LEFT,BOTTOM,RIGHT from 1; numbers are decimal; "
             "\"alarm raise NAME\" is alarm-raise NAME, and so for every row of two words)";
}

void LineServer::incomingConnection(qintptr descriptor) {
  acceptGuard_->accepted(descriptor);
  // A null socket adds nothing pending.
  if (QTcpSocket* socket = acceptedSocket(descriptor, tls_, this)) addPendingConnection(socket);
}

void LineServer::accept() {
  while (QTcpSocket* socket = nextPendingConnection()) {
    // Connected before either refusal, so refused sockets are deleted too once they disconnect.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (!perAddress_.admit(socket)) {
      socket->write("ERR too many connections from this address\r\n");
      socket->disconnectFromHost();
      continue;
    }
    if (clients_.size() >= kMaxClients) {
      socket->write("ERR too many connections\r\n");
      socket->disconnectFromHost();
      continue;
    }
    Client c;
    // With tokens not required a connection starts with operator rights; otherwise it has none
    // until a valid auth.
    if (!tokensRequired_) c.role = Role::Operator;
    c.who = socket->peerAddress().toString();
    // Parented to the socket, so it is deleted with it.
    c.quiet = new QTimer(socket);
    c.quiet->setSingleShot(true);
    connect(c.quiet, &QTimer::timeout, this, [this, socket] {
      auto it = clients_.find(socket);
      // The timer can fire after the client's entry was removed.
      if (it == clients_.end()) return;
      if (it->busy) {  // a long script is no idleness
        quietFor(socket);
        return;
      }
      socket->write(it->role ? "ERR idle too long; closing\r\n" : "ERR no access token given in time; closing\r\n");
      // Removed before disconnecting, so no queued line runs afterwards.
      clients_.erase(it);
      socket->disconnectFromHost();
    });
    clients_.insert(socket, c);
    quietFor(socket);
    // The first timer of a connection without a token starts even before
    // a line; one that has rights waits for its idle time from now.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readLines(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { clients_.remove(socket); });
  }
}

void LineServer::readLines(QTcpSocket* socket) {
  auto it = clients_.find(socket);
  if (it == clients_.end()) {
    // Input from an untracked socket is read and dropped so it does not pile up.
    socket->readAll();
    return;
  }
  it->buffer += socket->readAll();
  qsizetype end;
  bool tooLong = false;
  while ((end = it->buffer.indexOf('\n')) >= 0) {
    // Sticky across this read: the long line and those after it are still queued, but the check
    // below closes the connection before next() runs any of them.
    tooLong = tooLong || end > kMaxLine;
    QByteArray line = it->buffer.left(end).trimmed();
    it->buffer.remove(0, end + 1);
    if (line.isEmpty()) continue;
    // Only the first non-empty line is checked for a known verb.
    if (!it->spoke) {
      // Someone else's protocol (a web page's request, a probe): nothing
      // of it is run, and nothing more is read.
      if (tooLong || !isVerb(QString::fromUtf8(line).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty))) {
        clients_.erase(it);
        socket->abort();
        return;
      }
      it->spoke = true;
    }
    it->waiting.append(line);
  }
  // A buffer over kMaxLine is an unfinished line already too long, e.g. 1025 bytes with no
  // newline.
  if (tooLong || it->buffer.size() > kMaxLine || it->waiting.size() > kMaxWaiting) {
    socket->write("ERR line too long or too many waiting; closing\r\n");
    socket->disconnectFromHost();
    clients_.erase(it);
    return;
  }
  quietFor(socket);
  next(socket);
}

void LineServer::answer(QTcpSocket* socket, const QByteArray& line) { socket->write(line + "\r\n"); }

void LineServer::next(QTcpSocket* socket) {
  auto it = clients_.find(socket);
  // Stops while a call is pending (busy) or once the client is gone; the reply resumes it.
  while (it != clients_.end() && !it->busy && !it->waiting.isEmpty()) {
    const QString line = QString::fromUtf8(it->waiting.takeFirst());
    const QString verb = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (verb == QLatin1String("quit")) {
      answer(socket, "OK");
      socket->disconnectFromHost();
      return;
    }
    if (verb == QLatin1String("help")) {
      answer(socket, QByteArray("OK ") + help());
      continue;
    }
    if (verb == QLatin1String("auth")) {
      // Reloaded first, so a token created while the service runs is accepted.
      tokens_.load();
      const std::string token = line.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty).toStdString();
      const auto role = tokens_.check(token);
      // A failed auth keeps any role the connection already had.
      if (role) {
        it->role = role;
        if (const auto id = tokens_.idOf(token)) it->who = QStringLiteral("token %1").arg(QString::fromStdString(*id));
      }
      answer(socket, role ? QByteArray("OK") : QByteArray("ERR the access token is not valid"));
      // After a successful auth the deadline switches from the token time to the idle time.
      quietFor(socket);
      continue;
    }
    // Every verb below this point needs a role.
    if (!it->role) {
      answer(socket, "ERR an access token is required: auth TOKEN");
      continue;
    }
    if (verb == QLatin1String("watch") || verb == QLatin1String("unwatch")) {
      // sendEvent writes only to watching clients, and quietFor stops a watcher's timer.
      it->watching = verb == QLatin1String("watch");
      answer(socket, "OK");
      quietFor(socket);
      continue;
    }
    Request r;
    try {
      r = parse(line);
    } catch (const ApiError& e) {
      answer(socket, "ERR " + e.message.toUtf8());
      continue;
    }
    // Set before the call because the reply may come at once from inside it; the reply checks
    // alive and the client entry, since either may be gone by then.
    it->busy = true;
    const QPointer<QTcpSocket> alive(socket);
    // Neither an operation nor a take: the line is a view read as a GET.
    const bool get = r.op == nullptr && r.take.empty();
    // A view and a take answer with their JSON, as the API does.
    const bool json = r.op == nullptr;
    auto reply = [this, alive, json](const ApiReply& answered) {
      if (!alive) return;
      auto c = clients_.find(alive.data());
      if (c == clients_.end()) return;
      if (answered.status >= 400) {
        answer(alive, "ERR " + answered.body.value(QStringLiteral("error")).toString().toUtf8());
      } else if (json || answered.body.contains(QStringLiteral("value"))) {
        answer(alive, "OK " + QJsonDocument(answered.body).toJson(QJsonDocument::Compact));
      } else {
        answer(alive, "OK");
      }
      c->busy = false;
      quietFor(alive);
      // Answered from inside a handler: the next line waits for the loop.
      QMetaObject::invokeMethod(this, [this, alive] { if (alive) next(alive); }, Qt::QueuedConnection);
    };
    if (get) {
      api_.handle(QStringLiteral("GET"), r.path, {}, *it->role, reply);
    } else if (!r.take.empty()) {
      std::vector<TakeMember> members;
      for (LineOperation& m : r.take) members.push_back(TakeMember{m.op, std::move(m.raw)});
      try {
        api_.runTake(std::move(members), *it->role, reply, OpCaller{QStringLiteral("line"), it->who});
      } catch (const ApiError& e) {
        // Errors thrown before any reply go through the same reply, so busy is cleared and the
        // next line still runs.
        reply(ApiReply{e.status, QJsonObject{{"error", e.message}}});
      }
    } else {
      api_.perform(*r.op, r.raw, *it->role, reply, OpCaller{QStringLiteral("line"), it->who});
    }
    // The call may have answered or removed clients already, so the entry is looked up again
    // instead of reusing the old iterator.
    it = clients_.find(socket);
  }
}

}  // namespace wall::remote
