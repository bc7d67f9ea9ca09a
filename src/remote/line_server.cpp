#include "remote/line_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include "remote/access_tokens.h"
#include "remote/event_hub.h"
#include "remote/tls_setup.h"

namespace wall::remote {

namespace {

constexpr int kMaxLine = 1024;
constexpr int kMaxWaiting = 64;
constexpr qsizetype kMaxClients = 256;

const char* const kHelp =
    "switch UNITS SOURCE [INPUT] | power on|off all|UNITS | plan-recall N | plan-save N | plan-rename N NAME | "
    "write UNITS NAME|CODE VALUE | read UNITS NAME|CODE | pip-open UNITS SIZE POS | pip-close UNITS | "
    "timer-system on|off | get wall|plans|windows|timers|ports|sources | watch | unwatch | auth TOKEN | quit "
    "(UNITS: TOP,LEFT,BOTTOM,RIGHT from 1, or all)";

[[noreturn]] void bad(const QString& message) { throw ApiError{400, message}; }

// Decimal, as wallctl reads numbers: a leading zero is no octal.
int decimal(const QString& word, bool* ok) { return word.toInt(ok, 10); }

QJsonValue unitsWord(const QString& word) {
  if (word == QLatin1String("all")) return QStringLiteral("all");
  const QStringList parts = word.split(QLatin1Char(','));
  if (parts.size() != 4) bad(QStringLiteral("units must be TOP,LEFT,BOTTOM,RIGHT or all"));
  QJsonArray a;
  for (const QString& p : parts) {
    bool ok = false;
    const int n = decimal(p, &ok);
    if (!ok) bad(QStringLiteral("units must be whole numbers"));
    a.append(n);
  }
  return a;
}

QJsonValue numberWord(const QString& word, const char* what) {
  bool ok = false;
  const int n = decimal(word, &ok);
  if (!ok) bad(QStringLiteral("%1 must be a number").arg(QLatin1String(what)));
  return n;
}

// A command name, or a code as a number (decimal, or hexadecimal after 0x).
void nameOrCode(QJsonObject& body, const QString& word) {
  bool ok = false;
  const bool hex = word.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
  const int n = hex ? word.mid(2).toInt(&ok, 16) : decimal(word, &ok);
  if (ok) {
    body.insert("code", n);
  } else {
    body.insert("name", word);
  }
}

void expectWords(const QStringList& w, qsizetype lo, qsizetype hi, const char* usage) {
  if (w.size() < lo || w.size() > hi) bad(QStringLiteral("usage: %1").arg(QLatin1String(usage)));
}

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
  acceptGuard_ = new AcceptGuard(*this, QStringLiteral("line port"));
}

bool LineServer::isVerb(const QString& word) {
  static const QStringList verbs = {"switch",    "power", "plan-recall",  "plan-save", "plan-rename", "write",
                                    "read",      "pip-open", "pip-close", "timer-system", "get",     "watch",
                                    "unwatch",   "auth",  "help",         "quit"};
  return verbs.contains(word);
}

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
    if (!it->quiet->isActive()) it->quiet->start(limits_.authSeconds * 1000);
  } else if (it->watching) {
    it->quiet->stop();
  } else {
    it->quiet->start(limits_.idleSeconds * 1000);
  }
}

LineServer::Request LineServer::parse(const QString& line) {
  const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QString verb = w.value(0);
  Request r;
  r.method = QStringLiteral("POST");
  if (verb == QLatin1String("switch")) {
    expectWords(w, 3, 4, "switch UNITS SOURCE [INPUT]");
    r.path = QStringLiteral("/api/v1/switch");
    r.body.insert("units", unitsWord(w[1]));
    bool numeric = false;
    const int index = decimal(w[2], &numeric);
    r.body.insert("source", numeric ? QJsonValue(index) : QJsonValue(w[2]));
    if (w.size() == 4) r.body.insert("input", numberWord(w[3], "INPUT"));
  } else if (verb == QLatin1String("power")) {
    expectWords(w, 3, 3, "power on|off all|UNITS");
    if (w[1] != QLatin1String("on") && w[1] != QLatin1String("off")) bad(QStringLiteral("usage: power on|off all|UNITS"));
    r.path = QStringLiteral("/api/v1/power");
    r.body = QJsonObject{{"units", unitsWord(w[2])}, {"on", w[1] == QLatin1String("on")}};
  } else if (verb == QLatin1String("plan-recall") || verb == QLatin1String("plan-save")) {
    expectWords(w, 2, 2, "plan-recall|plan-save N");
    const int n = numberWord(w[1], "N").toInt();
    r.path = QStringLiteral("/api/v1/plans/%1/%2").arg(n).arg(verb.mid(5));
  } else if (verb == QLatin1String("plan-rename")) {
    if (w.size() < 3) bad(QStringLiteral("usage: plan-rename N NAME"));
    const int n = numberWord(w[1], "N").toInt();
    r.path = QStringLiteral("/api/v1/plans/%1/rename").arg(n);
    r.body.insert("name", w.mid(2).join(QLatin1Char(' ')));
  } else if (verb == QLatin1String("write")) {
    expectWords(w, 4, 4, "write UNITS NAME|CODE VALUE");
    r.path = QStringLiteral("/api/v1/command");
    r.body.insert("units", unitsWord(w[1]));
    nameOrCode(r.body, w[2]);
    r.body.insert("value", numberWord(w[3], "VALUE"));
  } else if (verb == QLatin1String("read")) {
    expectWords(w, 3, 3, "read UNITS NAME|CODE");
    r.path = QStringLiteral("/api/v1/read");
    r.body.insert("units", unitsWord(w[1]));
    nameOrCode(r.body, w[2]);
  } else if (verb == QLatin1String("pip-open")) {
    expectWords(w, 4, 4, "pip-open UNITS SIZE POS");
    r.path = QStringLiteral("/api/v1/windows/open");
    r.body = QJsonObject{{"units", unitsWord(w[1])}, {"size", numberWord(w[2], "SIZE")}, {"position", numberWord(w[3], "POS")}};
  } else if (verb == QLatin1String("pip-close")) {
    expectWords(w, 2, 2, "pip-close UNITS");
    r.path = QStringLiteral("/api/v1/windows/close");
    r.body.insert("units", unitsWord(w[1]));
  } else if (verb == QLatin1String("timer-system")) {
    expectWords(w, 2, 2, "timer-system on|off");
    if (w[1] != QLatin1String("on") && w[1] != QLatin1String("off")) bad(QStringLiteral("usage: timer-system on|off"));
    r.path = QStringLiteral("/api/v1/timers/system");
    r.body.insert("on", w[1] == QLatin1String("on"));
  } else if (verb == QLatin1String("get")) {
    static const QStringList things = {"wall", "plans", "windows", "timers", "ports", "sources"};
    expectWords(w, 2, 2, "get wall|plans|windows|timers|ports|sources");
    if (!things.contains(w[1])) bad(QStringLiteral("usage: get wall|plans|windows|timers|ports|sources"));
    r.method = QStringLiteral("GET");
    r.path = QStringLiteral("/api/v1/") + w[1];
  } else {
    bad(QStringLiteral("unknown command \"%1\" (try help)").arg(verb.left(32)));
  }
  return r;
}

