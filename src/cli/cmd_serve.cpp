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
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <unistd.h>
#include <cstdio>
#include <iostream>
#include <memory>

#include "cli/cli_registry.h"
#include "cli/script_sender.h"
#include "cli/usage_error.h"
#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "io/app_context.h"
#include "io/port_bank.h"
#include "io/port_opening.h"
#include "io/port_owner_lock.h"
#include "io/script_runner.h"
#include "remote/access_tokens.h"
#include "remote/demo_wall.h"
#include "remote/remote_service.h"

namespace wall::cli {
namespace {

volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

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
  std::shared_ptr<remote::DemoWall> demo;
  if (o.demo) {
    const SessionValues& v = session.values();
    demo = remote::DemoWall::attach(context.ports(), session.rows(), session.columns(), v.cmdForm);
  }
  PortOpeningUi ui;
  ui.showMessage = [](const std::string& message) { std::cerr << "wallctl serve: " << message << std::endl; };
  openConfiguredPorts(context.ports(), session, ui);
  session.setBoard();
  if (session.values().began) context.runner().submit(session.startupPowerOn(), ScriptKind::Sequence);

  remote::RemoteService service(context, options);
  QString error;
  if (!service.start(&error)) throw CommandFailure("serve: " + error.toStdString(), 2);
  for (const QString& warning : service.warnings()) std::cerr << "wallctl serve: warning: " << warning.toStdString() << std::endl;

  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  QTimer watch;  // the handler only sets a flag; the loop ends here
  watch.setInterval(50);
  QObject::connect(&watch, &QTimer::timeout, [] {
    if (stopRequested) QCoreApplication::quit();
  });
  watch.start();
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

  session.saveAtClose();
  const bool saved = context.shutDown();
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
