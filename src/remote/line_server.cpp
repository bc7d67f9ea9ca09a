#include "remote/line_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>

#include "remote/access_tokens.h"
#include "remote/event_hub.h"

namespace wall::remote {

namespace {

constexpr int kMaxLine = 1024;
constexpr int kMaxWaiting = 64;
constexpr qint64 kMaxBacklog = 4 * 1024 * 1024;
constexpr qsizetype kMaxClients = 256;

[[noreturn]] void bad(const QString& message) { throw ApiError{400, message}; }

}  // namespace

LineServer::LineServer(WallApi& api, EventHub& events, AccessTokens& tokens, bool tokensRequired, QObject* parent)
    : QTcpServer(parent), api_(api), events_(events), tokens_(tokens), tokensRequired_(tokensRequired) {
  connect(this, &QTcpServer::newConnection, this, &LineServer::accept);
  connect(&events_, &EventHub::event, this, [this](const QByteArray& json) {
    QList<QTcpSocket*> stalled;
    for (auto it = clients_.begin(); it != clients_.end(); ++it) {
      if (!it->watching) continue;
      // A watcher that stopped reading is let go rather than buffered for.
      if (it.key()->bytesToWrite() > kMaxBacklog) {
        stalled.append(it.key());
        continue;
      }
      it.key()->write("EVENT " + json + "\r\n");
    }
    for (QTcpSocket* socket : stalled) socket->abort();  // its disconnect removes it from the list
  });
}

LineServer::Request LineServer::parse(const QString& line) {
  const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QString verb = w.value(0);
  Request r;
  if (verb == QLatin1String("get")) {
    static const QStringList things = {"wall", "plans", "windows", "timers", "ports", "sources"};
    if (w.size() != 2 || !things.contains(w[1])) bad(QStringLiteral("usage: get wall|plans|windows|timers|ports|sources"));
    r.path = QStringLiteral("/api/v1/") + w[1];
    return r;
  }
  const OperationSpec* op = findOperation(verb.toStdString());
  if (!op || !(op->frontEnds & kLine)) bad(QStringLiteral("unknown command \"%1\" (try help)").arg(verb.left(32)));
  std::vector<std::string> words;
  for (qsizetype i = 1; i < w.size(); ++i) words.push_back(w[i].toStdString());
  try {
    r.raw = parseWords(op->args, words);
  } catch (const ArgError& e) {
    bad(QStringLiteral("%1 (usage: %2)").arg(QString::fromStdString(e.message), QString::fromStdString(usageOf(*op))));
  }
  r.op = op;
  return r;
}

QByteArray LineServer::help() {
  QByteArray h;
  for (const OperationSpec& op : operationTable()) {
    if (!(op.frontEnds & kLine)) continue;
    h += QByteArray::fromStdString(usageOf(op)) + " | ";
  }
  return h + "get wall|plans|windows|timers|ports|sources | watch | unwatch | auth TOKEN | quit "
             "(UNITS: all, ROW,COL or TOP,LEFT,BOTTOM,RIGHT from 1; numbers are decimal)";
}

void LineServer::accept() {
  while (QTcpSocket* socket = nextPendingConnection()) {
    if (clients_.size() >= kMaxClients) {
      socket->write("ERR too many connections\r\n");
      socket->disconnectFromHost();
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      continue;
    }
    Client c;
    if (!tokensRequired_) c.role = Role::Admin;
    clients_.insert(socket, c);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readLines(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      clients_.remove(socket);
      socket->deleteLater();
    });
  }
}

void LineServer::readLines(QTcpSocket* socket) {
  auto it = clients_.find(socket);
  if (it == clients_.end()) return;
  it->buffer += socket->readAll();
  qsizetype end;
  bool tooLong = false;
  while ((end = it->buffer.indexOf('\n')) >= 0) {
    tooLong = tooLong || end > kMaxLine;
    QByteArray line = it->buffer.left(end).trimmed();
    it->buffer.remove(0, end + 1);
    if (line.isEmpty()) continue;
    it->waiting.append(line);
  }
  if (tooLong || it->buffer.size() > kMaxLine || it->waiting.size() > kMaxWaiting) {
    socket->write("ERR line too long or too many waiting; closing\r\n");
    socket->disconnectFromHost();
    clients_.erase(it);
    return;
  }
  next(socket);
}

void LineServer::answer(QTcpSocket* socket, const QByteArray& line) { socket->write(line + "\r\n"); }

void LineServer::next(QTcpSocket* socket) {
  auto it = clients_.find(socket);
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
      tokens_.load();
      const auto role = tokens_.check(line.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty).toStdString());
      if (role) it->role = role;
      answer(socket, role ? QByteArray("OK") : QByteArray("ERR the access token is not valid"));
      continue;
    }
    if (!it->role) {
      answer(socket, "ERR an access token is required: auth TOKEN");
      continue;
    }
    if (verb == QLatin1String("watch") || verb == QLatin1String("unwatch")) {
      it->watching = verb == QLatin1String("watch");
      answer(socket, "OK");
      continue;
    }
    Request r;
    try {
      r = parse(line);
    } catch (const ApiError& e) {
      answer(socket, "ERR " + e.message.toUtf8());
      continue;
    }
    it->busy = true;
    const QPointer<QTcpSocket> alive(socket);
    const bool get = r.op == nullptr;
    auto reply = [this, alive, get](const ApiReply& answered) {
      if (!alive) return;
      auto c = clients_.find(alive.data());
      if (c == clients_.end()) return;
      if (answered.status >= 400) {
        answer(alive, "ERR " + answered.body.value(QStringLiteral("error")).toString().toUtf8());
      } else if (get || answered.body.contains(QStringLiteral("value"))) {
        answer(alive, "OK " + QJsonDocument(answered.body).toJson(QJsonDocument::Compact));
      } else {
        answer(alive, "OK");
      }
      c->busy = false;
      // Answered from inside a handler: the next line waits for the loop.
      QMetaObject::invokeMethod(this, [this, alive] { if (alive) next(alive); }, Qt::QueuedConnection);
    };
    if (get) {
      api_.handle(QStringLiteral("GET"), r.path, {}, *it->role, reply);
    } else {
      api_.perform(*r.op, r.raw, *it->role, reply);
    }
    it = clients_.find(socket);
  }
}

}  // namespace wall::remote
