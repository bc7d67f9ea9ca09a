// Who may reach the service, and that no one client can take it from the
// others: the Host a request names, the rights of a caller without a token
// on the loopback, the line port's own language, names that would break
// the settings file, connections that never end or never read, and the
// port that must accept again after the system refused an accept.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>
#include <fstream>
#include <memory>
#include <regex>

#include "remote/connection_guard.h"
#include "remote/remote_service.h"
#include "serve_fixture.h"

namespace wall::test {
namespace {

std::string lastLine(const std::string& text) {
  std::string s = text;
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s.substr(s.rfind('\n') + 1);
}

// A raw connection, from a chosen local address (127.0.0.2 is another
// client to the service, as another machine would be).
class RawClient {
 public:
  // `receiveBuffer`: the kernel's buffer for what arrives (0: its own),
  // small for a client that is to fall behind.
  RawClient(int port, const QString& from = QStringLiteral("127.0.0.1"), int receiveBuffer = 0) {
    socket_.bind(QHostAddress(from));
    if (receiveBuffer > 0) socket_.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, receiveBuffer);
    socket_.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    socket_.waitForConnected(static_cast<int>(std::chrono::milliseconds(kWait).count()));
  }
  QTcpSocket& socket() { return socket_; }
  void send(const QByteArray& bytes) {
    socket_.write(bytes);
    socket_.flush();
  }
  // One whole HTTP reply (its head and Content-Length body), or what came
  // before the connection ended.
  QByteArray reply() {
    waitFor([this] {
      got_ += socket_.readAll();
      const qsizetype head = got_.indexOf("\r\n\r\n");
      const qsizetype at = got_.toLower().indexOf("content-length: ");
      if (head > 0 && at > 0 &&
          got_.size() >= head + 4 + got_.mid(at + 16, got_.indexOf("\r\n", at) - at - 16).toInt()) {
        return true;
      }
      return socket_.state() != QAbstractSocket::ConnectedState;
    });
    QByteArray r = got_;
    got_.clear();
    return r;
  }
  // Everything until the service closes the connection; false when it did not.
  bool readUntilClosed(QByteArray* all = nullptr) {
    const bool closed = waitFor([this] {
      got_ += socket_.readAll();
      return socket_.state() == QAbstractSocket::UnconnectedState;
    });
    got_ += socket_.readAll();
    if (all) *all = got_;
    return closed;
  }

