// wallctl serve: the wall without a desktop. Opens the ports of the
// settings (or, with --demo, the simulated wall), runs the timer system,
// the recall notices and roll polling, and serves the control API, the
// browser page, the event stream and the line protocol until SIGTERM or
// SIGINT, which close it cleanly: scripts cancelled, saves flushed.
//
// With --demo, standard input takes "recall N": the simulated processor
// sends its plan-recall notice for plan N, as someone at the wall would.
//
// One process owns the ports: a second serve, or the desktop program, on
// the same settings is refused with the owner's name.
//
// Idle, it sleeps: the signals reach the event loop through a pipe, and the
// running wall ticks once a second.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>

#include "cli/cli_registry.h"
#include "cli/script_sender.h"
#include "cli/usage_error.h"
#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "io/demo_wall.h"
#include "io/app_context.h"
#include "io/port_bank.h"
#include "io/port_opening.h"
#include "io/port_owner_lock.h"
#include "io/script_runner.h"
#include "io/wall_service.h"
#include "remote/access_tokens.h"
#include "remote/owner_channel.h"
#include "remote/remote_service.h"

namespace wall::cli {
namespace {

// The write end of the pipe the stop signals are told through; a signal
// handler can reach nothing else.
volatile std::sig_atomic_t stopPipe = -1;
void requestStop(int) {
  const int saved = errno;
  const char byte = 1;
  if (stopPipe >= 0 && ::write(stopPipe, &byte, 1) < 0) {
    // full: a stop is already on its way
  }
  errno = saved;
}

// SIGTERM and SIGINT end the event loop from a socket notifier on a pipe:
// nothing polls for them.
class StopSignals {
 public:
  StopSignals() {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) throw CommandFailure("serve: cannot make a pipe", 2);
    stopPipe = fds_[1];
    notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
  }
  ~StopSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    stopPipe = -1;
    notifier_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  int fds_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

struct ServeOptions {
  bool demo = false;
  std::string http = "127.0.0.1:8470";
  std::string tcp = "127.0.0.1:8471";
  bool noLine = false;
  double rate = 100;
  int idleTimeout = 30;
  int authTimeout = 10;
  std::vector<std::string> hostNames;
  std::string tlsCert;
  std::string tlsKey;
  bool tlsLine = false;
};

remote::Endpoint endpointOf(const std::string& text, const char* option) {
  const auto e = remote::parseEndpoint(QString::fromStdString(text));
  if (!e) throw UsageError(std::string(option) + " " + text + ": expected ADDRESS:PORT");
  return *e;
}

int serve(CliContext& ctx, const ServeOptions& o) {
  remote::RemoteOptions options;
  options.http = endpointOf(o.http, "--http");
  options.tcp = endpointOf(o.tcp, "--tcp");
  options.lineProtocol = !o.noLine;
  options.limits.requestsPerSecond = o.rate;
  options.limits.idleSeconds = o.idleTimeout;
  options.limits.authSeconds = o.authTimeout;
  for (const std::string& name : o.hostNames) options.hostNames.append(QString::fromStdString(name));
  options.tlsCert = QString::fromStdString(o.tlsCert);
  options.tlsKey = QString::fromStdString(o.tlsKey);
  options.tlsLine = o.tlsLine;

  const auto app = ensureCoreApplication();
  SettingsFile file(locateSettingsFile(ctx.settingsOption, ctx.executableDir));
  // Served on defaults, the wall would run without the site's own settings
  // and logins, and the stop would not save: said, and not started.
  if (const std::string why = file.unreadableReason(); !why.empty()) {
    throw CommandFailure("serve: the settings file cannot be read (" + why + "); not starting", 2);
  }
  PortOwnerLock lock;
  if (const auto refusal = lock.acquire(file.path(), o.demo ? "wallctl serve --demo" : "wallctl serve")) {
    throw CommandFailure(*refusal, 3);
  }
  options.tokensPath = remote::AccessTokens::pathFor(file.path());

  Session session(file, ctx.executableDir);
  session.load();
  AppContext context(file, session);
  WallService& wall = context.wall();
  DemoWall* demo = o.demo ? &wall.startDemo() : nullptr;
  PortOpeningUi ui;
  ui.showMessage = [](const std::string& message) { std::cerr << "wallctl serve: " << message << std::endl; };
  wall.openPorts(ui);
  wall.begin();
  // Roll polling goes on when its switch was left on.
  if (session.values().rollOnOff) wall.startRolling();

  remote::RemoteService service(context, options);
  QString error;
  if (!service.start(&error)) throw CommandFailure("serve: " + error.toStdString(), 2);
  for (const QString& warning : service.warnings()) std::cerr << "wallctl serve: warning: " << warning.toStdString() << std::endl;
  // wallctl's commands, while this service owns the wall, are carried out here.
  remote::OwnerChannel ownerChannel(context, file.path());
  if (!ownerChannel.start(&error)) {
    std::cerr << "wallctl serve: " << error.toStdString() << ": wallctl's commands will not reach this wall" << std::endl;
  }

  const StopSignals stop;
  std::unique_ptr<QSocketNotifier> input;
  std::string typed;
  if (demo) {
    input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(input.get(), &QSocketNotifier::activated, [&] {
      char buf[256];
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) {
        input->setEnabled(false);  // standard input ended: nothing more to read
        return;
      }
      typed.append(buf, static_cast<std::size_t>(n));
      for (std::size_t nl; (nl = typed.find('\n')) != std::string::npos;) {
        const std::string line = typed.substr(0, nl);
        typed.erase(0, nl + 1);
        int plan = 0;
        if (std::sscanf(line.c_str(), "recall %d", &plan) == 1 && plan >= 1 && plan <= 256) {
          demo->sendRecallNotice(plan);
        } else if (!line.empty()) {
          std::cerr << "wallctl serve: type \"recall N\" to send the plan-recall notice for plan N" << std::endl;
        }
      }
    });
  }
  // Scripts and tests wait for this line.
  const bool tls = !options.tlsCert.isEmpty();
  std::cout << "wallctl serve: listening on " << (tls ? "https://" : "http://")
            << options.http.address.toString().toStdString() << ":" << service.httpPort();
  if (options.lineProtocol) {
    std::cout << " and " << (tls && o.tlsLine ? "tls " : "tcp ") << options.tcp.address.toString().toStdString()
              << ":" << service.tcpPort();
  }
  std::cout << (o.demo ? " (demo: simulated wall)" : "") << std::endl;
  QCoreApplication::exec();

