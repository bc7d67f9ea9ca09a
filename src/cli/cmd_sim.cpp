// wallctl sim --link PATH: the simulated wall on a pseudo-terminal whose
// path is linked at PATH, so that wallcontrol, wallctl send or anything
// else drives it through a real port. Prints every frame it decodes, one
// line each; answers read requests; runs until SIGINT or SIGTERM, which
// remove the link.
//
// Standard input takes commands while it runs: "recall N" sends the
// processor's plan-recall notice for plan N (1-based); "line" prints what
// the emulated line carried, "line reset" starts counting again.
//
// With --baud B the wall listens as if at the end of a real line at B baud:
// a byte arrives one character time after the one before it (or after it
// was written, when the line was quiet), at the framing the program put on
// the terminal; the wall reads no further ahead than a UART's buffer, so a
// program writing faster than the line is held up as on a real port. Every
// quiet gap of 1 ms or more between arriving bytes is printed, so that the
// pauses a program keeps can be measured where they matter: at the wall;
// once the line has been quiet for 50 ms, so is what it carried so far.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "sim/sim_system.h"

namespace wall::cli {
namespace {

// The line counts as quiet, and a partial frame as abandoned, after this.
constexpr int kQuietMs = 50;

volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

struct SimOptions {
  std::string link;
  std::optional<int> cmdForm;
  int rows = 8;
  int columns = 8;
  std::optional<int> baud;
};

// Gaps shorter than this are not reported: the line is busy.
constexpr std::int64_t kReportedGapNs = 1'000'000;
// How far the wall reads ahead of the line: a UART's transmit buffer.
constexpr std::int64_t kReadAheadBytes = 4096;

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string milliseconds(std::int64_t ns) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(ns) / 1e6);
  return text;
}

class PtyWall {
 public:
  explicit PtyWall(const SimOptions& o, int cmdForm)
      : sim_(o.rows, o.columns, cmdForm), link_(o.link), baud_(o.baud.value_or(0)) {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throw CommandFailure("openpty failed", 1);
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    std::error_code ec;
    if (std::filesystem::is_symlink(link_, ec)) std::filesystem::remove(link_, ec);
    std::filesystem::create_symlink(name, link_, ec);
    if (ec) throw CommandFailure("cannot link " + link_ + ": " + ec.message(), 1);
    std::cout << "sim: wall of " << o.rows << " x " << o.columns << ", command format " << cmdForm << ", on "
              << link_ << " -> " << name << (baud_ > 0 ? ", at " + std::to_string(baud_) + " baud" : "")
              << std::endl;
  }
  ~PtyWall() {
    std::error_code ec;
    std::filesystem::remove(link_, ec);
    close(master_);
    close(slave_);
  }
  PtyWall(const PtyWall&) = delete;
  PtyWall& operator=(const PtyWall&) = delete;

  void run() {
    bool stdinOpen = true;
    while (!stopRequested) {
      if (baud_ > 0) deliverArrived();
      // The wall reads on only while the line's backlog fits its buffer.
      const bool readLine = baud_ == 0 || onWire_.size() < static_cast<std::size_t>(kReadAheadBytes);
      pollfd fds[2] = {{master_, static_cast<short>(readLine ? POLLIN : 0), 0},
                       {STDIN_FILENO, static_cast<short>(stdinOpen ? POLLIN : 0), 0}};
      const int n = poll(fds, 2, pollTimeoutMs());
      if (n < 0) continue;  // a signal: the loop looks at the flag
      if (n == 0) {
        if (baud_ == 0) print(sim_.flush(kWallDevice));
        continue;
      }
      if (fds[0].revents & POLLIN) fromLine();
      if (fds[1].revents & (POLLIN | POLLHUP)) stdinOpen = fromStdin();
    }
  }

 private:
  void fromLine() {
    std::uint8_t buf[4096];
    const ssize_t got = read(master_, buf, sizeof buf);
    if (got <= 0) return;
    if (baud_ == 0) {
      print(sim_.feed(kWallDevice, std::span<const std::uint8_t>(buf, static_cast<std::size_t>(got))));
      return;
    }
    // Each byte leaves after the one before it, or now when the line was
    // quiet; it has arrived one character time later.
    const std::int64_t now = nowNs();
    const std::int64_t character = characterNs();
    for (ssize_t i = 0; i < got; ++i) {
      const std::int64_t start = std::max(now, lineEndNs_);
      lineEndNs_ = start + character;
      onWire_.push_back({buf[i], start, lineEndNs_});
    }
  }

  // Hands the bytes that have arrived by now to the wall, noting the quiet
  // before each; ends a frame left waiting once the line has been quiet.
  void deliverArrived() {
    const std::int64_t now = nowNs();
    Bytes arrived;
    while (!onWire_.empty() && onWire_.front().endNs <= now) {
      const OnWire& b = onWire_.front();
      if (bytesArrived_ == 0) {
        firstStartNs_ = b.startNs;
      } else if (b.startNs - lastEndNs_ >= kReportedGapNs) {
        if (!arrived.empty()) print(sim_.feed(kWallDevice, arrived));
        arrived.clear();
        std::cout << "line: quiet " << milliseconds(b.startNs - lastEndNs_) << " ms before byte " << bytesArrived_
                  << std::endl;
      }
      arrived.push_back(b.byte);
      lastEndNs_ = b.endNs;
      ++bytesArrived_;
      onWire_.pop_front();
      flushed_ = false;
    }
    if (!arrived.empty()) print(sim_.feed(kWallDevice, arrived));
    if (!flushed_ && onWire_.empty() && now - lastEndNs_ >= kQuietMs * 1'000'000LL) {
      print(sim_.flush(kWallDevice));
      flushed_ = true;
      reportLine();
    }
  }

