#pragma once
// The text-line protocol for room controllers, on TCP: one command a line
// in wallctl's words, answered in order with one line, "OK" (with JSON for
// what was asked) or "ERR <message>". `watch` adds the event stream as
// "EVENT <json>" lines. Telnet-friendly: CR LF or LF, blanks around words
// ignored. Numbers are decimal, as in wallctl (a code may also be 0x..).
// Words reach the same API as HTTP, never a shell.
//
// The port speaks only this language: a first line that is not one of its
// commands (an HTTP request a web page sent, binary) closes the connection
// at once, before anything after it is read. Lines longer than 1024 bytes,
// or more than 64 waiting, end the connection; at most 256 connections are
// served at once, and so many from one address. A connection that owes its
// token (`auth`) past the time allowed, or that sends nothing for the idle
// time while it does not `watch`, is closed. A watcher that falls behind
// the events is let go, as is the furthest behind when all of them together
// hold too much.
//
//   switch 1,1,2,4 HDMI 3      power on all      power off 1,1,1,1
//   plan-recall 2    plan-save 2    plan-rename 2 NAME
//   write 1,1,1,1 NAME|CODE VALUE    read 1,1,1,1 NAME|CODE
//   pip-open 1,1,2,2 SIZE POS    pip-close 1,1,2,2
//   timer-system on|off    get wall|plans|windows|timers|ports|sources|tours
//   tour-set NAME PLAN:SECONDS ...    tour-start NAME|N    tour-pause    tour-resume    tour-stop
//   take switch 1,1,2,2 HDMI 3 ; plan-recall 2 ; power on all
//   watch    unwatch    auth TOKEN    help    quit
//
// A take is several of the operations above as one request, parted by a
// semicolon standing alone: all are checked before any is sent, and one
// that would be refused refuses the line ("ERR operations[i]: ..."); the
// answer is the API's take's ("OK {json}"). The line's length limit holds.

#include <QHash>
#include <QSslConfiguration>
#include <QTcpServer>
#include <optional>

#include "remote/connection_guard.h"
#include "remote/http_api_server.h"
#include "remote/line_words.h"
#include "remote/wall_api.h"

class QTcpSocket;
class QTimer;

namespace wall::remote {

class AccessTokens;
class EventHub;

class LineServer : public QTcpServer {
  Q_OBJECT
 public:
  LineServer(WallApi& api, EventHub& events, AccessTokens& tokens, bool tokensRequired, const HttpLimits& limits,
             QObject* parent = nullptr);

  // Speak TLS on every connection from now on.
  void setTls(const QSslConfiguration& tls) { tls_ = tls; }

  // A word this protocol knows as the start of a line.
  static bool isVerb(const QString& word);

  // Turns one line into what it asks for: a view to read (`get`, its API
  // path), a row of the operation table with its words, read by the same
  // parser as wallctl's, or a take of several. An ApiError for a line that
  // is not a command.
  struct Request {
    QString path;                       // a GET of a view
    const OperationSpec* op = nullptr;  // else an operation
    RawArgs raw;
    std::vector<LineOperation> take;    // else a take's members
  };
  static Request parse(const QString& line);
  // The help line: the table's rows offered here, then the protocol's own words.
  static QByteArray help();

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  struct Client {
    QByteArray buffer;
    QList<QByteArray> waiting;
    bool busy = false;
    bool watching = false;
    bool spoke = false;  // a first line was taken
    std::optional<Role> role;
    QString who;  // the history's name for the client: its token's id, or its address
    QTimer* quiet = nullptr;  // the auth or idle deadline
  };

  void accept();
  void readLines(QTcpSocket* socket);
  void next(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const QByteArray& line);
  void sendEvent(const QByteArray& json);
  void quietFor(QTcpSocket* socket);

  WallApi& api_;
  EventHub& events_;
  AccessTokens& tokens_;
  bool tokensRequired_;
  HttpLimits limits_;
  AddressLimit perAddress_;
  AcceptGuard* acceptGuard_ = nullptr;
  std::optional<QSslConfiguration> tls_;
  QHash<QTcpSocket*, Client> clients_;
};

}  // namespace wall::remote
