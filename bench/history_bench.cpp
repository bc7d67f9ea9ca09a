// The operation history's figures, on the worst-case settings file (a
// 30 × 30 wall, bench/gen) and a database on the temporary folder's disk:
//   RecordOnCaller/switch      what recording a 4-unit switch costs the
//                              thread that asks (the user interface): the
//                              ticket with its "before" of the touched units,
//                              the row, the queue push. The store's own thread
//                              writes meanwhile.
//   RecordOnCaller/planRecall  the same for a plan recall, whose "before" is
//                              the whole 30 × 30 wall and the current plan
//   QueryByTime/...            100,000 rows one second apart (27 hours);
//                              a time window read back, oldest first:
//                              the newest 1000 of a day, one hour (3600
//                              rows, all of them), the rows since a time
//                              near the end (500) and a front end's rows
//                              of a day
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "gen/worst_case_session.h"
#include "io/history_store.h"
#include "io/operation_history.h"

using namespace wall;

namespace {

constexpr qint64 kStart = 1900000000000LL;
constexpr int kRows = 100000;
constexpr qint64 kSecond = 1000;

struct WorstCase : bench::WorstCaseSession {
  WorstCase() : WorstCaseSession("historybench") {}
  QString history() const { return QString::fromStdString(dir + "/Setting.history.sqlite"); }
};

void RecordOnCaller(benchmark::State& state, bool planRecall) {
  WorstCase w;
  HistoryStore store(w.history());
  store.open();
  if (!store.waitOpen(30000)) {
    state.SkipWithError("the history database did not open");
    return;
  }
  const OpCaller caller{QStringLiteral("api"), QStringLiteral("token 0123abcd")};
  RawArgs raw;
  std::string operation;
  if (planRecall) {
    operation = "plan-recall";
    raw["plan"] = RawArg::ofNumber(3);
  } else {
    operation = "switch";
    raw["units"] = RawArg::ofWord("1,1,2,2");
    raw["source"] = RawArg::ofWord("HDMI");
  }
  ScriptReport report;
  report.total = report.done = report.sent = 4;
  OpResult ok;
  std::size_t n = 0;
  for (auto _ : state) {
    HistoryTicket ticket = historyTicket(*w.session, caller, operation, raw);
    store.record(historyRow(std::move(ticket), ok, &report));
    // Not measured: the writer keeps up between bursts, as between an operator's clicks.
    if (++n % 256 == 0) {
      state.PauseTiming();
      store.flush(60000);
      state.ResumeTiming();
    }
  }
  store.flush(60000);
  state.counters["before_bytes"] =
      static_cast<double>(historyTicket(*w.session, caller, operation, raw).entry.before.size());
}

// 100,000 rows, made once for every query benchmark.
struct Filled {
  std::string dir;
  std::unique_ptr<HistoryStore> store;
  Filled() {
    std::string pattern = (std::filesystem::temp_directory_path() / "historyquery.XXXXXX").string();
    dir = mkdtemp(pattern.data());
    store = std::make_unique<HistoryStore>(QString::fromStdString(dir + "/Setting.history.sqlite"), 0);
    store->open();
    store->waitOpen(30000);
    static const char* const frontEnds[] = {"desktop", "wallctl", "api", "line", "timer", "tour", "alarm"};
    for (int i = 0; i < kRows; ++i) {
      HistoryEntry e;
      e.timeMs = kStart + i * kSecond;
      e.frontEnd = QString::fromLatin1(frontEnds[i % 7]);
      e.who = QStringLiteral("token 0123abcd");
      e.operation = QStringLiteral("switch");
      e.args = QStringLiteral(R"({"units":"1,1,2,2","source":"HDMI"})");
      e.result = i % 10 == 0 ? QStringLiteral("refused") : QStringLiteral("sent");
      e.bytesSent = 14;
      e.durationMs = 3;
      e.before = QStringLiteral(R"({"units":[[0,0,3],[0,1,3],[1,0,3],[1,1,3]]})");
      store->record(std::move(e));
    }
    store->flush(600000);
  }
  ~Filled() {
    store.reset();
    std::filesystem::remove_all(dir);
  }
};

Filled& filled() {
  static Filled f;
  return f;
}

void QueryByTime(benchmark::State& state, qint64 fromSecond, qint64 toSecond, const char* frontEnd, int limit) {
  HistoryStore& store = *filled().store;
  HistoryQuery q;
  q.sinceMs = kStart + fromSecond * kSecond;
  q.untilMs = kStart + toSecond * kSecond;
  q.frontEnd = QString::fromLatin1(frontEnd);
  q.limit = limit;
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto got = store.query(q);
    rows = got.size();
    benchmark::DoNotOptimize(got.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK_CAPTURE(RecordOnCaller, switch, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RecordOnCaller, planRecall, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(QueryByTime, newest1000OfADay, 10000, 10000 + 86400, "", 1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QueryByTime, oneHour, 50000, 50000 + 3600, "", 10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QueryByTime, sinceNearTheEnd, kRows - 500, kRows * 2, "", 1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QueryByTime, aFrontEndsDay, 10000, 10000 + 86400, "timer", 1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
