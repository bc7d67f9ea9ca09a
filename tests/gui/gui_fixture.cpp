/*
 * Builds the scaffolding the GUI tests share: temporary directories, a raw pseudo-terminal
 * standing in for the wall port, a watcher that answers modal dialogs, and a Program that
 * assembles the settings file, session, app context and main window. Everything waits by pumping
 * the Qt event loop, through waitFor or Pty::readFor, because the program under test runs on the
 * same thread as the test. Program builds its parts in dependency order and tears them down in
 * reverse, with the window closed first.
 */
#include "gui_fixture.h"

#include "io/operation_history.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "../core/tools/built_in_logins.h"
#include "gui/tools/access_control.h"

namespace wall::test {

TempDir::TempDir() {
  QTemporaryDir dir(QDir::tempPath() + "/wallgui-XXXXXX");
  // Auto-removal is off, so the directory outlives the QTemporaryDir object; the destructor
  // removes it instead.
  dir.setAutoRemove(false);
  path_ = dir.path();
}

TempDir::~TempDir() { QDir(path_).removeRecursively(); }

Pty::Pty() {
  char name[256] = {};
  // Raw mode on the slave side keeps the program's bytes unchanged by line handling, and a
  // non-blocking master keeps read from waiting.
  if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) qFatal("openpty failed");
  termios t{};
  ::tcgetattr(slave_, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(slave_, TCSANOW, &t);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  slavePath_ = QString::fromLocal8Bit(name);
}

Pty::~Pty() {
  ::close(master_);
  ::close(slave_);
}

QByteArray Pty::readFor(int ms) {
  QByteArray got;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    // Pumping events each round lets the program write while the test is waiting to read.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, 5) > 0 && (p.revents & POLLIN)) {
      char buf[4096];
      const auto n = ::read(master_, buf, sizeof buf);
      if (n > 0) got.append(buf, static_cast<qsizetype>(n));
    }
  }
  return got;
}

QByteArray Pty::readBytes(int count, int ms) {
  QByteArray got;
  QElapsedTimer clock;
  clock.start();
  while (got.size() < count && clock.elapsed() < ms) got += readFor(10);
  return got;
}

void Pty::write(const QByteArray& bytes) {
  [[maybe_unused]] auto n = ::write(master_, bytes.constData(), static_cast<size_t>(bytes.size()));
}

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
  connect(&timer_, &QTimer::timeout, this, &ModalWatcher::check);
  // Every 20 ms, check looks for an active modal widget.
  timer_.start(20);
}

void ModalWatcher::check() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return;
  QString text;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
  // Every modal seen is recorded by name and message text, so a test can check what appeared.
  seen << modal->objectName() + ": " + text;
  if (answer_) {
    answer_(modal);
  } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    // With no answer function, a modal that is a QDialog is rejected.
    dialog->reject();
  }
}

Program::Program(const QString& settingsPath, bool openPorts) {
  file = std::make_unique<SettingsFile>(settingsPath.toStdString());
  // The session gets the settings file's directory and loads before the app context and window are
  // built on it.
  session = std::make_unique<Session>(*file, QFileInfo(settingsPath).absolutePath().toStdString());
  session->load();
  app = std::make_unique<AppContext>(*file, *session);
  window = std::make_unique<MainWindow>(*app, QStringLiteral("/opt/wall control/wallcontrol"));
  if (openPorts) window->openPorts();
  window->show();
}

Program::~Program() {
  // The window is closed before the reset, then the members are freed in the reverse order of
  // construction.
  if (window) window->close();
  window.reset();
  app.reset();
  session.reset();
  file.reset();
}

bool Program::saved() const {
  // A save counts as done once the file has no unsaved changes, within five seconds.
  return waitFor([this] { return !file->hasUnsavedChanges(); }, 5000);
}

void grabIfAsked(QWidget* widget, const QString& name) {
  const QString dir = qEnvironmentVariable("WALL_GRAB_DIR");
  if (dir.isEmpty()) return;
  QCoreApplication::processEvents();
  widget->grab().save(dir + QLatin1Char('/') + name);
}

std::vector<HistoryEntry> historyRows(Program& p, std::size_t atLeast) {
  HistoryStore& store = p.app->history().store();
  std::vector<HistoryEntry> rows;
  // An empty list is returned if the store does not open within five seconds.
  if (!store.waitOpen(5000)) return rows;
  waitFor([&] {
    // Each poll flushes pending writes before querying, so rows written just now are included.
    store.flush(1000);
    rows = store.query(HistoryQuery{});
    return rows.size() >= atLeast;
  }, 10000);
  return rows;
}

bool logInAs(MainWindow& window, Account account) {
  const auto& login = wall::testing::builtIn(account);
  window.findChild<QAction*>("N14")->trigger();
  auto* dialog = window.findChild<QWidget*>("Form13");
  if (!dialog || !waitFor([&] { return dialog->isVisible(); })) return false;
  child<QLineEdit>(dialog, "Edit1")->setText(QString::fromUtf8(login.user.data(), static_cast<qsizetype>(login.user.size())));
  child<QLineEdit>(dialog, "Edit2")->setText(
      QString::fromUtf8(login.password.data(), static_cast<qsizetype>(login.password.size())));
  child<QPushButton>(dialog, "suitempBitBtn1")->click();
  // The login succeeds once access control exists and the session's level reaches the account's
  // level.
  return waitFor([&] { return window.accessControl() && window.session().access().level() >= accountLevel(account); });
}

bool waitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  // done is checked before the first pump, so a condition that already holds returns true at once.
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

QString wallPortOn(const Pty& pty) {
  return QStringLiteral("[YbCommDevice1 Com Set]\nPortNo=1\nDevice=%1\n").arg(pty.slavePath());
}

// The bytes are upper-case and space-separated; for example, bytes 0xfb and 0xb0 give "FB B0".
QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

void writeFile(const QString& path, const QString& text) {
  QFile f(path);
  // QVERIFY inside a void helper only returns from the helper; the test then fails on the missing
  // file.
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text.toUtf8());
}

QMessageBox* visibleMessageBox(QWidget* parent, const char* name) {
  QMessageBox* found = nullptr;
  waitFor([&] {
    for (auto* box : parent->findChildren<QMessageBox*>(name)) {
      // If several boxes with the name are visible, the last one found is returned.
      if (box->isVisible()) found = box;
    }
    return found != nullptr;
  });
  return found;
}

}  // namespace wall::test
