#pragma once
// A take: a list of the operation table's requests carried out as one. Every
// member is checked first, each on the wall as the ones before it will have
// left it, so that one that would be refused refuses the list before
// anything is sent. Then they go out one after another, each planned on what
// the one before left (what the same requests one by one would have sent);
// a member that does not go out in full (cancelled, refused, a port down)
// ends the take there, and what went out stays applied. Each member is a row
// of its own in the history. The desktop's preview, the API, the line
// protocol and wallctl take through this.

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/app/operation_table.h"
#include "core/app/preview_wall.h"
#include "io/operation_history.h"

namespace wall {

class AppContext;
class OperationRunner;
class Session;

struct TakeMember {
  const OperationSpec* op = nullptr;
  RawArgs raw;
};

struct TakeReport {
  // One answer per member that ran, in order.
  std::vector<std::pair<std::string, OpResult>> answers;
  int done = 0;   // members that went out in full
  int total = 0;
  bool cancelled = false;
  // The member that did not go out in full (it is answers[done]).
  std::optional<OpResult> failure;
  bool ok() const { return !failure && done == total; }
};

class TakeRunner : public QObject {
  Q_OBJECT
 public:
  using Done = std::function<void(const TakeReport&)>;

  explicit TakeRunner(AppContext& app, QObject* parent = nullptr);
  ~TakeRunner() override;

  // Checks every member on a copy of `session`, each after the ones before
  // it: the first refusal with its member's index, else nothing.
  static std::optional<std::pair<int, OpResult>> check(const std::vector<TakeMember>& members, Session& session);

  // The same check, and what the take would do when it passes: what its
  // layout members send (frames, bytes, time on the line) and the units
  // whose picture would change (row-major).
  struct Forecast {
    std::optional<std::pair<int, OpResult>> refusal;
    ScriptCost cost;
    std::vector<int> changedUnits;
  };
  static Forecast forecast(const std::vector<TakeMember>& members, Session& session);

  // Runs the members in turn for `caller`; `done` is called once, when the
  // last has run or one did not go out in full. One take at a time: a
  // second start while one runs is answered 409 at once.
  void start(std::vector<TakeMember> members, OpCaller caller, Done done);
  // The member in flight is cancelled; the take ends with it.
  void cancel();
  bool running() const { return running_; }

 signals:
  // Member `member` (from 0) of `members` starts.
  void progress(int member, int members);

 private:
  void next();
  void end();

  AppContext& app_;
  OperationRunner* ops_;
  bool running_ = false;
  bool cancelAsked_ = false;
  std::vector<TakeMember> members_;
  OpCaller caller_;
  Done done_;
  TakeReport report_;
};

}  // namespace wall
