// The control API's figures, against a running `wallctl serve --demo` on
// loopback with the worst-case settings file (a 30 × 30 wall, bench/gen),
// from plain sockets (one thread per client):
//   WallGet/50         GET /api/v1/wall alone from 50 keep-alive clients:
//                      p50/p99 in ms and requests/s; then nginx from Debian
//                      serving the same bytes to the same clients in the same
//                      run, and the ratios to it (skipped, with a message,
//                      when nginx is not installed)
//   ApiLatency/50      GET /api/v1/wall and POST /api/v1/command (no pauses)
//                      from 50 concurrent keep-alive clients: p50/p99 in ms
//   EventFanout/100    a change made through the API (a plan renamed: no
//                      pause of the wall in it) reaching 100 WebSocket
//                      clients: p50/p99 of the delay from the request in ms
//   IdleWith100Clients the service's CPU share of one core over 5 s and its
//                      resident size, with 100 event clients connected
//   WallctlThroughOwner `wallctl write all 65 44`, `write 1,1 66 50` and
//                      `plan-rename 1 NAME` as whole processes while the
//                      service owns the wall:
//                      the service carries them out; p50/p99 in ms from the
//                      start of the process to its exit
//   ReadDuringRecall   GET /api/v1/wall from one client, again and again,
//                      over the first 30 s of a plan recall of the whole
//                      30 × 30 wall with its matrix presets: p50/p99 in ms
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gen/worst_case_settings.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

