// The settings file at its worst: a full 30 x 30 wall with 48 plans, four
// 1000-output matrices, 50 timers and 100 roll groups (gen/worst_case_settings).
//
//   LoadAndReadStartup    open the file and read everything start-up reads
//   LoadLegacyGbk         the same file as the earlier program wrote it (GBK)
//   SaveOneChangedKey     one key changed, saved durably by an atomic replace
//   TypedReads10k         10,000 typed reads from the loaded document
//   ...InBatch / ...Each  the same through SettingsFile, checking the file
//                         once per batch / at every read
//   WriteBehindLatency    from a write to the change being on the disk
//   SetKeyProcess         `wallctl settings set` on the file, the whole
//                         process: its time and peak memory beside a raw
//                         atomic save of the same bytes (read, write, fsync,
//                         rename, fsync of the folder) in the same run, and
//                         the ratios; and its peak memory on a small file

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/app/session.h"
#include "core/settings/ini_document.h"
#include "core/settings/settings_file.h"
#include "core/settings/startup_settings.h"
#include "core/settings/text_encoding.h"
#include "gen/worst_case_settings.h"
#include "io/settings_write_behind.h"

namespace wall::bench {
namespace {

namespace fs = std::filesystem;

// The generated files, written once into a temporary folder for the run.
class Files {
 public:
  static const Files& get() {
    static const Files files;
    return files;
  }
  std::string folder;
  std::string utf8Path;    // as this program writes it: UTF-8 with a mark
  std::string legacyPath;  // as the earlier program wrote it: GBK
  std::string text;

