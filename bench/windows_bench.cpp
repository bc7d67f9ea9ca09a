// Opening a window over a 15 × 15 block of a wall whose table holds 64 open
// windows inside the block (each to be closed) and a long history of
// closed ones: the time to build the opening's script and its table.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app/pop_window_operations.h"
#include "core/app/session.h"
#include "core/settings/settings_file.h"

namespace wall {
namespace {

struct Wall {
  std::string dir;
  std::unique_ptr<SettingsFile> file;
  std::unique_ptr<Session> session;

  Wall() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wall-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    std::ofstream(dir + "/Setting.ini") << "[SETTING]\nRow=30\nCol=30\n";
    file = std::make_unique<SettingsFile>(dir + "/Setting.ini");
    session = std::make_unique<Session>(*file, dir);
    session->load();
    // History: a block opened and closed many times.
    for (int i = 0; i < 100; ++i) open({0, 0, 14, 14});
    // 64 open windows: the first 64 units of the block in row order.
    for (int k = 0; k < 64; ++k) open(Selection::unit(k / 15, k % 15));
    session->setSelection({0, 0, 14, 14});
  }
  ~Wall() {
    session.reset();
    file.reset();
    std::filesystem::remove_all(dir);
  }
  void open(const Selection& sel) {
    session->setSelection(sel);
    finishPopPlan(*session, planPopOpen(*session, 2, 3, PopSourceChoice{0, false, {}}));
  }
};

void BM_OpenOver15x15With64Windows(benchmark::State& state) {
  Wall wall;
  const PopSourceChoice source{0, false, {}};
  // The fixture is what it claims: 64 closes with their pauses, then the
  // opening pause, the two commands and their pauses.
  const std::size_t sends = planPopOpen(*wall.session, 4, 4, source).script.size();
  if (sends != 64 * 2 + 5) state.SkipWithError("the fixture does not close 64 windows");
  for (auto _ : state) {
    PopPlan plan = planPopOpen(*wall.session, 4, 4, source);
    benchmark::DoNotOptimize(plan);
  }
}
BENCHMARK(BM_OpenOver15x15With64Windows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wall

BENCHMARK_MAIN();