class Service {
 public:
  explicit Service(const std::string& settingsText = wall::bench::worstCaseSettingsText()) {
    char dirTemplate[] = "/tmp/remote-bench-XXXXXX";
    dir_ = mkdtemp(dirTemplate);
    settings_ = dir_ + "/Setting.ini";
    std::ofstream(dir_ + "/Setting.ini", std::ios::binary) << settingsText;
    int out[2];
    if (pipe(out) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      const std::string settings = dir_ + "/Setting.ini";
      execl(WALLCTL_PATH, WALLCTL_PATH, "--settings", settings.c_str(), "serve", "--demo", "--http", "127.0.0.1:0",
            "--tcp", "127.0.0.1:0", "--rate", "1000000", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[512];
    while (text.find('\n') == std::string::npos) {
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    std::smatch m;
    if (std::regex_search(text, m, std::regex(R"(https?://[^ ]*:(\d+))"))) port_ = std::stoi(m[1]);
  }
  ~Service() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    std::system(("rm -rf " + dir_).c_str());
  }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& settings() const { return settings_; }

 private:
  std::string dir_;
  std::string settings_;
  pid_t pid_ = -1;
  int port_ = 0;
};

Service& service() {
  static Service s;
  return s;
}

// Each connection from its own loopback address among 127.0.0.2..., a few
// to each: the service holds one address to 32 connections a port, and the
// benchmark's clients stand for many machines.
int connectTo(int port) {
  static int made = 0;
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + static_cast<std::uint32_t>((made++ / 8) % 250));
  if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
    close(fd);
    return -1;
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

bool sendAll(int fd, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = write(fd, s.data() + done, s.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Where `needle` (lower case) starts in the first `limit` bytes of `text`,
// ignoring case.
std::size_t findNoCase(const std::string& text, const char* needle, std::size_t limit) {
  const std::size_t n = std::strlen(needle);
  for (std::size_t i = 0; i + n <= limit; ++i) {
    std::size_t k = 0;
    while (k < n && std::tolower(static_cast<unsigned char>(text[i + k])) == needle[k]) ++k;
    if (k == n) return i;
  }
  return std::string::npos;
}

// One response, by its Content-Length; false when the connection ended.
bool readResponse(int fd, std::string& pending) {
  for (;;) {
    const auto head = pending.find("\r\n\r\n");
    if (head != std::string::npos) {
      // A plain scan, not a regular expression: the clients share the two
      // cores with the service, and their parsing must not weigh on it.
      std::size_t length = 0;
      const auto at = findNoCase(pending, "content-length:", head);
      if (at != std::string::npos) length = std::strtoul(pending.c_str() + at + 15, nullptr, 10);
      if (pending.size() >= head + 4 + length) {
        pending.erase(0, head + 4 + length);
        return true;
      }
    }
    char buf[65536];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    pending.append(buf, static_cast<std::size_t>(n));
  }
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// `port` 0: the shared service's.
std::string request(const std::string& method, const std::string& path, const std::string& body, int port = 0) {
  std::ostringstream r;
  r << method << " " << path << " HTTP/1.1\r\nHost: 127.0.0.1:" << (port != 0 ? port : service().port()) << "\r\n";
  if (!body.empty()) r << "Content-Type: application/json\r\nContent-Length: " << body.size() << "\r\n";
  r << "\r\n" << body;
  return r.str();
}

void ApiLatency(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const int port = service().port();
  constexpr int kRequestsPerClient = 200;
  std::vector<double> all;
  for (auto _ : state) {
    std::vector<std::vector<double>> lat(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        int fd = connectTo(port);
        std::string pending;
        for (int i = 0; i < kRequestsPerClient; ++i) {
          const std::string req = i % 2 == 0 ? request("GET", "/api/v1/wall", "")
                                             : request("POST", "/api/v1/command", R"({"units":[1,1,1,1],"code":65,"value":)" +
                                                                                       std::to_string(i % 100) + "}");
          const auto t0 = Clock::now();
          if (fd < 0 || !sendAll(fd, req) || !readResponse(fd, pending)) {
            // The server closed the connection: a new one, counted in the time.
            if (fd >= 0) close(fd);
            fd = connectTo(port);
            pending.clear();
            if (fd < 0 || !sendAll(fd, req) || !readResponse(fd, pending)) continue;
          }
          lat[static_cast<std::size_t>(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        if (fd >= 0) close(fd);
      });
    }
    for (auto& t : threads) t.join();
    for (auto& l : lat) all.insert(all.end(), l.begin(), l.end());
  }
  state.counters["p50_ms"] = percentile(all, 0.50);
  state.counters["p99_ms"] = percentile(all, 0.99);
  state.counters["requests"] = static_cast<double>(all.size());
}
BENCHMARK(ApiLatency)->Arg(50)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// 50 keep-alive clients asking for `path` on `port`, `perClient` times each:
// every request's time, and the requests per second of the whole.
struct Load {
  std::vector<double> ms;
  double perSecond = 0;
  std::size_t bodyBytes = 0;
};

Load getLoad(int port, const std::string& path, int clients, int perClient) {
  std::vector<std::vector<double>> lat(static_cast<std::size_t>(clients));
  std::vector<std::thread> threads;
  const std::string req = request("GET", path, "");
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      int fd = connectTo(port);
      std::string pending;
      ++ready;
      while (!go) std::this_thread::yield();
      for (int i = 0; i < perClient && fd >= 0; ++i) {
        const auto s = Clock::now();
        if (!sendAll(fd, req) || !readResponse(fd, pending)) break;
        lat[static_cast<std::size_t>(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - s).count());
      }
      if (fd >= 0) close(fd);
    });
  }
  while (ready < clients) std::this_thread::yield();
  const auto start = Clock::now();
  go = true;
  for (auto& t : threads) t.join();
  Load load;
  for (auto& l : lat) load.ms.insert(load.ms.end(), l.begin(), l.end());
  load.perSecond = static_cast<double>(load.ms.size()) / std::chrono::duration<double>(Clock::now() - start).count();
  return load;
}

// One GET's body, read whole.
std::string getBody(int port, const std::string& path) {
  const int fd = connectTo(port);
  if (fd < 0) return {};
  sendAll(fd, request("GET", path, ""));
  std::string pending;
  std::string body;
  for (;;) {
    const auto head = pending.find("\r\n\r\n");
    if (head != std::string::npos) {
      const auto at = findNoCase(pending, "content-length:", head);
      const std::size_t length = at == std::string::npos ? 0 : std::strtoul(pending.c_str() + at + 15, nullptr, 10);
      if (pending.size() >= head + 4 + length) {
        body = pending.substr(head + 4, length);
        break;
      }
    }
    char buf[65536];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    pending.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return body;
}

int freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

// nginx from Debian serving `body` as /api/v1/wall, one worker process (the
// service runs one thread), no access log.
class Nginx {
 public:
  explicit Nginx(const std::string& body) {
    for (const char* path : {"/usr/sbin/nginx", "/usr/bin/nginx"}) {
      if (access(path, X_OK) == 0) program_ = path;
    }
    if (program_.empty()) return;
    char dirTemplate[] = "/tmp/remote-bench-nginx-XXXXXX";
    dir_ = mkdtemp(dirTemplate);
    std::system(("mkdir -p " + dir_ + "/www/api/v1").c_str());
    std::ofstream(dir_ + "/www/api/v1/wall", std::ios::binary) << body;
    port_ = freePort();
    std::ofstream(dir_ + "/nginx.conf")
        << "daemon off; master_process off; worker_processes 1; pid " << dir_ << "/nginx.pid;\n"
        << "error_log " << dir_ << "/error.log;\n"
        << "events { worker_connections 1024; }\n"
        << "http { access_log off; keepalive_requests 1000000; keepalive_timeout 60s;\n"
        << "  server { listen 127.0.0.1:" << port_ << "; root " << dir_ << "/www;\n"
        << "    location / { default_type application/json; } } }\n";
    pid_ = fork();
    if (pid_ == 0) {
      execl(program_.c_str(), program_.c_str(), "-p", dir_.c_str(), "-c", (dir_ + "/nginx.conf").c_str(), "-e",
            (dir_ + "/error.log").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Up when it answers.
    for (int i = 0; i < 500; ++i) {
      const int fd = connectTo(port_);
      if (fd >= 0) {
        close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    port_ = 0;
  }
  ~Nginx() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (!dir_.empty()) std::system(("rm -rf " + dir_).c_str());
  }
  int port() const { return port_; }

 private:
  std::string program_;
  std::string dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

void WallGet(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  constexpr int kPerClient = 400;
  const int port = service().port();
  const std::string body = getBody(port, "/api/v1/wall");
  Load ours;
  Load theirs;
  Nginx nginx(body);
  for (auto _ : state) {
    ours = getLoad(port, "/api/v1/wall", clients, kPerClient);
    if (nginx.port() != 0) theirs = getLoad(nginx.port(), "/api/v1/wall", clients, kPerClient);
  }
  state.counters["body_bytes"] = static_cast<double>(body.size());
  state.counters["p50_ms"] = percentile(ours.ms, 0.50);
  state.counters["p99_ms"] = percentile(ours.ms, 0.99);
  state.counters["req_per_s"] = ours.perSecond;
  if (nginx.port() == 0) {
    std::fprintf(stderr, "WallGet: nginx is not installed (Debian package nginx-light): no baseline, no ratios\n");
    return;
  }
  state.counters["nginx_p50_ms"] = percentile(theirs.ms, 0.50);
  state.counters["nginx_p99_ms"] = percentile(theirs.ms, 0.99);
  state.counters["nginx_req_per_s"] = theirs.perSecond;
  // Above 1: slower than nginx by that factor.
  state.counters["ratio_p99"] = percentile(ours.ms, 0.99) / std::max(1e-9, percentile(theirs.ms, 0.99));
  state.counters["ratio_throughput"] = theirs.perSecond / std::max(1e-9, ours.perSecond);
}
BENCHMARK(WallGet)->Arg(50)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A WebSocket client that only listens: the handshake, then frames.
int openEvents(int port) {
  const int fd = connectTo(port);
  if (fd < 0) return -1;
  sendAll(fd, "GET /api/v1/events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
  std::string head;
  char c;
  while (head.find("\r\n\r\n") == std::string::npos && read(fd, &c, 1) == 1) head += c;
  return head.find(" 101 ") != std::string::npos ? fd : -1;
}

// Reads until a text frame containing `needle` arrives; its time.
Clock::time_point waitForFrame(int fd, const std::string& needle, std::string& pending) {
  for (;;) {
    if (pending.find(needle) != std::string::npos) {
      pending.clear();
      return Clock::now();
    }
    char buf[65536];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return Clock::time_point{};
    pending.append(buf, static_cast<std::size_t>(n));
    // Only the newest bytes matter: keep the tail that a needle may straddle.
    if (pending.size() > 1 << 20) pending.erase(0, pending.size() - needle.size());
  }
}

void EventFanout(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const int port = service().port();
  std::vector<int> fds;
  for (int i = 0; i < clients; ++i) fds.push_back(openEvents(port));
  // Each listener drains its snapshot first.
  std::vector<std::string> pending(static_cast<std::size_t>(clients));
  for (int i = 0; i < clients; ++i) waitForFrame(fds[static_cast<std::size_t>(i)], "\"event\":\"ports\"", pending[static_cast<std::size_t>(i)]);
  const int api = connectTo(port);
  std::string apiPending;
  std::vector<double> delays;
  int round = 0;
  for (auto _ : state) {
    const std::string name = "bench" + std::to_string(round++);
    const std::string needle = "\"name\":\"" + name + "\"";
    std::vector<Clock::time_point> got(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&, i] { got[static_cast<std::size_t>(i)] = waitForFrame(fds[static_cast<std::size_t>(i)], needle, pending[static_cast<std::size_t>(i)]); });
    }
    const std::string body = R"({"name":")" + name + "\"}";
    const auto t0 = Clock::now();
    sendAll(api, request("POST", "/api/v1/plans/1/rename", body));
    readResponse(api, apiPending);
    for (auto& t : threads) t.join();
    for (const auto& t : got) {
      if (t != Clock::time_point{}) delays.push_back(std::chrono::duration<double, std::milli>(t - t0).count());
    }
  }
  for (int fd : fds) close(fd);
  close(api);
  state.counters["p50_ms"] = percentile(delays, 0.50);
  state.counters["p99_ms"] = percentile(delays, 0.99);
  state.counters["deliveries"] = static_cast<double>(delays.size());
}
BENCHMARK(EventFanout)->Arg(100)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string f;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stoll(f);
    if (i == 15) stime = std::stoll(f);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double rssMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

void IdleWith100Clients(benchmark::State& state) {
  const int port = service().port();
  std::vector<int> fds;
  for (int i = 0; i < 100; ++i) fds.push_back(openEvents(port));
  const pid_t pid = service().pid();
  double share = 0;
  for (auto _ : state) {
    const double c0 = cpuSeconds(pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));  // a measurement window, not a wait for an event
    share = (cpuSeconds(pid) - c0) / std::chrono::duration<double>(Clock::now() - t0).count();
  }
  state.counters["cpu_percent_of_core"] = share * 100;
  state.counters["rss_mb"] = rssMb(pid);
  for (int fd : fds) close(fd);
}
BENCHMARK(IdleWith100Clients)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// One wallctl process to its exit: its exit status, or -1.
int runWallctl(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(WALLCTL_PATH));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, WALLCTL_PATH, &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (failed != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WallctlThroughOwner(benchmark::State& state) {
  const std::string& settings = service().settings();
  // Commands whose own wire time is short (a whole-wall switch on this file
  // waits out a matrix delay per output, a power-on 0.5 s per unit behind
  // the start-up's: that is the wall's time, not the service's): a value to
  // every unit and to one, a plan renamed. The file's start-up powers the
  // 900 units on one by one meanwhile, and these go out between its steps.
  std::vector<double> ms;
  int failures = 0;
  int round = 0;
  for (auto _ : state) {
    const std::string name = "早班" + std::to_string(round++);
    for (const std::vector<std::string>& c : {std::vector<std::string>{"--settings", settings, "write", "all", "65", "44"},
                                              std::vector<std::string>{"--settings", settings, "write", "1,1", "66", "50"},
                                              std::vector<std::string>{"--settings", settings, "plan-rename", "1", name}}) {
      const auto t0 = Clock::now();
      if (runWallctl(c) != 0) ++failures;
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  }
  if (failures > 0) state.SkipWithError("a wallctl command failed");
  state.counters["p50_ms"] = percentile(ms, 0.50);
  state.counters["p99_ms"] = percentile(ms, 0.99);
  state.counters["commands"] = static_cast<double>(ms.size());
}
BENCHMARK(WallctlThroughOwner)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

void ReadDuringRecall(benchmark::State& state) {
  // The worst-case file without its start-up power-on, which would hold the
  // recall back for the 7.5 minutes of powering 900 units on one by one.
  std::string text = wall::bench::worstCaseSettingsText();
  const auto began = text.find("Began=1");
  if (began != std::string::npos) text.replace(began, 7, "Began=0");
  // A whole recall on this file routes every matrix output with its delay
  // (minutes on the wire): the reads are measured over its first 30 s.
  constexpr auto kWindow = std::chrono::seconds(30);
  std::vector<double> reads;
  for (auto _ : state) {
    auto recalling = std::make_unique<Service>(text);
    const int port = recalling->port();
    std::atomic<bool> running{true};
    std::thread recall([&] {
      const int fd = connectTo(port);
      std::string pending;
      if (fd >= 0 && sendAll(fd, request("POST", "/api/v1/plans/1/recall", "{}", port))) readResponse(fd, pending);
      if (fd >= 0) close(fd);
      running = false;
    });
    const int fd = connectTo(port);
    std::string pending;
    const std::string get = request("GET", "/api/v1/wall", "", port);
    const auto start = Clock::now();
    while (running && fd >= 0 && Clock::now() - start < kWindow) {
      const auto t0 = Clock::now();
      if (!sendAll(fd, get) || !readResponse(fd, pending)) break;
      reads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    if (fd >= 0) close(fd);
    state.counters["recall_ended_in_window"] = running ? 0 : 1;
    recalling.reset();  // the service ends; the recall's connection with it
    recall.join();
  }
  state.counters["p50_ms"] = percentile(reads, 0.50);
  state.counters["p99_ms"] = percentile(reads, 0.99);
  state.counters["reads"] = static_cast<double>(reads.size());
}
BENCHMARK(ReadDuringRecall)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
