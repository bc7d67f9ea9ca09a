// Opening a window over a 15 × 15 block of a wall whose table holds 64 open
// windows inside the block (each to be closed) and a long history of
// closed ones: the time to build the opening's script and its table.
//
// Dragging a window in the roaming editor on a 30 × 30 wall with 64 open
// windows, the chosen one over a 7 × 15 block: from the mouse move to the
// canvas repainted, per move (its 99th percentile is reported as p99_ms);
// the percentages go out on the release only.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app/pop_window_operations.h"
#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "core/windows/roam_editor.h"
#include "gui/windows/roam_canvas.h"

namespace wall {
namespace {

struct Wall {
  std::string dir;
  std::unique_ptr<SettingsFile> file;
  std::unique_ptr<Session> session;

  explicit Wall(bool dragFixture = false) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wall-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    std::ofstream(dir + "/Setting.ini") << "[SETTING]\nRow=30\nCol=30\n";
    file = std::make_unique<SettingsFile>(dir + "/Setting.ini");
    session = std::make_unique<Session>(*file, dir);
    session->load();
    // History: a block opened and closed many times.
    for (int i = 0; i < 100; ++i) open({0, 0, 14, 14});
    if (dragFixture) {
      // The dragged window over rows 1 to 7 of the addressable 15 × 15
      // corner, and 63 single-unit windows below it (one-byte addresses
      // reach no unit past row or column 15).
      open({0, 0, 6, 14});
      for (int k = 0; k < 63; ++k) open(Selection::unit(7 + k / 15, k % 15));
    } else {
      // 64 open windows: the first 64 units of the block in row order.
      for (int k = 0; k < 64; ++k) open(Selection::unit(k / 15, k % 15));
    }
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

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

void BM_DragMoveToRepaint(benchmark::State& state) {
  Wall wall(true);
  if (wall.session->pops().popList().size() != 64) state.SkipWithError("the fixture does not hold 64 windows");
  const PopTable& t = wall.session->pops();
  const PopRecord& chosen = t.at(t.getPopIndex(0x11, 0x7F));
  RoamEditor editor;
  editor.choose({chosen.popStart, chosen.popEnd}, chosen.rect);
  RoamCanvas canvas(editor);
  int released = 0;
  QObject::connect(&canvas, &RoamCanvas::released, [&released](const RoamEditor::Release&) { ++released; });
  canvas.sync();
  canvas.showRect(true);
  canvas.show();
  QCoreApplication::processEvents();
  QWidget* rect = canvas.rectWidget();
  const QPoint press(rect->width() / 2, rect->height() / 2);
  sendMouse(rect, QEvent::MouseButtonPress, press, Qt::LeftButton);
  std::vector<double> ms;
  int step = 0;
  for (auto _ : state) {
    // Back and forth across the canvas, so that every move changes the
    // rectangle.
    const int dx = (step++ / 40) % 2 == 0 ? 3 : -3;
    const auto begin = std::chrono::steady_clock::now();
    sendMouse(rect, QEvent::MouseMove, press + QPoint(dx, dx / 3), Qt::LeftButton);
    canvas.grid()->repaint();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000.0);
  }
  if (released != 0) state.SkipWithError("a move sent the percentages");
  sendMouse(rect, QEvent::MouseButtonRelease, press, Qt::NoButton);
  if (released != 1) state.SkipWithError("the release did not end the drag");
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["p99_ms"] = ms[static_cast<std::size_t>(static_cast<double>(ms.size() - 1) * 0.99)];
    state.counters["max_ms"] = ms.back();
  }
}
BENCHMARK(BM_DragMoveToRepaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2000);

}  // namespace
}  // namespace wall

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
