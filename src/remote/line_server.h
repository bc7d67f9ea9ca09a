#pragma once
// The text-line protocol for room controllers, on TCP: one command a line
// in wallctl's words, answered in order with one line, "OK" (with JSON for
// what was asked) or "ERR <message>". `watch` adds the event stream as
// "EVENT <json>" lines. Telnet-friendly: CR LF or LF, blanks around words
// ignored. Lines longer than 1024 bytes, or more than 64 waiting, end the
// connection; at most 256 connections are served at once. Words reach the
// same API as HTTP, never a shell.
//
//   switch 1,1,2,4 HDMI 3      power on all      power off 1,1,1,1
//   plan-recall 2    plan-save 2    plan-rename 2 NAME
//   write 1,1,1,1 NAME|CODE VALUE    read 1,1,1,1 NAME|CODE
//   pip-open 1,1,2,2 SIZE POS    pip-close 1,1,2,2
//   timer-system on|off    get wall|plans|windows|timers|ports|sources
//   watch    unwatch    auth TOKEN    help    quit

#include <QHash>
#include <QTcpServer>

#include "remote/wall_api.h"

class QTcpSocket;

namespace wall::remote {

class AccessTokens;
class EventHub;

class LineServer : public QTcpServer {
  Q_OBJECT
 public:
  LineServer(WallApi& api, EventHub& events, AccessTokens& tokens, bool tokensRequired, QObject* parent = nullptr);

  // Turns one line into what it asks for: a view to read (`get`, its API
  // path) or a row of the operation table with its words, read by the same
  // parser as wallctl's. An ApiError for a line that is not a command.
  struct Request {
    QString path;                       // a GET of a view
    const OperationSpec* op = nullptr;  // else an operation
    RawArgs raw;
  };
  static Request parse(const QString& line);
  // The help line: the table's rows offered here, then the protocol's own words.
  static QByteArray help();

 private:
  struct Client {
    QByteArray buffer;
    QList<QByteArray> waiting;
    bool busy = false;
    bool watching = false;
    std::optional<Role> role;
  };

  void accept();
  void readLines(QTcpSocket* socket);
  void next(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const QByteArray& line);

  WallApi& api_;
  EventHub& events_;
  AccessTokens& tokens_;
  bool tokensRequired_;
  QHash<QTcpSocket*, Client> clients_;
};

}  // namespace wall::remote
