#pragma once
// The service's TLS: a certificate (with its chain, PEM) and its private
// key (PEM: RSA, EC or Ed25519), read at start. Each accepted connection of
// a port that speaks TLS becomes a QSslSocket in server mode; what the
// listeners read from it is already decrypted.

#include <QSslConfiguration>
#include <QString>
#include <optional>

class QTcpSocket;

namespace wall::remote {

// The server configuration from the two files; nothing (and `error` says
// why) when one cannot be read or does not hold what it should.
std::optional<QSslConfiguration> loadTls(const QString& certFile, const QString& keyFile, QString* error);

// A socket for an accepted descriptor: plain, or TLS with `tls` (the
// handshake started). Nothing when the descriptor cannot be taken.
QTcpSocket* acceptedSocket(qintptr descriptor, const std::optional<QSslConfiguration>& tls, QObject* parent);

}  // namespace wall::remote
