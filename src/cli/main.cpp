// wallctl: Wall Control from the command line, for scripts and automation.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "cli/arg_parse.h"
#include "cli/cli_registry.h"
#include "cli/command_line.h"
#include "cli/usage_error.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_path.h"
#include "io/text_lookup.h"

namespace {

std::string executableDir(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path().string() + "/";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace wall::cli;
  wall::installTextLookup();
  CliContext ctx;
  ctx.executableDir = executableDir(argv[0]);

  CommandLine line{"wallctl - Wall Control from the command line: settings, scripts and the wall's ports"};
  Verb tool = line.tool();
  tool.option("--settings", ctx.settingsOption,
              "Settings file (default: $WALLCONTROL_SETTINGS, else Setting.ini beside the program, "
              "else $XDG_CONFIG_HOME/wallcontrol/Setting.ini)");
  // Checked as soon as it is given: an empty --select is bad input, not
  // "no selection".
  tool.option(
      "--select",
      [&ctx](const std::string& text) {
        parseSelection(text);
        ctx.selectOption = text;
      },
      "Units to address: TOP,LEFT,BOTTOM,RIGHT, 0-based (default 0,0,0,0)");
  tool.number("--cmd-form", ctx.cmdFormOption, 0, 3, "Command format 0-3 (default: CmdForm of the settings)");

  // Before any command reads it: a FIFO, a device or a folder is refused
  // with the reason, not read as a file.
  tool.beforeSubcommands([&ctx] {
    const std::string refusal = wall::settingsPathRefusal(wall::locateSettingsFile(ctx.settingsOption, ctx.executableDir));
    if (!refusal.empty()) throw UsageError(refusal);
  });

  int status = 0;
  auto& list = commands();
  std::stable_sort(list.begin(), list.end(), [](const Command& a, const Command& b) { return a.order < b.order; });
  for (const Command& c : list) c.install(tool, ctx, status);

  try {
    if (const auto helped = line.parse(argc, argv)) return *helped;
  } catch (const UsageError& e) {
    std::cerr << "wallctl: " << e.what() << "\n";
    return 2;
  } catch (const CommandFailure& e) {
    std::cerr << "wallctl: " << e.what() << "\n";
    return e.exitCode();
  } catch (const std::exception& e) {
    std::cerr << "wallctl: " << e.what() << "\n";
    return 1;
  }
  // What the command changed is on the disk before it reports success.
  if (!ctx.flush()) {
    std::cerr << "wallctl: " << ctx.flushError() << "\n";
    return ctx.writesRefused() ? 2 : 1;
  }
  return status;
}
