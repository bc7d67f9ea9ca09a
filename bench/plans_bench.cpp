// Plans on the worst-case settings file (gen/worst_case_settings: a 30 x 30
// wall, 48 saved plans, four 1000-output matrices ...).
//
//   SavePlanDurable            "保存模式" of one plan: every key in one batch,
//                              on the disk (atomic replace, fsync) when it returns
//   BuildRecallScript30x30     MatrixRecallyPlan's script for a 30 x 30 wall with
//                              four matrices restored by routing, every unit wired
//                              to an output of its own (3600 switch commands)
//   ReadPlanAndBuildRecall     the same with the plan's keys read from the file

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/app/plan_operations.h"
#include "core/app/session.h"
#include "core/matrix/matrix_kind.h"
#include "core/plans/plan_recall.h"
#include "core/settings/settings_file.h"
#include "gen/worst_case_session.h"
#include "gen/worst_case_settings.h"

namespace wall::bench {
namespace {

// The worst-case file's session, in a folder of its own.
struct WorstCase : bench::WorstCaseSession {
  WorstCase() : WorstCaseSession("plansbench") {}
};

void SavePlanDurable(benchmark::State& state) {
  WorstCase w;
  int source = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A different layout each time, so that the save has something to write.
    w.session->setUnitSource(29, 29, source++ % 12);
    state.ResumeTiming();
    const PlanOutcome out = savePlan(*w.session, 7);
    benchmark::DoNotOptimize(out.script.size());
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(w.path)) / 1e6;
  state.counters["unsaved"] = w.file->hasUnsavedChanges() ? 1 : 0;
}
BENCHMARK(SavePlanDurable)->Unit(benchmark::kMillisecond)->Iterations(20);

// Routing brands of each kind: AV 5, VGA 7, DVI 3, YPbPr 2.
MatrixState routingMatrices(const WallShape& wall) {
  MatrixState m;
  const int brands[] = {5, 7, 3, 2};
  for (MatrixKind kind : wall::kMatrixKinds) {
    MatrixSettings& s = m.of(kind);
    s.company = brands[kindIndex(kind)];
    s.id = 1;
    s.inputMax = 1000;
    s.delayTime = 100;
    m.map(kind) = oneToOneByUnit(kind, wall);
  }
  return m;
}

void BuildRecallScript30x30(benchmark::State& state) {
  const WallShape wall{30, 30, false};
  const MatrixState matrices = routingMatrices(wall);
  PlanContent content;
  content.sources.assign(900, 0);
  for (auto& inputs : content.inputs) {
    inputs.resize(900);
    for (int e = 0; e < 900; ++e) inputs[static_cast<std::size_t>(e)] = e % 64 + 1;
  }
  std::size_t steps = 0;
  for (auto _ : state) {
    const MatrixRecall recall = buildMatrixRecall({0, content, matrices, wall, PortFlags{}, true, 1});
    steps = recall.script.size();
    benchmark::DoNotOptimize(steps);
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BuildRecallScript30x30)->Unit(benchmark::kMillisecond);

void ReadPlanAndBuildRecall(benchmark::State& state) {
  WorstCase w;
  const WallShape wall{30, 30, false};
  const MatrixState matrices = routingMatrices(wall);
  std::size_t steps = 0;
  for (auto _ : state) {
    const PlanContent content = readPlanContent(*w.file, 3, wall);
    const MatrixRecall recall = buildMatrixRecall({3, content, matrices, wall, PortFlags{}, true, 1});
    steps = recall.script.size();
    benchmark::DoNotOptimize(steps);
  }
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(ReadPlanAndBuildRecall)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wall::bench

BENCHMARK_MAIN();
