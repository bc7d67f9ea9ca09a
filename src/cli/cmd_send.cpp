// wallctl send OP ...: send what an operation builds on the configured
// ports, and wait until it has gone out.
#include "cli/cli_registry.h"
#include "cli/script_sender.h"

namespace wall::cli {
namespace {

void install(Verb tool, CliContext& ctx, int& status) {
  Verb send = tool.subcommand("send", "Send what an operation builds on the configured ports");
  auto device = std::make_shared<std::string>();
  send.option("--device", *device, "Path of the wall port (device 1) instead of the settings' (give it before OP)");
  send.takeTheRest();
  send.footer([] { return scriptOpsHelp(); });
  send.run([send, device, &ctx, &status] {
    sendScript(ctx, buildScript(ctx, send.remaining()), *device);
    runAfterSend(ctx, send.remaining());
    status = 0;
  });
}

const CommandRegistrar registrar({"send", 30, install});

}  // namespace
}  // namespace wall::cli
