/*
 * Starts `wallctl serve` as a child process on port 0 and takes the real ports from the line it
 * prints containing "listening on". It also provides blocking helpers that run the Qt event loop
 * until something happens. waitFor polls a predicate between rounds of event processing; http
 * sends a request through one shared network manager and waits for the reply; LineClient buffers
 * socket data and splits it into CR LF lines. Every wait is bounded by kWait, and a Served whose
 * listening line never appeared keeps httpPort_ at 0, so running() is false.
 */
#include "serve_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <regex>
#include <csignal>

namespace wall::test {

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > bound.count()) return false;
    // WaitForMoreEvents blocks up to 20 ms when nothing is pending, so the loop does not spin; the
    // bound is checked only between calls, so a wait can overrun it by about that much.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

Served::Served(const TempDir& dir, std::vector<std::string> extra, bool demo) {
  std::vector<std::string> args{"--settings", dir.file("Setting.ini"), "serve", "--http", "127.0.0.1:0",
                                "--tcp", "127.0.0.1:0"};
  // Index 3 is just after "serve", making --demo an option of serve: "--settings", path, "serve",
  // "--demo", "--http", ...
  if (demo) args.insert(args.begin() + 3, "--demo");
  // A later --http or --tcp replaces the defaults above.
  args.insert(args.end(), extra.begin(), extra.end());
  process_ = std::make_unique<ChildProcess>(WALLCTL_PATH, args);
  const auto line = process_->waitForLine("listening on", kWait);
  if (!line) return;
  std::smatch m;
  if (std::regex_search(*line, m, std::regex(R"(https?://[^ ]*:(\d+))"))) httpPort_ = std::stoi(m[1]);
  if (std::regex_search(*line, m, std::regex(R"((?:tcp|tls) [^ ]*:(\d+))"))) tcpPort_ = std::stoi(m[1]);
}

Served::~Served() = default;

int Served::stop() { return process_->stop(SIGTERM, kWait); }

HttpResult Served::http(const QByteArray& method, const QString& path, const QByteArray& body,
                        const QList<std::pair<QByteArray, QByteArray>>& headers) {
  // Created once and never deleted; every Served and every call shares it.
  static QNetworkAccessManager* manager = new QNetworkAccessManager;
  QNetworkRequest request(QUrl(base() + path));
  if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  QNetworkReply* reply = manager->sendCustomRequest(request, method, body);
  HttpResult r;
  // After a timeout the fields below are still read from the aborted reply, so the status is 0
  // when no HTTP status arrived.
  if (!waitFor([reply] { return reply->isFinished(); })) {
    reply->abort();
  }
  r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  r.body = reply->readAll();
  r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
  // A body that is not a JSON object leaves json empty.
  r.json = QJsonDocument::fromJson(r.body).object();
  reply->deleteLater();
  return r;
}

HttpResult Served::post(const QString& path, const QJsonObject& body) {
  return http("POST", path, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

LineClient::LineClient(int port) {
  socket_.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
  socket_.waitForConnected(static_cast<int>(std::chrono::milliseconds(kWait).count()));
}

void LineClient::send(const QByteArray& line) {
  socket_.write(line + "\r\n");
  socket_.flush();
}

QByteArray LineClient::next() {
  waitFor([this] {
    // Checks the buffer first, so a second line that is already buffered returns without reading
    // the socket.
    if (buffer_.contains('\n')) return true;
    buffer_ += socket_.readAll();
    // Stops on disconnect as well, so a closed peer does not hold the wait for the full kWait.
    return buffer_.contains('\n') || socket_.state() != QAbstractSocket::ConnectedState;
  });
  const qsizetype end = buffer_.indexOf('\n');
  // No newline means a timeout or a closed connection; any partial line stays in buffer_.
  if (end < 0) return {};
  QByteArray line = buffer_.left(end);
  buffer_.remove(0, end + 1);
  if (line.endsWith('\r')) line.chop(1);
  return line;
}

}  // namespace wall::test
