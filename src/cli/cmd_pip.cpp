// wallctl pip list: the open picture-in-picture windows, as the roaming
// editor lists them: one line per window, its block and its rectangle.
#include <cstdio>
#include <iostream>

#include "cli/cli_registry.h"
#include "core/app/session.h"

namespace wall::cli {
namespace {

void install(Verb tool, CliContext& ctx, int& status) {
  Verb pip = tool.subcommand("pip", "The picture-in-picture windows");
  pip.requireSubcommand();
  Verb list = pip.subcommand("list", "One line per open window: number, block, left top width height");
  list.run([&ctx, &status] {
    const PopTable& t = ctx.session().pops();
    int n = 1;
    for (int k : t.popList()) {
      const PopRecord& r = t.at(k);
      char block[16];
      std::snprintf(block, sizeof block, "%02X-%02X", r.popStart, r.popEnd);
      std::cout << n++ << " " << block << " " << r.rect.left << " " << r.rect.top << " " << r.rect.width << " "
                << r.rect.height << "\n";
    }
    status = 0;
  });
}

const CommandRegistrar registrar({"pip", 16, install});

}  // namespace
}  // namespace wall::cli
