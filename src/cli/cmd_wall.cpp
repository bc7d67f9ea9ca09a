// wallctl wall-size ROWS COLS: the wall-setup dialog's OK. When a new column
// count would move stored per-unit data (sources, wiring, plans) to other
// units, it says what and asks for --yes, as the dialog asks first.
#include <iostream>

#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "core/app/session.h"
#include "core/app/wall_setup_operations.h"

namespace wall::cli {
namespace {

struct WallSizeArgs {
  int rows = 0;
  int columns = 0;
  bool yes = false;
  std::string title;
};

void install(Verb tool, CliContext& ctx, int& status) {
  auto args = std::make_shared<WallSizeArgs>();
  Verb size = tool.subcommand("wall-size", "Set the wall's rows and columns (1..30 each)");
  size.option("ROWS", args->rows).required();
  size.option("COLS", args->columns).required();
  size.flag("--yes", args->yes, "Resize even when per-unit data moves to other units");
  size.run([args, &ctx, &status] {
    for (int side : {args->rows, args->columns}) {
      if (side < 1 || side > kMaxWallSide) throw UsageError("ROWS and COLS must be 1..30");
    }
    Session& s = ctx.session();
    const ResizeImpact impact = resizeImpact(s, args->rows, args->columns);
    if (impact.shifts() && !args->yes) {
      throw UsageError("the columns change from " + std::to_string(s.columns()) + " to " +
                       std::to_string(args->columns) + "; per-unit data is kept by unit number, so " +
                       std::to_string(impact.unitsWithSource) + " unit sources, " +
                       std::to_string(impact.wiredEntries) + " matrix wirings and " +
                       std::to_string(impact.savedPlans) + " saved plans move to other units; add --yes to resize");
    }
    resizeWall(s, args->rows, args->columns);
    ctx.save();
    status = 0;
  });

  Verb title = tool.subcommand("title", "Set the main window's title (SETTING Caption)");
  title.option("TEXT", args->title).required();
  title.run([args, &ctx, &status] {
    setWallTitle(ctx.session(), args->title);
    ctx.save();
    status = 0;
  });
}

const CommandRegistrar registrar({"wall-size", 40, install});

}  // namespace
}  // namespace wall::cli
