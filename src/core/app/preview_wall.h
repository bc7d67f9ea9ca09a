#pragma once
// The preview: a copy of the wall where an operator prepares a change
// before anything is sent. Requests are the operation table's rows, planned
// on the copy as it stands after the ones before (what the same requests
// one by one would find on the wall) and applied to the copy as if they
// had gone out in full. The copy lives in memory only: the settings file
// and the wall stay as they are until the staged rows are taken.
//
// What the take will cost comes from the scripts themselves: the frames,
// the bytes, and the time (each byte on its port's line at the port's
// speed, the pauses, a read's longest wait).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/operation_table.h"
#include "core/app/session.h"
#include "core/settings/port_settings.h"

namespace wall {

class SettingsFile;

// What sending a script takes: send steps, bytes, and time in milliseconds
// (rounded up), the sends one after another on their lines.
struct ScriptCost {
  int frames = 0;
  long long bytes = 0;
  long long ms = 0;
  ScriptCost& operator+=(const ScriptCost& o) {
    frames += o.frames, bytes += o.bytes, ms += o.ms;
    return *this;
  }
};
// `ports` are devices 1 to 5 (index 0 is device 1).
ScriptCost scriptCost(const Script& script, const std::array<PortSettings, 5>& ports);

struct StagedRequest {
  const OperationSpec* op = nullptr;
  RawArgs raw;
  ScriptCost cost;
  std::vector<int> units;  // the units it gives a new picture (row-major)
};

class PreviewWall {
 public:
  // Copies what `live` holds now: its settings (unsaved changes included),
  // the logins' access and the selection.
  explicit PreviewWall(Session& live);
  ~PreviewWall();
  PreviewWall(const PreviewWall&) = delete;
  PreviewWall& operator=(const PreviewWall&) = delete;

  // The copy, as the staged requests left it.
  Session& session() { return *session_; }

  // Plans any row on the copy and applies it as if it had gone out in
  // full (a row that reads back is only planned): its refusal, or nothing.
  // Nothing is staged: for checking a list of requests, each on what the
  // ones before it leave.
  std::optional<OpResult> tryOn(const OperationSpec& op, const RawArgs& raw);
  // Plans `op` on the copy. A refusal is answered and nothing is staged;
  // otherwise the request is staged and the copy changed as if it had gone
  // out in full. Rows that do not change the wall by a script (a plan
  // save, a setting, a read, a tour) cannot be staged: 400.
  std::optional<OpResult> stage(const OperationSpec& op, const RawArgs& raw);
  const std::vector<StagedRequest>& staged() const { return staged_; }
  ScriptCost cost() const;
  // The units whose picture differs from the live wall's: another source
  // (or its matrix input), or a request staged on them.
  std::vector<int> changedUnits(const Session& live) const;

  // Whether a row can be staged: one that sends a layout to the wall.
  static bool stageable(const OperationSpec& op);

 private:
  std::unique_ptr<SettingsFile> file_;
  std::unique_ptr<Session> session_;
  std::vector<StagedRequest> staged_;
};

}  // namespace wall
