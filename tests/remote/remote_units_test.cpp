// The remote room's parts on their own: addresses, tokens, the port lock.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "../cli/run_wallctl.h"
#include "io/port_owner_lock.h"
#include "remote/access_tokens.h"
#include "remote/remote_service.h"
#include "remote/request_framer.h"

namespace wall::remote {
namespace {

TEST(ParseEndpoint, AddressesAndPorts) {
  struct Case {
    const char* text;
    bool ok;
    const char* address;
    int port;
  };
  const Case cases[] = {
      {"127.0.0.1:8470", true, "127.0.0.1", 8470}, {"0.0.0.0:0", true, "0.0.0.0", 0},
      {"[::1]:9000", true, "::1", 9000},          {"localhost:80", true, "127.0.0.1", 80},
      {"127.0.0.1", false, "", 0},                {"127.0.0.1:65536", false, "", 0},
      {"127.0.0.1:-1", false, "", 0},             {"example.com:80", false, "", 0},
      {":80", false, "", 0},
  };
  for (const Case& c : cases) {
    const auto e = parseEndpoint(QString::fromLatin1(c.text));
    // ASSERT stops the test at the first case whose acceptance differs, so a wrongly accepted text
    // is never compared member by member.
    ASSERT_EQ(e.has_value(), c.ok) << c.text;
    if (!e) continue;
    // The address is compared through QHostAddress::toString, so the bracketed "[::1]" is expected
    // back without its brackets.
    EXPECT_EQ(e->address.toString().toStdString(), c.address) << c.text;
    EXPECT_EQ(e->port, c.port) << c.text;
  }
}

// A connection's bytes, cut into pieces as the network may cut them: the
// requests are framed alike however they are cut, and a refusal comes from
// the head alone.
TEST(RequestFramer, FramesRequestsAcrossPiecesAndRefusesFromTheHead) {
  struct Case {
    const char* name;
    QByteArray stream;
    int refusal;  // 0: none
  };
  const QByteArray get = "GET /api/v1/wall HTTP/1.1\r\nHost: x\r\n\r\n";
  // A body holding a blank line and the start of a head: still body.
  const QByteArray body = "{\"a\":\"\r\n\r\nGET / HTTP/1.1\"}";
  const QByteArray post = "POST /api/v1/power HTTP/1.1\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\n\r\n" + body;
  // The framer below has 100 as its body limit. A 100-byte body passes even with a lowercase
  // header name and two spaces before the number, 101 gives 413, a length that is chunked, not a
  // plain number or negative gives 411, and an overlong head gives 431.
  const Case cases[] = {
      {"requests in a row", get + post + get + post, 0},
      {"a body at the limit", "POST / HTTP/1.1\r\ncontent-length:  100\r\n\r\n" + QByteArray(100, 'x') + get, 0},
      {"a body over the limit", "POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", 413},
      {"over the limit after good requests", get + post + "POST / HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n", 413},
      {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
      {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: 1e3\r\n\r\n", 411},
      {"a negative length", "POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\n", 411},
      {"a head that never ends", "GET / HTTP/1.1\r\nX: " + QByteArray(20000, 'a'), 431},
      {"a long head after a request", post + "GET / HTTP/1.1\r\nX: " + QByteArray(17000, 'a') + "\r\n\r\n", 431},
  };
  for (const Case& c : cases) {
    // Pieces of 1, 3, 7 and 64 bytes and the whole stream at once, each with a fresh framer, so
    // every way of cutting must give the same refusal or none.
    for (qsizetype piece : {qsizetype{1}, qsizetype{3}, qsizetype{7}, qsizetype{64}, c.stream.size()}) {
      RequestFramer framer(100);
      int refused = 0;
      // Feeding stops at the first refusal; mid clips the last piece to what is left of the
      // stream.
      for (qsizetype at = 0; at < c.stream.size() && refused == 0; at += piece) {
        if (const auto r = framer.feed(c.stream.mid(at, piece))) refused = r->status;
      }
      EXPECT_EQ(refused, c.refusal) << c.name << ", pieces of " << piece;
    }
  }
  // A body's own bytes are never read as the next head: after a body that
  // looks like an oversized head, a good request still passes.
  const QByteArray lookalike = "PUT / HTTP/1.1\r\nContent-Length: 1000000\r\n\r\nyyyyy";
  // The lookalike is 48 bytes, under the limit of 100, so the POST head announcing it is accepted
  // and the lookalike is taken as that body, not as a head asking for 1000000 bytes.
  RequestFramer framer(100);
  EXPECT_FALSE(framer.feed("POST / HTTP/1.1\r\nContent-Length: " + QByteArray::number(lookalike.size()) + "\r\n\r\n"));
  EXPECT_FALSE(framer.feed(lookalike));
  EXPECT_FALSE(framer.feed(get));
}

TEST(AccessTokens, RolesAreCheckedAndRevoked) {
  test::TempDir dir;
  AccessTokens tokens(dir.file("t"));
  std::string error;
  const auto op = tokens.create(Role::Operator, &error);
  const auto admin = tokens.create(Role::Admin, &error);
  ASSERT_TRUE(op && admin) << error;
  EXPECT_NE(*op, *admin);
  // A second object over the same file knows both tokens only if create wrote them out.
  AccessTokens reread(dir.file("t"));
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.check(*op), Role::Operator);
  EXPECT_EQ(reread.check(*admin), Role::Admin);
  for (const std::string& wrong : {std::string(), std::string("wct_"), op->substr(0, op->size() - 1), *op + "0"}) {
    EXPECT_FALSE(reread.check(wrong).has_value()) << wrong;
  }
  // The operator token was made first and is expected at entries().front(). Revoking it must leave
  // *op refused at once, and an unknown id is refused with false.
  ASSERT_TRUE(reread.revoke(reread.entries().front().id, &error)) << error;
  EXPECT_FALSE(reread.check(*op).has_value());
  EXPECT_FALSE(reread.revoke("nosuchid", &error));
}

TEST(PortOwnerLock, ASecondOwnerIsToldWhoHoldsIt) {
  test::TempDir dir;
  const std::string settings = dir.file("Setting.ini");
  PortOwnerLock first;
  ASSERT_FALSE(first.acquire(settings, "wallcontrol").has_value());
  // Another process (flock locks belong to open files, so a child is used).
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  // The child holds its own PortOwnerLock, writes the refusal text (or "acquired") to the pipe,
  // and leaves with _exit, so no atexit handlers or static destructors run in it.
  if (child == 0) {
    PortOwnerLock second;
    const auto refusal = second.acquire(settings, "wallctl serve");
    const std::string text = refusal.value_or("acquired");
    (void)!write(pipeFds[1], text.data(), text.size());
    _exit(0);
  }
  // Closing the parent's write end lets read return 0 rather than block if the child writes
  // nothing; a failed read's -1 is clamped to 0 below.
  close(pipeFds[1]);
  char buffer[512] = {};
  const ssize_t n = read(pipeFds[0], buffer, sizeof buffer - 1);
  close(pipeFds[0]);
  waitpid(child, nullptr, 0);
  const std::string message(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  EXPECT_NE(message.find("in use by wallcontrol (pid " + std::to_string(getpid()) + ")"), std::string::npos) << message;
  first.release();
  PortOwnerLock again;
  EXPECT_FALSE(again.acquire(settings, "wallctl serve").has_value());
}

}  // namespace
}  // namespace wall::remote