 private:
  QTcpSocket socket_;
  QByteArray got_;
};

int statusOf(const QByteArray& reply) { return reply.startsWith("HTTP/1.1 ") ? reply.mid(9, 3).toInt() : 0; }

QByteArray get(const QString& host, const QByteArray& path = "/api/v1/wall", const QByteArray& extra = {}) {
  QByteArray r = "GET " + path + " HTTP/1.1\r\n";
  if (!host.isNull()) r += "Host: " + host.toUtf8() + "\r\n";
  return r + extra + "\r\n";
}

QByteArray post(const QString& host, const QByteArray& path, const QByteArray& body, const QByteArray& extra = {}) {
  return "POST " + path + " HTTP/1.1\r\nHost: " + host.toUtf8() +
         "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extra +
         "\r\n" + body;
}

QJsonValue unitPower(Served& served) {
  return served.http("GET", "/api/v1/wall").json["units"].toArray()[0].toObject()["power"];
}

TEST(RemoteGuard, OnlyTheServicesOwnHostIsServed) {
  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  const QString port = QString::number(served.httpPort());
  struct Case {
    QString host;
    QByteArray path;
    int status;
  };
  const Case cases[] = {
      {"127.0.0.1:" + port, "/api/v1/wall", 200},
      {"localhost:" + port, "/api/v1/wall", 200},
      {"LOCALHOST:" + port, "/", 200},
      {"[::1]:" + port, "/api/v1/wall", 200},
      // A name someone's resolver points at this machine (rebinding).
      {"evil.test:" + port, "/api/v1/wall", 403},
      {"evil.test:" + port, "/", 403},
      {"127.0.0.1.evil.test:" + port, "/api/v1/wall", 403},
      {"127.0.0.1:1", "/api/v1/wall", 403},
      {"127.0.0.1", "/api/v1/wall", 403},
      {"", "/api/v1/wall", 403},
      {QString(), "/api/v1/wall", 403},
  };
  for (const Case& c : cases) {
    RawClient client(served.httpPort());
    client.send(get(c.host, c.path));
    EXPECT_EQ(statusOf(client.reply()), c.status) << c.host.toStdString() << " " << c.path.toStdString();
  }

  // The rebinding attack itself: a page on evil.test that posts to "its
  // own" server, Origin and Host alike. Refused; the wall is untouched.
  RawClient attacker(served.httpPort());
  attacker.send(post("evil.test:" + port, "/api/v1/power", R"({"units":"all","on":false})",
                     "Origin: http://evil.test:" + port.toUtf8() + "\r\n"));
  const QByteArray refused = attacker.reply();
  EXPECT_EQ(statusOf(refused), 403) << refused.toStdString();
  EXPECT_NE(refused.indexOf("the Host header does not name this service"), -1);
  EXPECT_TRUE(unitPower(served).isNull());
  // The same request with the service's own name goes through.
  RawClient own(served.httpPort());
  own.send(post("127.0.0.1:" + port, "/api/v1/power", R"({"units":"all","on":false})"));
  EXPECT_EQ(statusOf(own.reply()), 200);
  EXPECT_EQ(unitPower(served), QJsonValue(false));

  // The event stream alike.
  for (const auto& [host, open] : {std::pair<QString, bool>{"evil.test:" + port, false}, {"localhost:" + port, true}}) {
    QWebSocket ws;
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/events").arg(port)));
    request.setRawHeader("Host", host.toUtf8());
    int messages = 0;
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [&](const QString&) { ++messages; });
    ws.open(request);
    waitFor([&] { return messages > 0 || ws.closeCode() == QWebSocketProtocol::CloseCodePolicyViolated; });
    EXPECT_EQ(messages > 0, open) << host.toStdString() << " " << ws.closeReason().toStdString();
  }
}

