// A device that goes away while its port is open (an adapter pulled out) and
// comes back, possibly as another terminal behind the same path.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "io/serial_port.h"
#include "port_test_support.h"

namespace wall {
namespace {

using namespace std::chrono_literals;
using test::bytesOf;
using test::eventually;
using test::PtyFarEnd;

// Counts the times a file is opened: each open is one try of a port's
// watch to reopen its device there (a file that is no terminal: it fails).
class OpenCounter {
 public:
  explicit OpenCounter(const std::string& path) : path_(path) {
    std::ofstream(path).put('x');
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, path.c_str(), IN_OPEN);
  }
  ~OpenCounter() {
    if (fd_ >= 0) ::close(fd_);
  }
  const std::string& path() const { return path_; }
  // Waits until `count` opens were seen (or `timeout` passed); the opens seen.
  int waitFor(int count, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      drain();
      if (opens_ >= count || std::chrono::steady_clock::now() >= end) return opens_;
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, 20);
    }
  }

 private:
  void drain() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) return;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        if (e->mask & IN_OPEN) ++opens_;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }

  std::string path_;
  int fd_ = -1;
  int opens_ = 0;
};

class PortReconnect : public ::testing::Test {
 protected:
  void SetUp() override {
    link = folder.file("wall-port");
    std::filesystem::create_symlink(before->path(), link);
    QObject::connect(&port, &SerialPort::stateChanged, &port,
                     [this](PortState s, const QString&) {
                       std::lock_guard lock(mutex);
                       states.push_back(s);
                     },
                     Qt::DirectConnection);
    port.setSettings(test::settingsOn(link));
    ASSERT_TRUE(port.open());
  }

  std::vector<PortState> seen() {
    std::lock_guard lock(mutex);
    return states;
  }

  std::mutex mutex;
  std::vector<PortState> states;
  test::TempFolder folder;
  std::string link;
  std::unique_ptr<PtyFarEnd> before = std::make_unique<PtyFarEnd>();
  SerialPort port{1};
};

TEST_F(PortReconnect, AVanishedDeviceIsReopenedWhenItComesBack) {
  port.writePackage(bytesOf("one"));
  ASSERT_EQ(before->waitForBytes(3, 2s), bytesOf("one"));

  before->hangUp();
  before.reset();
  ASSERT_TRUE(eventually([&] { return port.state() == PortState::Failed; }, 2s));
  EXPECT_EQ(port.writePackage(bytesOf("lost")), 0u);

  // Away for a while: the path leads nowhere, then to something that is no
  // terminal; the port keeps trying, and waiting.
  std::filesystem::remove(link);
  OpenCounter notATerminal(folder.file("not-a-terminal"));
  test::pointLink(link, notATerminal.path());
  EXPECT_GE(notATerminal.waitFor(2, 5s), 2) << "the port stopped trying";
  EXPECT_EQ(port.state(), PortState::Failed);

  PtyFarEnd after;
  test::pointLink(link, after.path());
  ASSERT_TRUE(eventually([&] { return port.state() == PortState::Open; }, 2s))
      << "not reopened within 2 s of the device coming back";

  ASSERT_EQ(port.writePackage(bytesOf("two")), 3u);
  EXPECT_EQ(after.waitForBytes(3, 2s), bytesOf("two")) << "nothing written while away may go out late";
  after.send(bytesOf("reply"));
  auto package = port.waitForPackage(2s);
  ASSERT_TRUE(package);
  EXPECT_EQ(*package, bytesOf("reply"));
  EXPECT_EQ(seen(), (std::vector<PortState>{PortState::Open, PortState::Failed, PortState::Open}));
}

TEST_F(PortReconnect, AReceiverOnTheCallersThreadHearsOfTheLossWithItsReason) {
  QObject receiver;
  std::vector<std::pair<PortState, QString>> heard;
  QObject::connect(&port, &SerialPort::stateChanged, &receiver,
                   [&](PortState s, const QString& why) { heard.emplace_back(s, why); });
  before->hangUp();
  ASSERT_TRUE(eventually(
      [&] {
        QCoreApplication::processEvents();
        return !heard.empty();
      },
      2s));
  EXPECT_EQ(heard[0].first, PortState::Failed);
  EXPECT_TRUE(heard[0].second.contains("went away")) << heard[0].second.toStdString();
}

TEST_F(PortReconnect, ALinkMovedToANewTerminalIsFollowed) {
  PtyFarEnd after;
  before->hangUp();
  test::pointLink(link, after.path());
  ASSERT_TRUE(eventually([&] { return port.state() == PortState::Open && seen().size() >= 3; }, 3s));
  ASSERT_EQ(port.writePackage(bytesOf("moved")), 5u);
  EXPECT_EQ(after.waitForBytes(5, 2s), bytesOf("moved"));
}

TEST_F(PortReconnect, ClosingAFailedPortStopsTheWatch) {
  before->hangUp();
  ASSERT_TRUE(eventually([&] { return port.state() == PortState::Failed; }, 2s));
  port.close();
  EXPECT_EQ(port.state(), PortState::Closed);
  // A second port that failed too keeps trying its own link: two of its
  // tries lie at least one try's interval apart, after both links were set,
  // so a watch still running on the closed port would have tried by then.
  PtyFarEnd otherDevice;
  const std::string otherLink = folder.file("other-port");
  std::filesystem::create_symlink(otherDevice.path(), otherLink);
  SerialPort other{2};
  other.setSettings(test::settingsOn(otherLink));
  ASSERT_TRUE(other.open());
  otherDevice.hangUp();
  ASSERT_TRUE(eventually([&] { return other.state() == PortState::Failed; }, 2s));
  OpenCounter closedTarget(folder.file("closed-target"));
  OpenCounter otherTarget(folder.file("other-target"));
  test::pointLink(link, closedTarget.path());
  test::pointLink(otherLink, otherTarget.path());
  ASSERT_GE(otherTarget.waitFor(2, 5s), 2);
  EXPECT_EQ(closedTarget.waitFor(1, 0ms), 0) << "a port closed on purpose stays closed";
  EXPECT_EQ(port.state(), PortState::Closed);
}

TEST_F(PortReconnect, BytesReceivedBeforeTheLossAreKept) {
  before->send(bytesOf("partial"));
  ASSERT_TRUE(eventually([&] { return port.packagesWaiting() == 1; }, 2s));
  before->hangUp();
  ASSERT_TRUE(eventually([&] { return port.state() == PortState::Failed; }, 2s));
  auto package = port.readPackage();
  ASSERT_TRUE(package);
  EXPECT_EQ(*package, bytesOf("partial"));
}

}  // namespace
}  // namespace wall
