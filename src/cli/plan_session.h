#pragma once
// What the plan commands share: a session loaded from the settings file
// (so that wallctl saves and recalls exactly as the program does), the
// plan number argument, and the refusals' words.

#include <memory>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "core/app/session.h"
#include "core/plans/plan_rename.h"
#include "core/plans/plan_store.h"

namespace wall::cli {

std::unique_ptr<Session> loadSession(CliContext& ctx);

// The 0-based index of the plan number words[i] (1-based); a UsageError
// outside the product's plan count.
int planIndexArg(const Session& session, const std::vector<std::string>& words, std::size_t i);

// The message of a refusal in the settings' language (the program's own
// words where it has them).
std::string refusalText(PlanRefusal refusal, int planIndex, const Session& session);
std::string renameText(RenameCheck check, int language);

}  // namespace wall::cli