// On the loopback a caller without a token looks and operates; the raw
// script form and the factory reset need an admin token, and the factory
// reset the factory code too, as the desktop asks for it.
TEST(RemoteGuard, LoopbackWithoutATokenOperatesButDoesNotAdminister) {
  TempDir dir;
  const std::string settings = dir.file("Setting.ini");
  const RunResult admin = runWallctl({"--settings", settings, "remote", "token", "new", "--role", "admin"});
  const RunResult op = runWallctl({"--settings", settings, "remote", "token", "new"});
  ASSERT_EQ(admin.status, 0) << admin.err;
  const QByteArray adminToken = QByteArray::fromStdString(lastLine(admin.out));
  const QByteArray opToken = QByteArray::fromStdString(lastLine(op.out));
  Served served(dir);
  ASSERT_TRUE(served.running());
  using Headers = QList<std::pair<QByteArray, QByteArray>>;
  const Headers none;
  const Headers asAdmin{{"Authorization", "Bearer " + adminToken}};
  const Headers asOperator{{"Authorization", "Bearer " + opToken}};
  const QByteArray script = R"({"script":"send 1 FB B0 00 00 10 01 AE\n"})";
  struct Case {
    const char* what;
    QString path;
    QByteArray body;
    Headers headers;
    int status;
  };
  const std::vector<Case> cases = {
      {"read", "/api/v1/wall", {}, none, 200},
      {"operate", "/api/v1/power", R"({"units":"all","on":true})", none, 200},
      {"raw script, no token", "/api/v1/script", script, none, 403},
      {"raw script, operator", "/api/v1/script", script, asOperator, 403},
      {"raw script, admin", "/api/v1/script", script, asAdmin, 200},
      {"factory reset by code, no token", "/api/v1/command",
       R"({"units":"all","code":196,"value":1,"factoryCode":"3846"})", none, 403},
      {"factory reset by code 0xC6, operator", "/api/v1/command",
       R"({"units":"all","code":198,"value":1,"factoryCode":"3846"})", asOperator, 403},
      {"factory reset, admin without the code", "/api/v1/command", R"({"units":"all","code":196,"value":1})", asAdmin,
       403},
      {"factory reset, admin with a wrong code", "/api/v1/command",
       R"({"units":"all","code":196,"value":1,"factoryCode":"3845"})", asAdmin, 403},
      {"factory reset, admin with the code", "/api/v1/command",
       R"({"units":"all","code":196,"value":1,"factoryCode":"3846"})", asAdmin, 200},
      {"a factory code on another command", "/api/v1/command",
       R"({"units":"all","code":16,"value":1,"factoryCode":"3846"})", asAdmin, 400},
      {"an ordinary command, no token", "/api/v1/command", R"({"units":"all","code":16,"value":1})", none, 200},
      // A whole-number check that would be undefined for a huge double.
      {"1e300 as a code", "/api/v1/command", R"({"units":"all","code":1e300,"value":1})", none, 400},
      {"-1e300 as a value", "/api/v1/command", R"({"units":"all","code":16,"value":-1e300})", none, 400},
  };
  for (const Case& c : cases) {
    const HttpResult r = served.http("POST", c.path, c.body, c.headers);
    const int status = c.body.isEmpty() ? served.http("GET", c.path, {}, c.headers).status : r.status;
    EXPECT_EQ(status, c.status) << c.what << ": " << r.body.toStdString();
  }
  // The line protocol's caller without a token has the same rights.
  LineClient line(served.tcpPort());
  EXPECT_EQ(line.ask("power on all"), "OK");
  const QByteArray reset = line.ask("write all 196 1");
  EXPECT_TRUE(reset.startsWith("ERR the factory reset needs an admin token")) << reset.toStdString();
  EXPECT_TRUE(line.ask("write all 0xC4 1").startsWith("ERR the factory reset needs an admin token"));
}

// A web page can make a browser send HTTP to the line port: its first line
// is no command of this protocol, so nothing of it runs and the connection
// ends at once.
TEST(RemoteGuard, TheLinePortClosesOnAForeignFirstLine) {
  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"an HTTP request with commands in its body",
       "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\nContent-Length: 40\r\n\r\n"
       "\npower off 1,1,1,1\nplan-rename 1 pwned\n"},
      {"a header line first", "Origin: http://evil.test\r\npower off all\r\n"},
      {"a TLS hello", QByteArray::fromHex("160301002a0100002603") + "\npower off all\n"},
      {"a blank line, then HTTP", "\r\nGET / HTTP/1.1\r\npower off all\r\n"},
  };
  for (const Case& c : cases) {
    RawClient client(served.tcpPort());
    client.send(c.bytes);
    QByteArray answered;
    EXPECT_TRUE(client.readUntilClosed(&answered)) << c.what;
    EXPECT_EQ(answered, QByteArray()) << c.what;
  }
  // None of it ran: the units' power is unknown and plan 1 has its name.
  EXPECT_TRUE(unitPower(served).isNull());
  EXPECT_NE(served.http("GET", "/api/v1/plans").json["plans"].toArray()[0].toObject()["name"].toString(), "pwned");
  // A room controller speaking the protocol is served as before.
  LineClient line(served.tcpPort());
  EXPECT_TRUE(line.ask("help").startsWith("OK "));
  EXPECT_EQ(line.ask("power off 1,1,1,1"), "OK");
  EXPECT_EQ(unitPower(served), QJsonValue(false));
  // After the first line an unknown word is only an error.
  EXPECT_TRUE(line.ask("GET / HTTP/1.1").startsWith("ERR unknown command"));
  EXPECT_TRUE(line.ask("help").startsWith("OK "));
}

