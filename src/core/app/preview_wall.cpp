/*
 * Estimates what scripts cost and runs operations against a copy of the live session. The
 * constructor builds a Session over an in-memory copy of the live file and carries over access,
 * the matrix-to-screen time and the selection. tryOn and stage plan an operation on that copy and
 * call its commit as if the whole script had been delivered, so each later request sees the
 * results of the earlier ones. Each staged request keeps its cost and the units it covers, and
 * cost and changedUnits are built from these.
 */
#include "core/app/preview_wall.h"

#include <algorithm>
#include <set>

#include "core/app/operation_args.h"
#include "core/settings/settings_file.h"

namespace wall {

ScriptCost scriptCost(const Script& script, const std::array<PortSettings, 5>& ports) {
  ScriptCost c;
  long long ns = 0;
  for (const Step& step : script.steps()) {
    if (const auto* s = std::get_if<SendStep>(&step)) {
      ++c.frames;
      c.bytes += static_cast<long long>(s->bytes.size());
      // The device is clamped to kFirstDevice..kLastDevice before it indexes ports, so an
      // out-of-range device is costed on the nearest end port.
      const int device = std::clamp(s->device, kFirstDevice, kLastDevice);
      ns += lineNanoseconds(static_cast<long long>(s->bytes.size()), ports[static_cast<std::size_t>(device - 1)]);
    } else if (const auto* p = std::get_if<PauseStep>(&step)) {
      ns += static_cast<long long>(p->ms) * 1'000'000;
    } else if (const auto* r = std::get_if<ReadStep>(&step)) {
      // A read waits at most for all its polls, then its wait.
      ns += (static_cast<long long>(r->polls) * kReadPollMs + r->waitMs) * 1'000'000;
    }
  }
  // The total is rounded up to whole milliseconds: 1 ns gives 1 ms, and 2,000,000 ns gives 2 ms.
  c.ms = (ns + 999'999) / 1'000'000;
  return c;
}

// file_ is declared before session_, so the session is destroyed before the file it reads.
PreviewWall::PreviewWall(Session& live) : file_(live.file().memoryCopy()) {
  session_ = std::make_unique<Session>(*file_, live.exeDir());
  session_->load();
  session_->grantAccess(live.access().level(), live.access().grants());
  session_->setBoard();
  // What the live session holds beyond its file: the values a dialog keeps
  // until its OK, and the grid's selection.
  session_->setMatrixToScreenTime(live.values().matrixToScreenTime);
  session_->setSelection(live.selection());
}

PreviewWall::~PreviewWall() = default;

bool PreviewWall::stageable(const OperationSpec& op) {
  // Only the operation's name is checked, and stage refuses any other name with 400.
  static const std::set<std::string> rows = {"switch", "power", "plan-recall", "pip-open", "pip-close"};
  return rows.count(op.name) > 0;
}

namespace {

// The work applied to the copy as if every step had gone out.
std::optional<OpResult> applyInFull(WorkPlan& work, Session& session) {
  // A refusal is passed on, and a plan without a commit step applies nothing and reports nothing.
  if (work.refusal) return *work.refusal;
  if (!work.commit) return std::nullopt;
  int sends = 0;
  for (const Step& step : work.script.steps()) {
    // A read's answer cannot be foreseen: such a request is only checked.
    if (std::holds_alternative<ReadStep>(step)) return std::nullopt;
    sends += std::holds_alternative<SendStep>(step) ? 1 : 0;
  }
  const int steps = static_cast<int>(work.script.size());
  // The Delivery is built from the script's own counts (every step, and the sends counted above),
  // so commit treats the script as having gone out in full. Only a failed commit is returned.
  const OpResult r = work.commit(session, Delivery{steps, steps, sends, 0, false, {}});
  if (!r.ok()) return r;
  return std::nullopt;
}

}  // namespace

std::optional<OpResult> PreviewWall::tryOn(const OperationSpec& op, const RawArgs& raw) {
  WorkPlan work = planOperation(op, *session_, raw);
  return applyInFull(work, *session_);
}

std::optional<OpResult> PreviewWall::stage(const OperationSpec& op, const RawArgs& raw) {
  if (!stageable(op)) {
    return OpResult{400, op.name + " cannot be prepared in the preview: only switches, power, plan recalls and windows", {}};
  }
  WorkPlan work = planOperation(op, *session_, raw);
  if (work.refusal) return *work.refusal;
  // The cost uses the copy's port settings as they stand at staging time.
  StagedRequest s{&op, raw, scriptCost(work.script, session_->values().ports), {}};
  // Units are recorded only for operations that have a `units` argument. They are row-major, so
  // with 4 columns, row 1 column 2 is unit 6.
  if (std::any_of(op.args.begin(), op.args.end(), [](const ArgSpec& a) { return a.name == "units"; })) {
    try {
      const Selection u = checkArgs(op.args, raw, *session_).units("units");
      for (int r = u.top; r <= u.bottom; ++r) {
        for (int c = u.left; c <= u.right; ++c) s.units.push_back(r * session_->columns() + c);
      }
    } catch (const ArgError&) {
      // planOperation has already checked them.
    }
  }
  // A request is added to staged_ only after its commit succeeded on the copy.
  if (auto refusal = applyInFull(work, *session_)) return refusal;
  staged_.push_back(std::move(s));
  return std::nullopt;
}

ScriptCost PreviewWall::cost() const {
  ScriptCost total;
  for (const StagedRequest& s : staged_) total += s.cost;
  return total;
}

std::vector<int> PreviewWall::changedUnits(const Session& live) const {
  std::set<int> changed;
  const int columns = live.columns();
  // Sources are compared unit by unit only when the copy and the live wall have the same shape.
  // Staged units are added either way, and the set returns each unit once, in ascending order.
  if (session_->rows() == live.rows() && session_->columns() == columns) {
    const std::vector<int>& a = session_->units().sources();
    const std::vector<int>& b = live.units().sources();
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      if (a[i] != b[i]) changed.insert(static_cast<int>(i));
    }
  }
  for (const StagedRequest& s : staged_) changed.insert(s.units.begin(), s.units.end());
  return {changed.begin(), changed.end()};
}

}  // namespace wall
