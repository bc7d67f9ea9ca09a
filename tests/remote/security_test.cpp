// Tokens and limits: beyond the loopback nothing is served without a token;
// operator and admin tokens; the per-address rate limit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QHostAddress>
#include <QJsonArray>
#include <QTcpSocket>

#include "remote/access_tokens.h"
#include "serve_fixture.h"

namespace wall::test {
namespace {

std::string lastLine(const std::string& text) {
  std::string s = text;
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s.substr(s.rfind('\n') + 1);
}

TEST(RemoteSecurity, BeyondTheLoopbackATokenIsNeeded) {
  TempDir dir;
  const std::string settings = dir.file("Setting.ini");
  // No token made yet: the service refuses to listen openly.
  const RunResult refused = runWallctl({"--settings", settings, "serve", "--demo", "--http", "0.0.0.0:0", "--tcp", "0.0.0.0:0"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("wallctl remote token new"), std::string::npos) << refused.err;

  const RunResult op = runWallctl({"--settings", settings, "remote", "token", "new"});
  const RunResult admin = runWallctl({"--settings", settings, "remote", "token", "new", "--role", "admin"});
  ASSERT_EQ(op.status, 0) << op.err;
  ASSERT_EQ(admin.status, 0) << admin.err;
  const QByteArray opToken = QByteArray::fromStdString(lastLine(op.out));
  const QByteArray adminToken = QByteArray::fromStdString(lastLine(admin.out));
  ASSERT_GE(opToken.size(), 40);
  // Only hashes are kept, readable by the owner alone.
  const std::string stored = dir.read("Setting.ini.tokens");
  EXPECT_EQ(stored.find(opToken.toStdString()), std::string::npos);
  EXPECT_EQ(stored.find(adminToken.toStdString()), std::string::npos);
  struct stat st{};
  ASSERT_EQ(stat(dir.file("Setting.ini.tokens").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  Served served(dir, {"--http", "0.0.0.0:0", "--tcp", "0.0.0.0:0"});
  ASSERT_TRUE(served.running());
  auto bearer = [](const QByteArray& t) { return QList<std::pair<QByteArray, QByteArray>>{{"Authorization", "Bearer " + t}}; };
  const QByteArray script = R"({"script":"send 1 FB B0 00 00 10 01 AE\n"})";
  struct Case {
    QByteArray method;
    QString path;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    int status;
  };
  const std::vector<Case> cases = {
      {"GET", "/api/v1/wall", {}, {}, 401},
      {"GET", "/api/v1/wall", {}, bearer("wct_0000"), 401},
      {"GET", "/api/v1/wall", {}, {{"Authorization", opToken}}, 401},
      {"GET", "/api/v1/wall", {}, bearer(opToken), 200},
      {"POST", "/api/v1/script", script, bearer(opToken), 403},
      {"POST", "/api/v1/script", script, bearer(adminToken), 200},
      {"GET", "/", {}, {}, 200},  // the page itself holds nothing; it asks for a token
  };
  for (const Case& c : cases) {
    EXPECT_EQ(served.http(c.method, c.path, c.body, c.headers).status, c.status)
        << c.method.toStdString() << " " << c.path.toStdString() << " " << (c.headers.isEmpty() ? "" : c.headers[0].second.toStdString());
  }

  LineClient line(served.tcpPort());
  EXPECT_TRUE(line.ask("get wall").startsWith("ERR an access token is required"));
  EXPECT_TRUE(line.ask("auth wct_0000").startsWith("ERR"));
  EXPECT_EQ(line.ask("auth " + opToken), "OK");
  EXPECT_TRUE(line.ask("get wall").startsWith("OK {"));

  // A revoked token stops working at once.
  const RunResult list = runWallctl({"--settings", settings, "remote", "token", "list"});
  const std::string opId = list.out.substr(0, list.out.find(' '));
  ASSERT_EQ(runWallctl({"--settings", settings, "remote", "token", "revoke", opId}).status, 0);
  EXPECT_EQ(served.http("GET", "/api/v1/wall", {}, bearer(opToken)).status, 401);
  EXPECT_EQ(served.http("GET", "/api/v1/wall", {}, bearer(adminToken)).status, 200);
}

// A request whose body is over the limit is refused from its head, on a
// connection that served requests before: the service does not wait for
// (or keep) the body, answers 413 and closes; other clients go on.
TEST(RemoteSecurity, AnOversizedBodyIsRefusedBeforeItIsSent) {
  TempDir dir;
  Served served(dir);
  ASSERT_TRUE(served.running());
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(served.httpPort()));
  ASSERT_TRUE(waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
  QByteArray got;
  const auto replyEnded = [&] {
    got += socket.readAll();
    const qsizetype head = got.indexOf("\r\n\r\n");
    const qsizetype at = got.indexOf("Content-Length: ");
    return head > 0 && at > 0 && got.size() >= head + 4 + got.mid(at + 16, got.indexOf("\r\n", at) - at - 16).toInt();
  };
  const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(served.httpPort()) + "\r\n";
  socket.write("GET /api/v1/wall HTTP/1.1\r\n" + host + "\r\n");
  ASSERT_TRUE(waitFor(replyEnded));
  EXPECT_TRUE(got.startsWith("HTTP/1.1 200")) << got.toStdString();

  // 100 MB announced, a few bytes sent: the answer comes at once.
  got.clear();
  socket.write("POST /api/v1/switch HTTP/1.1\r\n" + host + "Content-Type: application/json\r\n"
               "Content-Length: 100000000\r\n\r\n{\"units\":");
  ASSERT_TRUE(waitFor(replyEnded)) << got.toStdString();
  EXPECT_TRUE(got.startsWith("HTTP/1.1 413")) << got.toStdString();
  EXPECT_NE(got.indexOf("\"error\":\"the body is larger than 65536 bytes\""), -1) << got.toStdString();
  EXPECT_TRUE(waitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));

  // The wall is as it was, and the service serves the next client.
  const HttpResult wall = served.http("GET", "/api/v1/wall");
  EXPECT_EQ(wall.status, 200);
}

TEST(RemoteSecurity, TheRateLimitAnswers429) {
  TempDir dir;
  Served served(dir, {"--rate", "1"});
  ASSERT_TRUE(served.running());
  std::vector<int> statuses;
  for (int i = 0; i < 30; ++i) statuses.push_back(served.http("GET", "/api/v1/ports").status);
  EXPECT_EQ(statuses.front(), 200);
  EXPECT_NE(std::find(statuses.begin(), statuses.end(), 429), statuses.end());
}

}  // namespace
}  // namespace wall::test
