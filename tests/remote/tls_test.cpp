// The service over TLS: HTTPS, WSS and the line protocol with a
// certificate made at test time; plain text on a TLS port gets nothing.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QWebSocket>
#include <regex>

#include "serve_fixture.h"

namespace wall::test {
namespace {

// A self-signed certificate for 127.0.0.1, in `dir`; false without openssl.
bool makeCertificate(const TempDir& dir) {
  // Searched on PATH; an empty result means openssl is absent and the caller's assertion fails.
  const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
  if (openssl.isEmpty()) return false;
  QProcess p;
  // -nodes leaves the key unencrypted so serve can read it without a passphrase. The IP
  // subjectAltName lets hostname verification pass when connecting to 127.0.0.1.
  p.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", QString::fromStdString(dir.file("key.pem")),
                    "-out", QString::fromStdString(dir.file("cert.pem"))});
  // A run that takes longer than 60 s, or a nonzero exit, counts as failure.
  return p.waitForFinished(60000) && p.exitCode() == 0;
}

QSslConfiguration trusting(const TempDir& dir) {
  QSslConfiguration c = QSslConfiguration::defaultConfiguration();
  // Replaces the default CA list with only the certificate made here, so a handshake succeeds only
  // against that self-signed certificate.
  c.setCaCertificates(QSslCertificate::fromPath(QString::fromStdString(dir.file("cert.pem"))));
  return c;
}

TEST(RemoteTls, PageApiEventsAndLineSpeakTls) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "Qt has no TLS backend here: TLS was NOT tested";
  TempDir dir;
  ASSERT_TRUE(makeCertificate(dir)) << "openssl is needed (scripts/setup installs it)";
  Served served(dir, {"--tls-cert", dir.file("cert.pem"), "--tls-key", dir.file("key.pem"), "--tls-line"});
  ASSERT_TRUE(served.running());
  const QByteArray host = "127.0.0.1:" + QByteArray::number(served.httpPort());

  // HTTPS, the certificate checked against the one made.
  QSslSocket https;
  https.setSslConfiguration(trusting(dir));
  https.connectToHostEncrypted(QStringLiteral("127.0.0.1"), static_cast<quint16>(served.httpPort()));
  ASSERT_TRUE(waitFor([&] { return https.isEncrypted(); })) << https.errorString().toStdString();
  // A hand-written HTTP/1.1 request on the encrypted socket; the Host header carries the port.
  https.write("GET /api/v1/wall HTTP/1.1\r\nHost: " + host + "\r\n\r\n");
  QByteArray reply;
  // The response can arrive in pieces, so data is accumulated until a body with "units" ending in
  // '}' has come.
  ASSERT_TRUE(waitFor([&] {
    reply += https.readAll();
    return reply.contains("\"units\"") && reply.endsWith("}");
  })) << reply.toStdString();
  EXPECT_TRUE(reply.startsWith("HTTP/1.1 200")) << reply.toStdString();

  // WSS: the events.
  QWebSocket wss;
  wss.setSslConfiguration(trusting(dir));
  int events = 0;
  QObject::connect(&wss, &QWebSocket::textMessageReceived, [&](const QString&) { ++events; });
  // WSS uses the same port as HTTPS.
  wss.open(QUrl(QStringLiteral("wss://%1/api/v1/events").arg(QString::fromUtf8(host))));
  EXPECT_TRUE(waitFor([&] { return events >= 3; }));

  // The line protocol.
  QSslSocket line;
  line.setSslConfiguration(trusting(dir));
  line.connectToHostEncrypted(QStringLiteral("127.0.0.1"), static_cast<quint16>(served.tcpPort()));
  ASSERT_TRUE(waitFor([&] { return line.isEncrypted(); })) << line.errorString().toStdString();
  line.write("help\r\n");
  ASSERT_TRUE(waitFor([&] { return line.canReadLine(); }));
  EXPECT_TRUE(line.readLine().startsWith("OK "));

  // Plain text on either port: no answer, the connection ends.
  for (int port : {served.httpPort(), served.tcpPort()}) {
    QTcpSocket plain;
    plain.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    ASSERT_TRUE(plain.waitForConnected(30000));
    plain.write("GET /api/v1/wall HTTP/1.1\r\nHost: " + host + "\r\n\r\nhelp\r\n");
    QByteArray got;
    EXPECT_TRUE(waitFor([&] {
      got += plain.readAll();
      return plain.state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_FALSE(got.contains("HTTP/1.1 200")) << port;
    EXPECT_FALSE(got.contains("OK")) << port;
  }
}

// On a network address without TLS the service starts, and warns.
TEST(RemoteTls, ANetworkAddressWithoutTlsWarns) {
  TempDir dir;
  ASSERT_EQ(runWallctl({"--settings", dir.file("Setting.ini"), "remote", "token", "new"}).status, 0);
  // Run through the shell with 2>&1 so the warning, wherever it is written, reaches the output
  // waitForLine reads. exec makes the child wallctl itself.
  const std::string command = "exec '" + std::string(WALLCTL_PATH) + "' --settings '" + dir.file("Setting.ini") +
                              "' serve --demo --http 0.0.0.0:0 --tcp 127.0.0.1:0 2>&1";
  ChildProcess serve("/bin/sh", {"-c", command});
  const auto warning = serve.waitForLine("warning", kWait);
  ASSERT_TRUE(warning.has_value());
  EXPECT_NE(warning->find("the HTTP port is open to the network without TLS"), std::string::npos) << *warning;
  EXPECT_TRUE(serve.waitForLine("listening on http://", kWait).has_value());
}

TEST(RemoteTls, ABadCertificateIsRefusedAtStart) {
  TempDir dir;
  dir.write("cert.pem", "not a certificate\n");
  dir.write("key.pem", "not a key\n");
  const RunResult r = runWallctl({"--settings", dir.file("Setting.ini"), "serve", "--demo", "--http", "127.0.0.1:0",
                                  "--tcp", "127.0.0.1:0", "--tls-cert", dir.file("cert.pem"), "--tls-key",
                                  dir.file("key.pem")});
  // With an unreadable certificate, serve exits at start instead of listening, so runWallctl
  // returns with status 2.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no PEM certificate could be read"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace wall::test
