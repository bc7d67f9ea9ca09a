/*
 * Turns a matrix switch into script steps without sending or waiting. matrixControl finds the
 * brand row of the source's kind and hands over to matrixControlWith. matrixControlWith checks
 * Kestrel's AV channel and sets up a BrandSwitch, which holds the emitter and gatherer and writes
 * the brand's opening packets. It then either writes the brand's single whole-wall packet, or
 * walks the selected units through the kind's output map and gives the gatherer each output it has
 * not seen yet. Walk turns units into table entries and gathers the units that lie past the table
 * for one log line at the end. routeOutput uses the same BrandSwitch for a single output.
 */
#include "core/matrix/matrix_control.h"

#include <algorithm>

#include "core/matrix/brand_tables.h"
#include "core/matrix/matrix_catalog.h"
#include "core/matrix/packet_gatherers.h"
#include "core/matrix/switch_emitter.h"
#include "core/matrix/switched_outputs.h"

namespace wall {

namespace {

// One brand's switch on one matrix port: its emitter, the gatherer that
// makes its packets, and the brand's opening packets, sent first. A brand
// with no switch command gets a line in the log instead.
class BrandSwitch {
 public:
  BrandSwitch(Script& script, std::vector<std::string>& log, const SwitchCall& call, const BrandRow& row, int device,
              int delayMs, WriteMode write, std::string subject)
      : emit_(script, log, device, delayMs, write) {
    // The subject is set first so that the log line below and the opening steps carry it.
    emit_.setSubject(std::move(subject));
    gatherer_ = makeGatherer(call, emit_);
    // Without a gatherer the object tests false, and every caller stops there; the log already
    // explains why.
    if (!gatherer_) {
      log.push_back(emit_.subject() + ": the brand has no switch command; nothing sent");
      return;
    }
    // The opening goes into the script here, ahead of any packet the gatherer writes later through
    // add and finish.
    if (row.format.opening) {
      PacketSteps opening;
      row.format.opening(opening, call);
      emit_.steps(opening, "opening");
    }
  }
  BrandSwitch(const BrandSwitch&) = delete;
  BrandSwitch& operator=(const BrandSwitch&) = delete;

  explicit operator bool() const { return gatherer_ != nullptr; }
  SwitchEmitter& emit() { return emit_; }
  PacketGatherer& gatherer() { return *gatherer_; }

 private:
  SwitchEmitter emit_;  // before the gatherer, which writes through it
  std::unique_ptr<PacketGatherer> gatherer_;
};

// The channel of the unit's entries this call addresses: Kestrel's AV
// channel, Kestrel's DVI1 (SourceCode 10) or DVI2 (11), else 0.
int entryChannel(const MatrixContext& ctx, MatrixKind kind, int sourceCode) {
  if (!ctx.wall.kestrel) return 0;
  if (kind == MatrixKind::AV) return ctx.avChannel;
  if (kind == MatrixKind::DVI) return sourceCode == 11 ? 1 : 0;
  return 0;
}

std::string subjectOf(MatrixKind kind, const BrandRow& row, int in) {
  return std::string(kindLabel(kind)) + " " + std::string(row.name) + ", input " + std::to_string(in);
}

class Walk {
 public:
  Walk(const MatrixContext& ctx, MatrixKind kind, int sourceCode, MatrixSwitchResult& result)
      : ctx_(ctx),
        kind_(kind),
        result_(result),
        perUnit_(entriesPerUnit(kind, ctx.wall.kestrel)),
        channel_(entryChannel(ctx, kind, sourceCode)) {}

  // Every unit of the wall inside `area`, row by row: its entry, or -1 when
  // the entry lies beyond the table.
  template <typename Visit>
  void units(const Selection& area, Visit visit) {
    const int rows = ctx_.wall.rows, cols = ctx_.wall.columns;
    for (int r = std::max(area.top, 0); r <= area.bottom && r < rows; ++r) {
      for (int c = std::max(area.left, 0); c <= area.right && c < cols; ++c) {
        // Example: a Kestrel AV table (4 entries per unit), channel 2, on a 3-column wall, unit at
        // row 1 column 2: (1*3+2)*4+2 = 22.
        const int entry = (r * cols + c) * perUnit_ + channel_;
        if (entry >= kMatrixEntries) {
          const int unit = r * cols + c;
          // A whole-wall packet walks the wall again after the selection.
          if (std::find(result_.unitsBeyondTable.begin(), result_.unitsBeyondTable.end(), unit) ==
              result_.unitsBeyondTable.end()) {
            result_.unitsBeyondTable.push_back(unit);
          }
          continue;
        }
        visit(entry);
      }
    }
  }

  void reportBeyondTable() const {
    const std::vector<int>& units = result_.unitsBeyondTable;
    if (units.empty()) return;
    std::string numbers;
    // Units are logged counted from 1, so unit index 0 shows as "1".
    for (int u : units) numbers += (numbers.empty() ? "" : ", ") + std::to_string(u + 1);
    result_.log.push_back(std::to_string(units.size()) + " selected unit(s) lie beyond the " +
                          std::to_string(kMatrixEntries) + " entries of the " + std::string(kindLabel(kind_)) +
                          " table; not switched: units " + numbers);
  }

