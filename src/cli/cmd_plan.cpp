// wallctl plan list / plan rename N NAME: the plan list of the main
// window - names, which plans are saved, the current one - and "重命名".
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/cli_registry.h"
#include "cli/plan_session.h"
#include "cli/usage_error.h"
#include "core/app/plan_operations.h"

namespace wall::cli {
namespace {

struct PlanArgs {
  std::string number;
  std::string name;
};

void install(CLI::App& app, CliContext& ctx, int& status) {
  auto args = std::make_shared<PlanArgs>();
  auto* plan = app.add_subcommand("plan", "The plans: list them, rename one");
  plan->require_subcommand(1);

  auto* list = plan->add_subcommand("list", "One line per plan: number, name, saved or unsaved; * marks the current");
  list->callback([&ctx, &status] {
    const auto session = loadSession(ctx);
    const auto names = session->planNames();
    const PlanStore& plans = session->plans();
    for (int n = 0; n < plans.count(); ++n) {
      std::cout << (n == plans.current() ? "* " : "  ") << (n + 1) << " " << names[static_cast<std::size_t>(n)]
                << " " << (plans.saved(n) ? "saved" : "unsaved") << "\n";
    }
    status = 0;
  });

  auto* rename = plan->add_subcommand("rename", "Give plan N a new name (refused: a name in use, an empty name)");
  rename->add_option("N", args->number)->required();
  rename->add_option("NAME", args->name)->required();
  rename->callback([args, &ctx, &status] {
    const auto session = loadSession(ctx);
    const int n = planIndexArg(*session, {args->number}, 0);
    const RenameCheck check = renamePlan(*session, n, args->name);
    if (check != RenameCheck::Ok) throw UsageError(renameText(check, session->language()));
    if (ctx.settings().hasUnsavedChanges() && !ctx.settings().saveNow()) {
      throw CommandFailure("could not save " + ctx.settings().path());
    }
    status = 0;
  });
}

const CommandRegistrar registrar({"plan", 15, install});

}  // namespace
}  // namespace wall::cli