 private:
  Files() {
    std::string pattern = (fs::temp_directory_path() / "settingsbench.XXXXXX").string();
    folder = mkdtemp(pattern.data());
    std::atexit([] { fs::remove_all(get().folder); });
    text = worstCaseSettingsText();
    utf8Path = folder + "/Setting.ini";
    legacyPath = folder + "/Legacy.ini";
    write(utf8Path, encodeSettingsText(text));
    write(legacyPath, utf8ToGb18030(text));
  }
  // Written long ago, as a file is when the program starts.
  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    const timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    utimensat(AT_FDCWD, path.c_str(), old, 0);
  }
};

// Everything the program reads when it starts, beyond the start-up model:
// the matrix settings and output maps, the plans' saved flags, the timers,
// the unit colours and sources.
std::int64_t readRestOfStartup(SettingsFile& file, const StartupSettings& s) {
  std::int64_t sum = 0;
  const int units = s.row * s.col;
  for (const char* kind : kMatrixKinds) {
    const std::string k(kind);
    sum += file.readInt("Matrix", k + "_Company", 0) + file.readInt("Matrix", k + "_Type", 0) +
           file.readInt("Matrix", k + "_ID", 1) + file.readInt("Matrix", "Matrix_" + k + "_InputMax", 4) +
           file.readInt("Matrix", "Matrix_" + k + "_DelayTime", 100);
    for (int e = 0; e < units; ++e) sum += file.readInt("Matrix", "Matrix_" + k + "_OutputStr" + std::to_string(e), e + 1);
  }
  for (int p = 0; p < 48; ++p) sum += file.readInt("Wall", "Wall_Mode" + std::to_string(p) + "_En", 0);
  for (int t = 0; t < 50; ++t) {
    const std::string section = "NO." + std::to_string(t);
    if (file.readInt(section, "TimerSystem.bEnable", 0) != 1) continue;
    for (const char* f : {"wIndex", "wYear", "wMonth", "wDayOfWeek", "wDay", "wHour", "wMinute", "wSecond",
                          "RepeatTimeSel", "ucWallStartH", "ucWallStartL", "ucWallEndH", "ucWallEndL", "ucCommand",
                          "ucCommandParameter"}) {
      sum += file.readInt(section, std::string("TimerSystem.") + f, 0);
    }
  }
  for (int c = 0; c < s.col; ++c) {
    for (int r = 0; r < s.row; ++r) {
      sum += file.readInt("WallColor", "H" + std::to_string(c) + "V" + std::to_string(r), 0xFFFFFF);
    }
  }
  for (int l = 0; l < units; ++l) sum += file.readInt("Unit1", "Source" + std::to_string(l), 12);
  sum += file.readInt("WallPopList", "ListLeng", 0);
  return sum;
}

void loadAndReadStartup(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    SettingsFile file(path);
    SettingsFile::Batch access(file);
    const StartupSettings s = readStartupSettings(file, Files::get().folder);
    benchmark::DoNotOptimize(readRestOfStartup(file, s));
    benchmark::DoNotOptimize(s.caption.data());
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}

void BM_LoadAndReadStartup(benchmark::State& state) { loadAndReadStartup(state, Files::get().utf8Path); }
BENCHMARK(BM_LoadAndReadStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadLegacyGbk(benchmark::State& state) { loadAndReadStartup(state, Files::get().legacyPath); }
BENCHMARK(BM_LoadLegacyGbk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveOneChangedKey(benchmark::State& state) {
  const std::string path = Files::get().folder + "/Save.ini";
  fs::copy_file(Files::get().utf8Path, path, fs::copy_options::overwrite_existing);
  SettingsFile file(path);
  (void)file.readInt("SETTING", "Row", 3);  // loaded before timing
  std::int32_t value = 0;
  for (auto _ : state) {
    if (!file.writeInt("SETTING", "PowerDelayTime10Ms", ++value)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveOneChangedKey)->Unit(benchmark::kMillisecond)->UseRealTime();

// Serialising the document alone: the part of a save that is not the disk's.
void BM_SerializeDocument(benchmark::State& state) {
  const IniDocument doc(Files::get().text);
  for (auto _ : state) benchmark::DoNotOptimize(encodeSettingsText(doc.text()));
}
BENCHMARK(BM_SerializeDocument)->Unit(benchmark::kMillisecond);

// 10,000 keys spread over the file's sections, built before timing.
std::vector<std::pair<std::string, std::string>> tenThousandKeys() {
  std::vector<std::pair<std::string, std::string>> keys;
  for (int i = 0; keys.size() < 10000; ++i) {
    switch (i % 5) {
      case 0: keys.emplace_back("Matrix", "Wall_Mode" + std::to_string(i % 48) + "Matrix_DVI_InputStr" + std::to_string(i % 900)); break;
      case 1: keys.emplace_back("Unit1", "SrcMode" + std::to_string(i % 48) + "Source" + std::to_string(i % 900)); break;
      case 2: keys.emplace_back("MatrixRoll" + std::to_string(i % 100), "SubRoll_In" + std::to_string(i % 100)); break;
      case 3: keys.emplace_back("wallcolor", "h" + std::to_string(i % 30) + "v" + std::to_string(i % 29)); break;
      default: keys.emplace_back("SETTING", i % 10 ? "Row" : "NoSuchKey"); break;
    }
  }
  return keys;
}

void BM_TypedReads10k(benchmark::State& state) {
  const IniDocument doc(Files::get().text);
  const auto keys = tenThousandKeys();
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const auto& [section, key] : keys) sum += doc.readInt(section, key, -1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TypedReads10k)->Unit(benchmark::kMillisecond);

void BM_TypedReads10kFileInBatch(benchmark::State& state) {
  SettingsFile file(Files::get().utf8Path);
  const auto keys = tenThousandKeys();
  for (auto _ : state) {
    SettingsFile::Batch access(file);
    std::int64_t sum = 0;
    for (const auto& [section, key] : keys) sum += file.readInt(section, key, -1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TypedReads10kFileInBatch)->Unit(benchmark::kMillisecond);

void BM_TypedReads10kFileEach(benchmark::State& state) {
  SettingsFile file(Files::get().utf8Path);
  const auto keys = tenThousandKeys();
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const auto& [section, key] : keys) sum += file.readInt(section, key, -1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TypedReads10kFileEach)->Unit(benchmark::kMillisecond);

void BM_WriteBehindLatency(benchmark::State& state) {
  const std::string path = Files::get().folder + "/Behind.ini";
  fs::copy_file(Files::get().utf8Path, path, fs::copy_options::overwrite_existing);
  SettingsFile file(path);
  (void)file.readInt("SETTING", "Row", 3);
  SettingsWriteBehind writeBehind(file);
  std::int32_t value = 0;
  for (auto _ : state) {
    file.writeInt("SETTING", "CmdDelayTime10Ms", ++value);
    while (file.hasUnsavedChanges()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}
BENCHMARK(BM_WriteBehindLatency)->Unit(benchmark::kMillisecond)->UseRealTime();

// One operation of the session on the worst-case file: the 900 units of a
// 30 x 30 wall switched in one batch, on the disk (fsync, rename) when the
// call returns. What an operator's whole-wall switch costs the saver.
void BM_SessionOperation900SourcesDurable(benchmark::State& state) {
  const std::string path = Files::get().folder + "/Operation.ini";
  fs::copy_file(Files::get().utf8Path, path, fs::copy_options::overwrite_existing);
  SettingsFile file(path);
  Session session(file, Files::get().folder);
  session.load();
  std::vector<int> units;
  for (int i = 0; i < session.rows() * session.columns(); ++i) units.push_back(i);
  int source = 0;
  for (auto _ : state) {
    session.setUnitSources(units, source++ % 12);
    if (file.hasUnsavedChanges()) state.SkipWithError("save failed");
  }
  state.counters["units"] = static_cast<double>(units.size());
}
BENCHMARK(BM_SessionOperation900SourcesDurable)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same operation with the write-behind saver the programs install: the
// caller's share (the user-interface thread's), then durable on the disk.
void BM_SessionOperation900SourcesWriteBehind(benchmark::State& state) {
  const std::string path = Files::get().folder + "/OperationBehind.ini";
  fs::copy_file(Files::get().utf8Path, path, fs::copy_options::overwrite_existing);
  SettingsFile file(path);
  Session session(file, Files::get().folder);
  session.load();
  SettingsWriteBehind saver(file);
  std::vector<int> units;
  for (int i = 0; i < session.rows() * session.columns(); ++i) units.push_back(i);
  int source = 0;
  double callerMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    session.setUnitSources(units, source++ % 12);
    callerMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    while (file.hasUnsavedChanges()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  state.counters["caller_ms"] = callerMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SessionOperation900SourcesWriteBehind)->Unit(benchmark::kMillisecond)->UseRealTime();


// One run of wallctl with `args`: its time and its peak resident memory.
// The peak is read through GNU time, which starts wallctl from a small
// process of its own: a child forked from this benchmark would count this
// process's memory (the generated files) as its own peak.
struct ProcessRun {
  double ms = 0;
  double peakMb = 0;
};

constexpr const char* kGnuTime = "/usr/bin/time";

ProcessRun runWallctl(const std::vector<std::string>& args) {
  const std::string peakFile = Files::get().folder + "/peak.txt";
  const bool measurePeak = access(kGnuTime, X_OK) == 0;
  std::vector<std::string> all;
  if (measurePeak) all = {kGnuTime, "-f", "%M", "-o", peakFile};
  all.push_back(WALLCTL_PATH);
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ProcessRun run;
  run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (measurePeak) {
    double kb = 0;
    std::ifstream(peakFile) >> kb;
    run.peakMb = kb / 1024.0;
  }
  return run;
}

// The least a durable save of these bytes can cost: read the file, write a
// new one beside it, flush it, rename it over, flush the folder.
double rawAtomicSaveMs(const std::string& path, const std::string& folder) {
  const auto t0 = std::chrono::steady_clock::now();
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string temporary = path + ".raw";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  fsync(fd);
  close(fd);
  rename(temporary.c_str(), path.c_str());
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  fsync(dir);
  close(dir);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_SetKeyProcess(benchmark::State& state) {
  const Files& files = Files::get();
  const std::string worst = files.folder + "/SetKey.ini";
  const std::string raw = files.folder + "/Raw.ini";
  const std::string small = files.folder + "/Small.ini";
  std::ofstream(worst, std::ios::binary) << encodeSettingsText(files.text);
  std::ofstream(raw, std::ios::binary) << encodeSettingsText(files.text);
  std::ofstream(small, std::ios::binary) << encodeSettingsText("[SETTING]\r\nRow=2\r\nCol=2\r\n");
  std::vector<double> setMs, rawMs, setPeak, smallPeak;
  int round = 0;
  for (auto _ : state) {
    // In turn, so that a machine that speeds up or slows down weighs on both.
    const ProcessRun set = runWallctl({"--settings", worst, "settings", "set", "SETTING", "BenchKey", std::to_string(round)});
    setMs.push_back(set.ms);
    setPeak.push_back(set.peakMb);
    rawMs.push_back(rawAtomicSaveMs(raw, files.folder));
    smallPeak.push_back(runWallctl({"--settings", small, "settings", "set", "SETTING", "BenchKey", std::to_string(round)}).peakMb);
    ++round;
  }
  if (access(kGnuTime, X_OK) != 0) {
    std::fprintf(stderr, "SetKeyProcess: GNU time (Debian package time) is missing: no peak memory figures\n");
  }
  state.counters["set_ms"] = median(setMs);
  state.counters["raw_save_ms"] = median(rawMs);
  state.counters["ratio_to_raw_save"] = median(setMs) / std::max(1e-9, median(rawMs));
  state.counters["set_peak_MB"] = median(setPeak);
  state.counters["small_file_peak_MB"] = median(smallPeak);
  state.counters["peak_above_small_MB"] = median(setPeak) - median(smallPeak);
}
BENCHMARK(BM_SetKeyProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

}  // namespace
}  // namespace wall::bench

BENCHMARK_MAIN();
