// wallctl access: a site's own logins in place of the built-in ones.
//   access set LEVEL    prompts for the user name and the password twice;
//                       stores the name and a salted hash of the password
//   access reset LEVEL  back to the built-in login
//   access show         which login each level uses now
// LEVEL: login (the start-up login), 1, 10 or 20 (the advanced features).
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <optional>

#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "core/tools/credentials.h"
#include "core/tools/password_hash.h"

namespace wall::cli {
namespace {

// Longer lines are read to their end and refused, never kept whole.
constexpr std::size_t kLineLimit = 1024;

// Terminal echo off while a password is typed, back on afterwards.
class NoEcho {
 public:
  NoEcho() {
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0) {
      termios quiet = saved_;
      quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
  }
  ~NoEcho() {
    if (active_) {
      tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
      std::cerr << "\n";
    }
  }
  NoEcho(const NoEcho&) = delete;
  NoEcho& operator=(const NoEcho&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

std::string prompt(const char* text, bool secret) {
  std::cerr << text << std::flush;
  std::optional<NoEcho> quiet;
  if (secret) quiet.emplace();
  std::string line;
  bool tooLong = false;
  bool ended = false;
  for (int c; (c = std::cin.get()) != EOF;) {
    if (c == '\n') {
      ended = true;
      break;
    }
    if (line.size() < kLineLimit) {
      line.push_back(static_cast<char>(c));
    } else {
      tooLong = true;
    }
  }
  if (!ended && line.empty()) throw CommandFailure("no answer (end of input); nothing changed");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (tooLong) {
    wipe(line);
    throw CommandFailure(std::string(secret ? "the password" : "the user name") + " is too long; nothing changed");
  }
  return line;
}

Account accountArg(const std::string& level) {
  const auto account = parseAccount(level);
  if (!account) throw UsageError("LEVEL must be login, 1, 10 or 20, not \"" + level + "\"");
  return *account;
}

// On the disk before the command says it is done, through the context's saver.
void saved(CliContext& ctx) {
  ctx.save();
}

void install(Verb tool, CliContext& ctx, int& status) {
  auto level = std::make_shared<std::string>();
  Verb access = tool.subcommand("access", "The logins: set a site's own, or return to the built-in ones");
  access.requireSubcommand();

  Verb set = access.subcommand(
      "set", "Prompt for a user name and a password (twice) and use them for LEVEL from now on");
  set.option("LEVEL", *level, "login (the start-up login), 1, 10 or 20 (advanced features)").required();
  set.run([level, &ctx, &status] {
    const Account account = accountArg(*level);
    const std::string user = prompt("User name: ", false);
    if (const std::string p = userNameProblem(user); !p.empty()) throw CommandFailure(p + "; nothing changed");
    std::string first = prompt("Password: ", true);
    std::string second = prompt("Password again: ", true);
    const bool same = sameText(first, second);
    wipe(second);
    if (!same) {
      wipe(first);
      throw CommandFailure("the two passwords differ; nothing changed");
    }
    if (const std::string p = passwordProblem(first); !p.empty()) {
      wipe(first);
      throw CommandFailure(p + "; nothing changed");
    }
    SettingsFile& file = ctx.settings();
    const bool stored = storeSiteCredential(file, account, user, first);
    wipe(first);
    if (!stored) throw CommandFailure("the settings file cannot hold this user name; nothing changed");
    saved(ctx);
    std::cout << accountName(account) << ": the site's login for " << user << " is in use\n";
    status = 0;
  });

  Verb reset = access.subcommand("reset", "Use the built-in login for LEVEL again");
  reset.option("LEVEL", *level, "login, 1, 10 or 20").required();
  reset.run([level, &ctx, &status] {
    const Account account = accountArg(*level);
    SettingsFile& file = ctx.settings();
    if (!resetSiteCredential(file, account)) throw CommandFailure("could not write " + file.path());
    saved(ctx);
    std::cout << accountName(account) << ": the built-in login is in use\n";
    status = 0;
  });

  Verb show = access.subcommand("show", "Which login each level uses (never a password)");
  show.run([&ctx, &status] {
    std::vector<std::string> problems;
    const CredentialSet accounts = CredentialSet::load(ctx.settings(), problems);
    for (Account a : kAccounts) {
      const Credential& c = accounts.of(a);
      std::cout << accountName(a) << "\t" << (c.site ? "site" : "built-in") << "\t" << c.user << "\n";
    }
    for (const std::string& p : problems) std::cerr << "wallctl: " << p << "\n";
    status = 0;
  });
}

const CommandRegistrar registrar({"access", 60, install});

}  // namespace
}  // namespace wall::cli