  int pollTimeoutMs() const {
    if (baud_ == 0) return kQuietMs;
    const std::int64_t now = nowNs();
    std::int64_t until = now + kQuietMs * 1'000'000LL;
    if (!onWire_.empty()) {
      until = onWire_.front().endNs;
    } else if (!flushed_) {
      until = lastEndNs_ + kQuietMs * 1'000'000LL;
    }
    // Rounded up to whole milliseconds: a byte may be taken up to 1 ms
    // late, which delays the wall's reading, not the times noted.
    return static_cast<int>(std::max<std::int64_t>(0, (until - now + 999'999) / 1'000'000));
  }

  // One character at the framing the program set on the terminal (start
  // bit, data bits, parity, stop bits) and the line's rate.
  std::int64_t characterNs() const {
    termios t{};
    int bits = 10;
    if (tcgetattr(slave_, &t) == 0) {
      const tcflag_t size = t.c_cflag & CSIZE;
      bits = 1 + (size == CS5 ? 5 : size == CS6 ? 6 : size == CS7 ? 7 : 8) + ((t.c_cflag & PARENB) ? 1 : 0) +
             ((t.c_cflag & CSTOPB) ? 2 : 1);
    }
    return (static_cast<std::int64_t>(bits) * 1'000'000'000 + baud_ - 1) / baud_;
  }

  void reportLine() {
    if (baud_ == 0) {
      std::cout << "line: no line rate (start with --baud)" << std::endl;
      return;
    }
    std::cout << "line: " << bytesArrived_ << " bytes, from 0.000 to "
              << milliseconds(bytesArrived_ == 0 ? 0 : lastEndNs_ - firstStartNs_) << " ms" << std::endl;
  }

  bool fromStdin() {
    std::string line;
    char c = 0;
    while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n') line += c;
    if (line.empty() && c != '\n') return false;  // end of input
    std::istringstream words(line);
    std::string verb;
    int plan = 0;
    if (words >> verb >> plan && verb == "recall" && plan >= 1 && plan <= 256) {
      const Bytes notice = sim::recallNotice(static_cast<std::uint8_t>(plan - 1));
      writeAll(notice);
      std::cout << "sent " << hexText(notice) << "  recall notice for plan " << plan << std::endl;
    } else if (line == "line") {
      reportLine();
    } else if (line == "line reset") {
      // Counting starts again with the next byte.
      bytesArrived_ = 0;
      std::cout << "line: reset" << std::endl;
    } else if (!line.empty()) {
      std::cout << "sim: commands are \"recall N\", \"line\" and \"line reset\"" << std::endl;
    }
    return true;
  }

  void print(const sim::SimLine::Output& out) {
    for (const std::string& line : out.log) std::cout << line << "\n";
    for (const Bytes& reply : out.replies) writeAll(reply);
    if (!out.log.empty()) std::cout.flush();
  }

  void writeAll(const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  sim::SimSystem sim_;
  std::string link_;
  int master_ = -1;
  int slave_ = -1;  // kept open so that the line lives between the program's opens

  // The emulated line (with --baud): bytes read from the terminal that have
  // not yet arrived, each with when it starts and ends on the line.
  struct OnWire {
    std::uint8_t byte;
    std::int64_t startNs;
    std::int64_t endNs;
  };
  int baud_ = 0;
  std::deque<OnWire> onWire_;
  std::int64_t lineEndNs_ = 0;   // when the last byte read will have arrived
  std::int64_t lastEndNs_ = 0;   // when the last byte delivered arrived
  std::int64_t firstStartNs_ = 0;
  std::uint64_t bytesArrived_ = 0;
  bool flushed_ = true;
};

void install(Verb tool, CliContext& ctx, int& status) {
  auto o = std::make_shared<SimOptions>();
  Verb sim = tool.subcommand("sim", "Run the simulated wall on a pseudo-terminal linked at PATH");
  sim.option("--link", o->link, "Where to link the pseudo-terminal's path").required();
  sim.number("--cmd-form", o->cmdForm, 0, 3, "Command format 0-3 of the wall (default 0)");
  sim.number("--rows", o->rows, 1, sim::SimWall::kMaxSide, "Rows of units (default 8)");
  sim.number("--columns", o->columns, 1, sim::SimWall::kMaxSide, "Columns of units (default 8)");
  sim.number("--baud", o->baud, 50, 4000000, "Read at this line rate and report the quiet gaps (default: at once)");
  sim.run([o, &ctx, &status] {
    struct sigaction sa {};
    sa.sa_handler = requestStop;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    PtyWall wall(*o, o->cmdForm.value_or(ctx.cmdFormOption.value_or(0)));
    wall.run();
    status = 0;
  });
}

const CommandRegistrar registrar({"sim", 60, install});

}  // namespace
}  // namespace wall::cli