 private:
  const MatrixContext& ctx_;
  MatrixKind kind_;
  MatrixSwitchResult& result_;
  int perUnit_;
  int channel_;
};

}  // namespace

void MatrixSwitchResult::applyTo(MatrixState& state) const {
  // A result with no kind changes nothing; entries outside 0..999 are skipped.
  if (!kind) return;
  auto& table = state.inputs(*kind);
  for (int e : updatedEntries) {
    if (e >= 0 && e < kMatrixEntries) table[static_cast<std::size_t>(e)] = input;
  }
}

// Example: on a 2×3 wall, the selection 0,0..1,2 covers it, and so does -1,-1..5,5; a wall with no
// rows or columns is never covered.
bool coversWholeWall(const Selection& sel, const WallShape& wall) {
  return wall.rows > 0 && wall.columns > 0 && sel.top <= 0 && sel.left <= 0 && sel.bottom >= wall.rows - 1 &&
         sel.right >= wall.columns - 1;
}

MatrixSwitchResult matrixControl(const MatrixContext& ctx, int sourceCode, int in, int id) {
  const auto kind = kindForSource(sourceCode);
  // A source with no matrix kind returns a result with no kind, so applyTo leaves the state alone.
  if (!kind) return {};
  const MatrixSettings& settings = ctx.state.of(*kind);
  const BrandRow* row = findBrandRow(*kind, settings.company);
  if (!row) {
    MatrixSwitchResult result;
    result.kind = kind;
    result.input = in;
    // The "NotUsed" brand has no row and is skipped without a log line; any other company without
    // a row is logged.
    if (settings.company != kNotUsed) {
      result.log.push_back(std::string(kindLabel(*kind)) + " brand " + std::to_string(settings.company) +
                           " has no switch command; nothing sent");
    }
    return result;
  }
  return matrixControlWith(ctx, *row, sourceCode, in, id);
}

MatrixSwitchResult matrixControlWith(const MatrixContext& ctx, const BrandRow& row, int sourceCode, int in, int id) {
  MatrixSwitchResult result;
  result.kind = kindForSource(sourceCode);
  result.input = in;
  if (!result.kind) return result;
  const MatrixKind kind = *result.kind;
  const MatrixSettings& settings = ctx.state.of(kind);

  // A Kestrel AV channel outside 0..3, such as the -1 for "QUAD" with "NULL", sends nothing and
  // updates no entry, but the result still carries the kind and input.
  if (ctx.wall.kestrel && kind == MatrixKind::AV && (ctx.avChannel < 0 || ctx.avChannel > 3)) {
    result.log.push_back("no AV channel chosen; nothing sent");
    return result;
  }

  const SwitchCall call{kind,      sourceCode,        in, id, ctx.switchType, settings.inputMax, settings.type,
                        ctx.wall.units(), &row.format};
  BrandSwitch brand(result.script, result.log, call, row, matrixDevice(kind, ctx.portFlags), settings.delayTime,
                    row.format.write, subjectOf(kind, row, in));
  if (!brand) return result;

  Walk walk(ctx, kind, sourceCode, result);
  // The whole-wall form is used only when the brand has one and the selection reaches every row
  // and column.
  if (row.format.wholeWall && coversWholeWall(ctx.selection, ctx.wall)) {
    // The whole-wall form is one packet, written at once whatever the
    // brand's way of writing its per-output packets.
    Packet packet;
    row.format.wholeWall(packet, call);
    // A separate emitter with the default WriteMode writes into the same script and log, and it
    // reuses the brand's subject.
    SwitchEmitter whole(result.script, result.log, matrixDevice(kind, ctx.portFlags), settings.delayTime, WriteMode{});
    whole.setSubject(brand.emit().subject());
    whole.packet(packet);
    // Only brands whose whole-wall packet makes every output take IN record the whole wall's
    // entries; otherwise no current input changes.
    if (row.format.wholeWallInputs == WholeWallInputs::BecomeIn) {
      walk.units(Selection{0, 0, ctx.wall.rows - 1, ctx.wall.columns - 1},
                 [&](int entry) { result.updatedEntries.push_back(entry); });
    }
    walk.reportBeyondTable();
    return result;
  }

  const MatrixTable& map = ctx.state.map(kind);
  SwitchedOutputs switched;
  int sent = 0;
  walk.units(ctx.selection, [&](int entry) {
    const int out = map[static_cast<std::size_t>(entry)];
    // An output of 0 or less means the entry is unwired: it is not switched and its current input
    // is kept.
    if (out <= 0) return;
    result.updatedEntries.push_back(entry);
    // The entry is recorded even when its output already went out in this call. switched.insert
    // filters repeated outputs, so each output reaches the gatherer once. sent counts only the
    // outputs the gatherer accepted.
    if (switched.insert(out) && brand.gatherer().add(out)) ++sent;
  });
  // finish follows every add, even when nothing was added.
  brand.gatherer().finish();
  // The brand's extra pause follows only when more than one output went out.
  if (sent > 1) brand.emit().pause(row.format.pauseAfterManyMs);
  walk.reportBeyondTable();
  return result;
}

void routeOutput(Script& script, std::vector<std::string>& log, const OutputRoute& r) {
  // Without a brand row or settings, nothing is sent and nothing is logged.
  if (!r.row || !r.settings) return;
  const SwitchCall call{r.kind, r.sourceCode, r.in, r.settings->id, r.switchType, r.settings->inputMax,
                        r.settings->type, r.wallUnits, &r.row->format};
  BrandSwitch brand(script, log, call, *r.row, r.device, r.settings->delayTime, r.row->format.write,
                    subjectOf(r.kind, *r.row, r.in));
  if (!brand) return;
  brand.gatherer().add(r.out);
  brand.gatherer().finish();
}

}  // namespace wall