// Numbers on the line are decimal, as wallctl reads them.
TEST(RemoteGuard, LineNumbersAreDecimal) {
  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  LineClient line(served.tcpPort());
  EXPECT_EQ(line.ask("plan-rename 010 ten"), "OK");
  EXPECT_EQ(line.ask("plan-rename 08 eight"), "OK");  // no octal digit error either
  const QJsonArray plans = served.http("GET", "/api/v1/plans").json["plans"].toArray();
  EXPECT_EQ(plans[9].toObject()["name"].toString(), "ten");
  EXPECT_EQ(plans[7].toObject()["name"].toString(), "eight");
}

// A name holding a control character is refused by every front end, and
// the settings file stays whole for every reader.
TEST(RemoteGuard, NamesWithControlCharactersAreRefusedEverywhere) {
  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  LineClient line(served.tcpPort());
  EXPECT_EQ(line.ask(QByteArray("plan-rename 9 x\0y", 17)), "ERR the name holds a control character");
  EXPECT_EQ(line.ask("plan-rename 9 x\x01y"), "ERR the name holds a control character");
  EXPECT_EQ(line.ask("plan-rename 9 x\ry"), "ERR the name holds a control character");
  for (const char* name : {"a\\u0000b", "a\\nb", "a\\rb", "a\\tb", "\\u007f"}) {
    const HttpResult r = served.http("POST", "/api/v1/plans/9/rename", QByteArray(R"({"name":")") + name + "\"}");
    EXPECT_EQ(r.status, 400) << name;
    EXPECT_EQ(r.json["error"].toString(), "the name holds a control character") << name;
  }
  // A good name is taken, the file holds no NUL and reads on.
  EXPECT_EQ(line.ask("plan-rename 9 nine"), "OK");
  const std::string file = dir.read("Setting.ini");
  EXPECT_EQ(file.find('\0'), std::string::npos);
  EXPECT_EQ(served.http("GET", "/api/v1/plans").json["plans"].toArray()[8].toObject()["name"].toString(), "nine");
  EXPECT_EQ(served.stop(), 0);  // 0: the settings were saved at the stop

  // wallctl: a usage error, exit 2, nothing stored.
  const std::string settings = dir.file("Setting.ini");
  const RunResult tab = runWallctl({"--settings", settings, "plan", "rename", "9", "x\ty"});
  EXPECT_EQ(tab.status, 2) << tab.err;
  const bool said = tab.err.find("预案名不能含控制字符") != std::string::npos ||
                    tab.err.find("control characters") != std::string::npos;
  EXPECT_TRUE(said) << tab.err;
  const RunResult list = runWallctl({"--settings", settings, "plan", "list"});
  EXPECT_NE(list.out.find("9 nine"), std::string::npos) << list.out;
}

