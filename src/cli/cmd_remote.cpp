// wallctl remote token new|list|revoke: the control API's access tokens.
// A new token is printed once; only its hash is kept, beside the settings
// file. A running service sees new and revoked tokens at once.
#include <iostream>

#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "core/settings/settings_file.h"
#include "remote/access_tokens.h"

namespace wall::cli {
namespace {

// The token file's path is derived from the same settings file the other commands locate, so a
// --settings choice also moves the tokens. Each call builds a fresh AccessTokens.
remote::AccessTokens tokensOf(CliContext& ctx) {
  return remote::AccessTokens(remote::AccessTokens::pathFor(locateSettingsFile(ctx.settingsOption, ctx.executableDir)));
}

void install(Verb tool, CliContext& ctx, int& status) {
  Verb remoteCmd = tool.subcommand("remote", "The control API's access tokens");
  remoteCmd.requireSubcommand();
  Verb token = remoteCmd.subcommand("token", "Make, list or revoke access tokens");
  token.requireSubcommand();

  // Kept in a shared_ptr so the callback, run after install, sees the parsed --role; it stays
  // "operator" when none is given.
  auto role = std::make_shared<std::string>("operator");
  Verb make = token.subcommand("new", "Make a token and print it (the only time it is shown)");
  make.option("--role", *role, "operator (default) or admin (may send raw scripts)")
      .oneOf({"operator", "admin"});
  make.run([&ctx, &status, role] {
    remote::AccessTokens tokens = tokensOf(ctx);
    std::string error;
    // The result of roleFromName is dereferenced as it is; oneOf limits --role to the two names it
    // is given here.
    const auto text = tokens.create(*remote::roleFromName(*role), &error);
    if (!text) throw CommandFailure("cannot store the token: " + error);
    std::cout << *text << std::endl;
    // The id is taken from entries().back(), the entry create just added. It goes to stderr so
    // that stdout carries only the token text.
    std::cerr << "wallctl: " << *role << " token " << tokens.entries().back().id
              << " made; keep it now, it is not shown again" << std::endl;
    status = 0;
  });

  token.subcommand("list", "List the tokens (id and role; never the token)").run([&ctx, &status] {
    remote::AccessTokens tokens = tokensOf(ctx);
    // list loads the file itself before reading entries, and a failed load ends the command rather
    // than printing an empty list.
    if (!tokens.load()) throw CommandFailure("cannot read the token file");
    for (const auto& e : tokens.entries()) std::cout << e.id << " " << remote::roleName(e.role) << "\n";
    status = 0;
  });

  auto id = std::make_shared<std::string>();
  Verb revoke = token.subcommand("revoke", "Revoke a token by its id");
  revoke.option("ID", *id, "The id `list` shows").required();
  revoke.run([&ctx, &status, id] {
    remote::AccessTokens tokens = tokensOf(ctx);
    std::string error;
    // The message from revoke becomes the failure text, for example for an id that is not in the
    // file.
    if (!tokens.revoke(*id, &error)) throw CommandFailure(error);
    status = 0;
  });
}

const CommandRegistrar registrar({"remote", 91, install});

}  // namespace
}  // namespace wall::cli
