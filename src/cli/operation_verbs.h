#pragma once
// The operation table's rows as wallctl carries them out: through the
// wall's owner when a program owns the wall, else on wallctl's own ports.
// For verbs that group rows under words of their own (`wallctl tour ...`).

#include <QJsonObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "core/app/operation_table.h"
#include "io/operation_history.h"

namespace wall::cli {

// Carries out `op` with its words; the exit status (0 done, 2 refused or
// not sent).
int runOperation(CliContext& ctx, const OperationSpec& op, const std::vector<std::string>& words);
// A view of the program that owns the wall (what GET /api/v1/VIEW answers
// there); nothing when no program owns it.
std::optional<QJsonObject> ownerView(CliContext& ctx, const std::string& view);
// A result's value as wallctl prints it.
std::string fieldText(const ResultValue& v);
// One row's request as the wall's owner takes it: {"op": NAME, "words": [...]}.
QJsonObject operationRequest(const OperationSpec& op, const std::vector<std::string>& words);
// Sends one request to the program that owns the wall (`owner`, as its lock
// names it) and returns its answer, {"status": N, "body": {...}}; a
// CommandFailure (exit status 2) when it does not take or answer it.
QJsonObject askOwner(const std::string& settingsPath, const std::string& owner, const QJsonObject& request);
// Where a request that changes the wall is carried out: by the program
// that owns the wall (`viaOwner`, with the owner as its lock names it), else
// by this wallctl, which holds the wall's lock while `onOwnWall` runs, so
// that a program started meanwhile does not open the same ports. `what`
// names this run in the lock. The exit status of the route taken.
int onTheWall(CliContext& ctx, const std::string& what, const std::function<int(const std::string& owner)>& viaOwner,
              const std::function<int()>& onOwnWall);
// Undoes history entry `id`: through the wall's owner, or on wallctl's own
// ports; the exit status.
int runUndo(CliContext& ctx, qint64 id);

}  // namespace wall::cli
