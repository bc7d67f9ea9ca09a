// wallctl run-script FILE: run a script in its text form on the configured
// ports; `-` reads it from standard input. For replaying a sequence.
#include "cli/cli_registry.h"
#include "cli/input_text.h"
#include "cli/script_sender.h"
#include "cli/usage_error.h"

namespace wall::cli {
namespace {

struct RunScriptArgs {
  std::string file;
  std::string device;
};

void install(Verb tool, CliContext& ctx, int& status) {
  auto args = std::make_shared<RunScriptArgs>();
  Verb run = tool.subcommand("run-script", "Run a script (text form, '-' for standard input) on the configured ports");
  run.option("FILE", args->file, "Script file, or - for standard input").required();
  run.option("--device", args->device, "Path of the wall port (device 1) instead of the settings'");
  run.footer(
      "A script has one step per line: 'send DEVICE BYTES' (device 1 the wall port, 2 to 5 the matrix ports;\n"
      "bytes in hexadecimal) or 'pause MS'. Blank lines and lines starting with # are skipped.");
  run.run([args, &ctx, &status] {
    const ScriptParse parsed = parseScript(readInputText(args->file));
    if (!parsed.ok()) throw UsageError((args->file == "-" ? std::string("standard input") : args->file) + ": " + parsed.error);
    sendScript(ctx, parsed.script, args->device);
    status = 0;
  });
}

const CommandRegistrar registrar({"run-script", 40, install});

}  // namespace
}  // namespace wall::cli
