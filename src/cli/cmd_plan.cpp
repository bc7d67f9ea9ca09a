// wallctl plan list / plan rename N NAME: the plan list of the main
// window - names, which plans are saved, the current one - and "重命名".
#include <iostream>

#include "cli/cli_registry.h"
#include "cli/plan_session.h"
#include "cli/usage_error.h"
#include "core/app/plan_operations.h"

namespace wall::cli {
namespace {

// Held through a shared_ptr because the rename callback runs after install returns and must still
// see the parsed N and NAME.
struct PlanArgs {
  std::string number;
  std::string name;
};

void install(Verb tool, CliContext& ctx, int& status) {
  auto args = std::make_shared<PlanArgs>();
  Verb plan = tool.subcommand("plan", "The plans: list them, rename one");
  plan.requireSubcommand();

  Verb list = plan.subcommand("list", "One line per plan: number, name, saved or unsaved; * marks the current");
  list.run([&ctx, &status] {
    const auto session = loadSession(ctx);
    const auto names = session->planNames();
    const PlanStore& plans = session->plans();
    // The loop counts with plans.count() and indexes names with the same n, so planNames() must
    // hold at least that many entries.
    for (int n = 0; n < plans.count(); ++n) {
      // Plans print from 1: index 0 prints as "1", with "* " in front when it is the current plan.
      std::cout << (n == plans.current() ? "* " : "  ") << (n + 1) << " " << names[static_cast<std::size_t>(n)]
                << " " << (plans.saved(n) ? "saved" : "unsaved") << "\n";
    }
    status = 0;
  });

  Verb rename = plan.subcommand("rename", "Give plan N a new name (refused: a name in use, an empty name)");
  rename.option("N", args->number).required();
  rename.option("NAME", args->name).required();
  rename.run([args, &ctx, &status] {
    const auto session = loadSession(ctx);
    const int n = planIndexArg(*session, {args->number}, 0);
    const RenameCheck check = renamePlan(*session, n, args->name);
    // A refused rename throws before ctx.save(), so a name in use or an empty name leaves the
    // settings unwritten.
    if (check != RenameCheck::Ok) throw UsageError(renameText(check, session->language()));
    ctx.save();
    status = 0;
  });
}

const CommandRegistrar registrar({"plan", 15, install});

}  // namespace
}  // namespace wall::cli