void LineServer::incomingConnection(qintptr descriptor) {
  acceptGuard_->accepted(descriptor);
  if (QTcpSocket* socket = acceptedSocket(descriptor, tls_, this)) addPendingConnection(socket);
}

void LineServer::accept() {
  while (QTcpSocket* socket = nextPendingConnection()) {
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
    if (!tokensRequired_) c.role = Role::Operator;
    c.quiet = new QTimer(socket);
    c.quiet->setSingleShot(true);
    connect(c.quiet, &QTimer::timeout, this, [this, socket] {
      auto it = clients_.find(socket);
      if (it == clients_.end()) return;
      if (it->busy) {  // a long script is no idleness
        quietFor(socket);
        return;
      }
      socket->write(it->role ? "ERR idle too long; closing\r\n" : "ERR no access token given in time; closing\r\n");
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
    socket->readAll();
    return;
  }
  it->buffer += socket->readAll();
  qsizetype end;
  bool tooLong = false;
  while ((end = it->buffer.indexOf('\n')) >= 0) {
    tooLong = tooLong || end > kMaxLine;
    QByteArray line = it->buffer.left(end).trimmed();
    it->buffer.remove(0, end + 1);
    if (line.isEmpty()) continue;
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
  while (it != clients_.end() && !it->busy && !it->waiting.isEmpty()) {
    const QString line = QString::fromUtf8(it->waiting.takeFirst());
    const QString verb = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (verb == QLatin1String("quit")) {
      answer(socket, "OK");
      socket->disconnectFromHost();
      return;
    }
    if (verb == QLatin1String("help")) {
      answer(socket, QByteArray("OK ") + kHelp);
      continue;
    }
    if (verb == QLatin1String("auth")) {
      tokens_.load();
      const auto role = tokens_.check(line.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty).toStdString());
      if (role) it->role = role;
      answer(socket, role ? QByteArray("OK") : QByteArray("ERR the access token is not valid"));
      quietFor(socket);
      continue;
    }
    if (!it->role) {
      answer(socket, "ERR an access token is required: auth TOKEN");
      continue;
    }
    if (verb == QLatin1String("watch") || verb == QLatin1String("unwatch")) {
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
    it->busy = true;
    const QPointer<QTcpSocket> alive(socket);
    api_.handle(r.method, r.path, QJsonDocument(r.body).toJson(QJsonDocument::Compact), *it->role,
                [this, alive, get = r.method == QLatin1String("GET")](const ApiReply& reply) {
                  if (!alive) return;
                  auto c = clients_.find(alive.data());
                  if (c == clients_.end()) return;
                  if (reply.status >= 400) {
                    answer(alive, "ERR " + reply.body.value(QStringLiteral("error")).toString().toUtf8());
                  } else if (get || reply.body.contains(QStringLiteral("value"))) {
                    answer(alive, "OK " + QJsonDocument(reply.body).toJson(QJsonDocument::Compact));
                  } else {
                    answer(alive, "OK");
                  }
                  c->busy = false;
                  quietFor(alive);
                  // Answered from inside a handler: the next line waits for the loop.
                  QMetaObject::invokeMethod(this, [this, alive] { if (alive) next(alive); }, Qt::QueuedConnection);
                });
    it = clients_.find(socket);
  }
}

}  // namespace wall::remote