// A settings file that cannot be read is not served on defaults (and the
// built-in logins): the service says why and does not start.
TEST(RemoteGuard, AnUnreadableSettingsFileIsNotServed) {
  TempDir dir;
  dir.write("Setting.ini", std::string("[Plan]\nName9=x\0y\n", 17));
  const RunResult r = runWallctl({"--settings", dir.file("Setting.ini"), "serve", "--demo", "--http", "127.0.0.1:0",
                                  "--tcp", "127.0.0.1:0"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("the settings file cannot be read"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("listening"), std::string::npos) << r.out;
}

// One address holding many connections does not hold a port: the others
// are answered during the flood, and idle connections end.
TEST(RemoteGuard, IdleConnectionsEndAndOneAddressCannotFillAPort) {
  TempDir dir;
  Served served(dir, {"--idle-timeout", "3"});
  ASSERT_TRUE(served.running());
  const QString host = QStringLiteral("127.0.0.1:%1").arg(served.httpPort());
  constexpr int kFlood = 60;  // more than one address may hold

  std::vector<std::unique_ptr<RawClient>> http;
  int answered = 0;
  for (int i = 0; i < kFlood; ++i) {
    http.push_back(std::make_unique<RawClient>(served.httpPort()));
    http.back()->send(get(host));
  }
  for (auto& c : http) {
    if (statusOf(c->reply()) == 200) {
      ++answered;
      c->send("GET /api/v1/wall HTTP/1.1\r\nHost: ");  // and a head that never ends
    }
  }
  EXPECT_GT(answered, 0);
  EXPECT_LT(answered, kFlood);
  std::vector<std::unique_ptr<RawClient>> line;
  for (int i = 0; i < kFlood; ++i) line.push_back(std::make_unique<RawClient>(served.tcpPort()));

  // During the flood: another address is served on both ports.
  RawClient other(served.httpPort(), QStringLiteral("127.0.0.2"));
  other.send(get(host));
  EXPECT_EQ(statusOf(other.reply()), 200);
  RawClient otherLine(served.tcpPort(), QStringLiteral("127.0.0.2"));
  otherLine.send("help\r\n");
  EXPECT_TRUE(waitFor([&] { return otherLine.socket().canReadLine(); }));
  EXPECT_TRUE(otherLine.socket().readLine().startsWith("OK "));

  // Idle connections end by themselves: the flood is gone.
  for (auto& c : http) EXPECT_TRUE(c->readUntilClosed());
  int tooMany = 0;
  int idle = 0;
  for (auto& c : line) {
    QByteArray said;
    EXPECT_TRUE(c->readUntilClosed(&said));
    tooMany += said.startsWith("ERR too many connections from this address");
    idle += said.startsWith("ERR idle too long");
  }
  EXPECT_GT(tooMany, 0);
  EXPECT_GT(idle, 0);
  EXPECT_EQ(tooMany + idle, kFlood);
  // And the first address is served again.
  RawClient again(served.httpPort());
  again.send(get(host));
  EXPECT_EQ(statusOf(again.reply()), 200);
  LineClient lineAgain(served.tcpPort());
  EXPECT_TRUE(lineAgain.ask("help").startsWith("OK "));
}

// Beyond the loopback a line connection that does not give its token in
// time is closed: it holds no slot that room controllers need.
// A client that cannot set a header (a browser) gives its token as a
// subprotocol beside the stream's own: admitted with a good one, the stream's
// subprotocol chosen; closed (1008) with a wrong one; never from the URL.
TEST(RemoteGuard, TheEventStreamTakesItsTokenFromASubprotocol) {
  TempDir dir;
  const RunResult op = runWallctl({"--settings", dir.file("Setting.ini"), "remote", "token", "new"});
  ASSERT_EQ(op.status, 0) << op.err;
  const QString token = QString::fromStdString(lastLine(op.out));
  Served served(dir, {"--http", "0.0.0.0:0", "--auth-timeout", "1"});
  ASSERT_TRUE(served.running());
  const QUrl url(QStringLiteral("ws://127.0.0.1:%1/api/v1/events").arg(served.httpPort()));
  struct Case {
    const char* name;
    QStringList protocols;
    QUrl url;
    bool admitted;
  };
  const Case cases[] = {
      {"the token as a subprotocol", {"wallcontrol.events", "wallcontrol.events.token." + token}, url, true},
      {"a wrong token", {"wallcontrol.events", "wallcontrol.events.token.wct_00"}, url, false},
      {"no token at all", {"wallcontrol.events"}, url, false},
      {"the token in the URL is not read", {}, QUrl(url.toString() + "?token=" + token), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWebSocket ws;
    int messages = 0;
    bool closed = false;
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [&](const QString&) { ++messages; });
    QObject::connect(&ws, &QWebSocket::disconnected, [&] { closed = true; });
    QWebSocketHandshakeOptions options;
    options.setSubprotocols(c.protocols);
    ws.open(c.url, options);
    if (c.admitted) {
      EXPECT_TRUE(waitFor([&] { return messages >= 3; }));
      EXPECT_EQ(ws.subprotocol(), "wallcontrol.events");
      EXPECT_FALSE(closed);
    } else {
      EXPECT_TRUE(waitFor([&] { return closed; }));
      EXPECT_EQ(messages, 0);
      EXPECT_EQ(ws.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    }
  }
}

TEST(RemoteGuard, ALineConnectionOwingItsTokenIsClosed) {
  TempDir dir;
  const RunResult op = runWallctl({"--settings", dir.file("Setting.ini"), "remote", "token", "new"});
  ASSERT_EQ(op.status, 0) << op.err;
  const QByteArray token = QByteArray::fromStdString(lastLine(op.out));
  Served served(dir, {"--tcp", "0.0.0.0:0", "--auth-timeout", "1", "--idle-timeout", "600"});
  ASSERT_TRUE(served.running());
  RawClient silent(served.tcpPort());
  RawClient authed(served.tcpPort());
  authed.send("auth " + token + "\r\n");
  QByteArray said;
  EXPECT_TRUE(silent.readUntilClosed(&said));
  EXPECT_EQ(said, "ERR no access token given in time; closing\r\n");
  // The one that gave its token is still served.
  EXPECT_TRUE(waitFor([&] { return authed.socket().canReadLine(); }));
  EXPECT_EQ(authed.socket().readLine(), "OK\r\n");
  authed.send("help\r\n");
  EXPECT_TRUE(waitFor([&] { return authed.socket().canReadLine(); }));
  EXPECT_TRUE(authed.socket().readLine().startsWith("OK "));
}

// Out of file descriptors, an accept fails: the port accepts again once
// descriptors are free, and the failure is said (once).
TEST(RemoteGuard, TheLinePortAcceptsAgainAfterAnAcceptError) {
  TempDir dir;
  const std::string command = "ulimit -n 64 && exec '" + std::string(WALLCTL_PATH) + "' --settings '" +
                              dir.file("Setting.ini") +
                              "' serve --demo --http 127.0.0.1:0 --tcp 127.0.0.1:0 --idle-timeout 600 2>&1";
  ChildProcess serve("/bin/sh", {"-c", command});
  const auto listening = serve.waitForLine("listening on", kWait);
  ASSERT_TRUE(listening.has_value());
  std::smatch m;
  ASSERT_TRUE(std::regex_search(*listening, m, std::regex(R"(tcp [^ ]*:(\d+))")));
  const int port = std::stoi(m[1]);
  // Connections from many addresses (each within its own bound) until the
  // service has no descriptor left for the next one.
  std::vector<std::unique_ptr<QTcpSocket>> hogs;
  bool refused = false;
  for (int a = 2; a < 40 && !refused; ++a) {
    for (int i = 0; i < 8; ++i) {
      hogs.push_back(std::make_unique<QTcpSocket>());
      hogs.back()->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(a)));
      hogs.back()->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    }
    refused = serve.waitForLine("cannot accept connections", std::chrono::milliseconds(500)).has_value();
  }
  ASSERT_TRUE(refused || serve.waitForLine("cannot accept connections", kWait).has_value());
  hogs.clear();
  // Descriptors free again: a fresh client is answered.
  bool served = false;
  waitFor([&] {
    LineClient fresh(port);
    served = fresh.connected() && fresh.ask("help").startsWith("OK ");
    return served;
  });
  EXPECT_TRUE(served);
  int said = 0;
  for (const std::string& l : serve.output()) said += l.find("cannot accept connections") != std::string::npos;
  EXPECT_LE(said, 1);  // once, however often the accept was retried
}

// Clients that never read are let go; one that reads gets every event.
TEST(RemoteGuard, ClientsThatNeverReadAreLetGo) {
  TempDir dir;
  dir.write("Setting.ini", "[SETTING]\nRow=30\nCol=30\n");
  Served served(dir, {"--rate", "100000"});
  ASSERT_TRUE(served.running());
  const QByteArray host = QByteArray("127.0.0.1:") + QByteArray::number(served.httpPort());
  RawClient stalledWs(served.httpPort(), QStringLiteral("127.0.0.1"), 4096);
  stalledWs.socket().setReadBufferSize(4096);
  stalledWs.send("GET /api/v1/events HTTP/1.1\r\nHost: " + host +
                 "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                 "Sec-WebSocket-Version: 13\r\n\r\n");
  RawClient stalledLine(served.tcpPort(), QStringLiteral("127.0.0.1"), 4096);
  stalledLine.socket().setReadBufferSize(4096);
  stalledLine.send("watch\r\n");

  QWebSocket reader;
  int events = 0;
  qint64 readerBytes = 0;
  QObject::connect(&reader, &QWebSocket::textMessageReceived, [&](const QString& m) {
    ++events;
    readerBytes += m.size();
  });
  reader.open(QUrl(QStringLiteral("ws://%1/api/v1/events").arg(QString::fromUtf8(host))));
  ASSERT_TRUE(waitFor([&] { return events >= 3; }));

  // Each power change is one wall event of some 80 KB (900 units).
  constexpr int kChanges = 300;
  for (int i = 0; i < kChanges; ++i) {
    ASSERT_EQ(served.post("/api/v1/power", QJsonObject{{"units", "all"}, {"on", i % 2 == 0}}).status, 200);
  }
  // The reader keeps up with every change.
  ASSERT_TRUE(waitFor([&] { return events >= kChanges; }));
  const int expected = events;
  stalledWs.socket().setReadBufferSize(0);
  stalledLine.socket().setReadBufferSize(0);
  QByteArray ws, watched;
  EXPECT_TRUE(stalledWs.readUntilClosed(&ws));
  EXPECT_TRUE(stalledLine.readUntilClosed(&watched));
  // Cut off long before what the reader got (some 24 MB).
  EXPECT_LT(ws.size(), readerBytes / 2);
  EXPECT_LT(watched.size(), readerBytes / 2);
  EXPECT_EQ(reader.state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(served.post("/api/v1/power", QJsonObject{{"units", "all"}, {"on", true}}).status, 200);
  EXPECT_TRUE(waitFor([&] { return events > expected; }));
}

TEST(RemoteGuardUnits, TheFurthestBehindAreDropped) {
  using remote::clientsToDrop;
  struct Case {
    const char* what;
    std::vector<qint64> backlogs;
    std::vector<std::size_t> dropped;
  };
  const Case cases[] = {
      {"all within", {10, 20, 30}, {}},
      {"one over its own bound", {10, 101, 30}, {1}},
      {"at the bound is kept", {100, 60}, {}},
      {"the total over: the largest goes first", {90, 80, 70}, {0}},
      {"over both", {200, 90, 80, 70}, {0, 1}},
      {"the total needs two to go", {100, 100, 100, 10}, {0, 1}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    auto got = clientsToDrop(c.backlogs, 100, 160);
    EXPECT_EQ(got, c.dropped) << c.what;
  }
}

TEST(RemoteGuardUnits, AllowedHostsAreTheServicesOwnNames) {
  using remote::allowedHosts;
  const QStringList loopback = allowedHosts(QHostAddress::LocalHost, 8470, {});
  EXPECT_EQ(loopback, (QStringList{"127.0.0.1:8470", "localhost:8470", "[::1]:8470"}));
  const QStringList named = allowedHosts(QHostAddress(QStringLiteral("192.0.2.7")), 80, {"wall.example"});
  EXPECT_EQ(named, (QStringList{"192.0.2.7:80", "192.0.2.7", "wall.example:80", "wall.example"}));
  const QStringList any = allowedHosts(QHostAddress::Any, 8470, {});
  EXPECT_TRUE(any.contains("127.0.0.1:8470"));
  EXPECT_FALSE(any.contains("evil.test:8470"));
}

}  // namespace
}  // namespace wall::test
