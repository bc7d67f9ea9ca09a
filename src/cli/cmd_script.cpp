// wallctl script OP ...: print the script an operation would send, in its
// text form, and send nothing.
#include <iostream>

#include "cli/cli_registry.h"

namespace wall::cli {
namespace {

void install(Verb tool, CliContext& ctx, int& status) {
  Verb script = tool.subcommand("script", "Print the script an operation would send (sends nothing)");
  script.takeTheRest();
  script.footer([] { return scriptOpsHelp(); });
  script.run([script, &ctx, &status] {
    std::cout << buildScript(ctx, script.remaining()).toText();
    status = 0;
  });
}

const CommandRegistrar registrar({"script", 20, install});

}  // namespace
}  // namespace wall::cli
