// wallctl read CODE [--list] and wallctl read-sources: the read-back from the
// command line, on the configured wall port.
#include <iostream>

#include "cli/arg_parse.h"
#include "cli/cli_registry.h"
#include "cli/script_sender.h"
#include "cli/usage_error.h"
#include "core/app/session.h"
#include "core/app/source_names.h"
#include "core/app/wall_side.h"
#include "core/link/read_back.h"

namespace wall::cli {
namespace {

// With the program's default CmdDelayTime10Ms of 0 nothing is awaited; a
// command whose whole point is the reply waits 200 ms instead.
constexpr int kPollsWhenUnset = 20;

// Used by both read and read-sources. A polls value of -1 means --polls was not given, so
// contextFor falls back to the settings.
struct ReadOptions {
  std::string code;
  bool list = false;
  int polls = -1;
  std::string device;
};

ReadContext contextFor(CliContext& ctx, int polls) {
  ReadContext r;
  const Session& s = ctx.session();
  r.cmdForm = ctx.cmdForm();
  r.selection = ctx.selection();
  const int configured = s.values().cmdDelayTime10Ms;
  // The wait is chosen in order: --polls if given (0 included), else CmdDelayTime10Ms if above 0,
  // else kPollsWhenUnset. With no --polls and a setting of 0 this gives 20 polls, 200 ms; --polls
  // 0 keeps 0.
  r.cmdDelayTime10Ms = polls >= 0 ? polls : configured > 0 ? configured : kPollsWhenUnset;
  r.productType = s.values().boardSel;
  r.rows = s.rows();
  r.columns = s.columns();
  return r;
}

// The bounds 0 and 0xFF given to parseNumber keep CODE within one byte before the narrowing cast;
// "0x41" and "65" give the same code.
std::uint8_t parseCode(const std::string& text) { return static_cast<std::uint8_t>(parseNumber(text, 0, 0xFF, "CODE")); }

// Applies nothing to controls: it remembers the value for printing.
class PrintSink : public ReadSink {
 public:
  // Stays empty until the read-back hands over a reply; readOne takes it still being empty after
  // all results as no reply.
  std::optional<ReplyValue> value;
  int setValue(const ReadItem&, const ReplyValue& reply) override {
    value = reply;
    return reply.value;
  }
  // A list read keeps only the index, with no minimum or maximum, so readOne prints no range for
  // it.
  void setListIndex(const ReadItem&, int index) override { value = ReplyValue{index, {}, {}}; }
  void setUnitSource(int, int, int) override {}
};

void readOne(CliContext& ctx, const ReadOptions& o) {
  const ReadContext rc = contextFor(ctx, o.polls);
  ReadItem item;
  item.target = o.list ? ReadTarget::List : ReadTarget::Value;
  item.code = parseCode(o.code);
  PrintSink sink;
  ReadBackRun run(buttonReadInto(rc, item), rc, sink, nullptr);
  const ScriptReport report = runScript(ctx, run.plan().script, o.device);
  // Each result goes through run.apply, which reaches the sink; the value printed is the last one
  // the sink was given.
  for (const ReadResult& r : report.reads) run.apply(r);
  if (!sink.value) {
    throw CommandFailure("no reply to the read of code " + std::to_string(item.code) + " within " +
                         std::to_string(rc.cmdDelayTime10Ms) + " polls");
  }
  std::cout << sink.value->value;
  // A range is printed when either bound came back; a bound that is missing prints as 0.
  if (sink.value->minimum || sink.value->maximum) {
    std::cout << " (range " << sink.value->minimum.value_or(0) << " to " << sink.value->maximum.value_or(0) << ")";
  }
  std::cout << "\n";
}

// GetMainSource: each unit's source is stored under Unit1 "Source" + index,
// as the program stores it, and printed.
class SourceSink : public ReadSink {
 public:
  SourceSink(Session& session, int productType) : session_(session), product_(productType) {}
  int setValue(const ReadItem&, const ReplyValue& reply) override { return reply.value; }
  void setListIndex(const ReadItem&, int) override {}
  // Rows and columns arrive from 0 and print from 1, so unit (0,0) prints as "1 1"; an empty
  // source name prints as "-". The source is set in the session first, then printed.
  void setUnitSource(int row, int column, int source) override {
    session_.setUnitSource(row, column, source);
    const std::string name = sourceName(product_, source);
    std::cout << row + 1 << " " << column + 1 << " " << (name.empty() ? "-" : name) << "\n";
  }

 private:
  Session& session_;
  int product_;
};

void readSources(CliContext& ctx, const ReadOptions& o) {
  const ReadContext rc = contextFor(ctx, o.polls);
  SourceSink sink(ctx.session(), rc.productType);
  ReadBackRun run(getMainSource(rc), rc, sink, nullptr);
  const ScriptReport report = runScript(ctx, run.plan().script, o.device);
  int missing = 0;
  for (const ReadResult& r : report.reads) {
    run.apply(r);
    // Results that have a reply were already stored and printed by the sink inside apply; only
    // silent units reach the lines below.
    if (r.reply) continue;
    // r.index points into the plan's items, which gives the row and column of the unit that did
    // not answer.
    const ReadItem& item = run.plan().items[static_cast<std::size_t>(r.index)];
    std::cout << item.row + 1 << " " << item.column + 1 << " (no reply)\n";
    ++missing;
  }
  // This throws only after every result has been applied, so units that did answer are already set
  // in the session when the command fails.
  if (missing > 0) throw CommandFailure(std::to_string(missing) + " unit(s) did not reply");
}

void addCommon(Verb cmd, ReadOptions& o) {
  cmd.number("--polls", o.polls, 0, 8640000,
                  "Polls of 10 ms for each reply (default CmdDelayTime10Ms, 20 when that is 0)");
  cmd.option("--device", o.device, "Path of the wall port instead of the settings'");
}

void installRead(Verb tool, CliContext& ctx, int& status) {
  auto o = std::make_shared<ReadOptions>();
  Verb cmd = tool.subcommand("read", "Read a value of the selection back from the wall processor");
  cmd.option("CODE", o->code, "Command code (0x41 or 65)").required();
  cmd.flag("--list", o->list, "A list's index: the general reply layout, no wait after the reply");
  addCommon(cmd, *o);
  cmd.run([o, &ctx, &status] {
    readOne(ctx, *o);
    status = 0;
  });
}

void installSources(Verb tool, CliContext& ctx, int& status) {
  auto o = std::make_shared<ReadOptions>();
  Verb cmd = tool.subcommand("read-sources",
                                 "Read each selected unit's input source: prints ROW COLUMN NAME (from 1) and stores it");
  addCommon(cmd, *o);
  cmd.run([o, &ctx, &status] {
    readSources(ctx, *o);
    status = 0;
  });
}

const CommandRegistrar readRegistrar({"read", 40, installRead});
const CommandRegistrar sourcesRegistrar({"read-sources", 41, installSources});

}  // namespace
}  // namespace wall::cli
