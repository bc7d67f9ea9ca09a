/*
 * Builds the server side of TLS from a PEM certificate chain and a PEM private key, and wraps each
 * accepted connection in a socket. loadTls runs once, and its configuration is handed to
 * acceptedSocket for every descriptor. acceptedSocket returns a plain QTcpSocket when no
 * configuration is given, or a QSslSocket with the server handshake already begun. Both functions
 * return nothing on failure, and loadTls also writes the reason to `error`.
 */
#include "remote/tls_setup.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>

namespace wall::remote {

std::optional<QSslConfiguration> loadTls(const QString& certFile, const QString& keyFile, QString* error) {
  // Without a TLS backend no later step could give a usable configuration, so this is checked
  // before any file is read.
  if (!QSslSocket::supportsSsl()) {
    *error = QStringLiteral("this Qt has no TLS backend");
    return std::nullopt;
  }
  // Every PEM certificate in the file is read, in the file's order; an empty list means the file
  // could not be read or held no certificate.
  const QList<QSslCertificate> chain = QSslCertificate::fromPath(certFile, QSsl::Pem);
  if (chain.isEmpty()) {
    *error = QStringLiteral("%1: no PEM certificate could be read").arg(certFile);
    return std::nullopt;
  }
  QFile f(keyFile);
  if (!f.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("%1: %2").arg(keyFile, f.errorString());
    return std::nullopt;
  }
  const QByteArray pem = f.readAll();
  QSslKey key;
  // QSslKey must be told the algorithm, so each one is tried in turn and the first that parses is
  // kept.
  for (QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
    key = QSslKey(pem, algorithm, QSsl::Pem);
    if (!key.isNull()) break;
  }
  if (key.isNull()) {
    // The Opaque kind is tried only when none of the named algorithms parsed the file.
    key = QSslKey(pem, QSsl::Opaque, QSsl::Pem);
  }
  if (key.isNull()) {
    *error = QStringLiteral("%1: no PEM private key could be read (unencrypted RSA or EC)").arg(keyFile);
    return std::nullopt;
  }
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.setLocalCertificateChain(chain);
  config.setPrivateKey(key);
  config.setPeerVerifyMode(QSslSocket::VerifyNone);  // clients show tokens, not certificates
  // A client offering only protocols older than TLS 1.2 fails the handshake.
  config.setProtocol(QSsl::TlsV1_2OrLater);
  return config;
}

QTcpSocket* acceptedSocket(qintptr descriptor, const std::optional<QSslConfiguration>& tls, QObject* parent) {
  if (!tls) {
    auto* socket = new QTcpSocket(parent);
    // On failure the socket is deleted here, so the caller gets either a working socket or null.
    if (socket->setSocketDescriptor(descriptor)) return socket;
    delete socket;
    return nullptr;
  }
  auto* socket = new QSslSocket(parent);
  socket->setSslConfiguration(*tls);
  // The descriptor is set before encryption starts, because the handshake runs over the connected
  // socket.
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return nullptr;
  }
  // A failed handshake (a plain-text client, a wrong protocol) ends it.
  QObject::connect(socket, &QSslSocket::errorOccurred, socket, [socket](QAbstractSocket::SocketError e) {
    // Other socket errors are left to whoever reads the socket; only handshake and internal TLS
    // errors abort it here.
    if (e == QAbstractSocket::SslHandshakeFailedError || e == QAbstractSocket::SslInternalError) socket->abort();
  });
  // Once the handshake completes, the caller reads plain bytes from the socket.
  socket->startServerEncryption();
  return socket;
}

}  // namespace wall::remote