  const bool saved = wall.close();
  std::cout << "wallctl serve: stopped" << (saved ? "" : " (settings NOT saved)") << std::endl;
  return saved ? 0 : 1;
}

void install(Verb tool, CliContext& ctx, int& status) {
  Verb cmd = tool.subcommand("serve", "Run the wall headless and serve the control API, page and line protocol");
  auto o = std::make_shared<ServeOptions>();
  cmd.flag("--demo", o->demo, "Serve a simulated wall (no serial port)");
  // The last one given counts, so a wrapper's default can be overridden.
  cmd.option("--http", o->http, "HTTP address and port (default 127.0.0.1:8470; 0 = any free port)")
      .lastWins();
  cmd.option("--tcp", o->tcp, "Line-protocol address and port (default 127.0.0.1:8471)")
      .lastWins();
  cmd.flag("--no-line", o->noLine, "Do not serve the line protocol");
  cmd.option("--rate", o->rate, "Requests per second allowed to each client address (default 100)")
      .within(1.0, 1e6);
  cmd.option("--idle-timeout", o->idleTimeout,
             "Seconds after which an idle keep-alive or line connection is closed (default 30)")
      .within(1, 86400);
  cmd.option("--auth-timeout", o->authTimeout,
             "Seconds a line connection or event stream has to give its token when one is needed (default 10)")
      .within(1, 3600);
  cmd.option(
      "--host-name", [o](const std::string& name) { o->hostNames.push_back(name); },
      "A name clients use for this machine (the Host they send); may be given more than once");
  cmd.option("--tls-cert", o->tlsCert, "Serve HTTPS and WSS with this certificate (PEM, with its chain)");
  cmd.option("--tls-key", o->tlsKey, "The certificate's private key (PEM)");
  cmd.flag("--tls-line", o->tlsLine, "Speak TLS on the line-protocol port too");
  cmd.run([o, &ctx, &status] { status = serve(ctx, *o); });
}

const CommandRegistrar registrar({"serve", 90, install});

}  // namespace
}  // namespace wall::cli
