// The timer system.
//
//   TickFiftyEntries   one 100 ms tick of the user-interface thread with all
//                      50 slots in use, every repeat kind (none due: the
//                      steady state); figure: <= 0.1 ms
//   DueOverAYear       `schedule due` over a year of 50 entries of every kind,
//                      the firings and their scripts; figure: <= 1 s

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/app/schedule_operations.h"
#include "core/app/session.h"
#include "core/schedule/timer_watch.h"
#include "core/settings/settings_file.h"

namespace wall::bench {
namespace {

TimerEntry entryOfKind(int slot) {
  TimerEntry e;
  e.bEnable = 1;
  e.wIndex = slot;
  e.repeatTimeSel = slot % kRepeatKinds;
  e.wYear = 2024;
  e.wMonth = 1 + slot % 12;
  e.wDay = 1 + slot % 31;
  e.wDayOfWeek = slot % 7;
  e.wHour = slot % 24;
  e.wMinute = (slot * 7) % 60;
  e.wSecond = (slot * 13) % 60;
  e.ucCommand = slot % 3 == 0 ? kTimerPlanCode : kTimerPowerCode;
  e.ucCommandParameter = slot % 3 == 0 ? 1 : slot % 2;
  return e;
}

void TickFiftyEntries(benchmark::State& state) {
  TimerTable table;
  for (int slot = 0; slot < kTimerSlots; ++slot) table.at(slot) = entryOfKind(slot);
  TimerWatch watch;
  // A second at which no entry is due: the steady state of the tick.
  CivilSeconds now = toCivilSeconds(CivilTime{2024, 6, 15, 12, 0, 1});
  watch.tick(table, true, now);
  for (auto _ : state) {
    benchmark::DoNotOptimize(watch.tick(table, true, now));
  }
}
BENCHMARK(TickFiftyEntries)->Unit(benchmark::kMicrosecond);

void DueOverAYear(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "wall-schedule-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  {
    std::ofstream out(dir + "/Setting.ini");
    out << "[SETTING]\nRow=3\nCol=3\n[TimerSystem]\nEnable=1\n[Wall]\nWall_Mode0_En=1\n[Matrix]\nMatrix_Use=1\n"
           "VGA_Company=27\n";
  }
  SettingsFile file(dir + "/Setting.ini");
  Session session(file, dir);
  session.load();
  for (int slot = 0; slot < kTimerSlots; ++slot) session.timers().at(slot) = entryOfKind(slot);
  const CivilSeconds from = toCivilSeconds(CivilTime{2024, 1, 1, 0, 0, 0});
  const CivilSeconds to = toCivilSeconds(CivilTime{2025, 1, 1, 0, 0, 0});
  long long firings = 0;
  for (auto _ : state) {
    firings = 0;
    forEachDueFiring(session, from, to, [&](CivilSeconds, int, const Script& s) {
      firings += 1;
      benchmark::DoNotOptimize(s.size());
    });
  }
  state.counters["firings"] = static_cast<double>(firings);
  std::filesystem::remove_all(dir);
}
BENCHMARK(DueOverAYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wall::bench

BENCHMARK_MAIN();
