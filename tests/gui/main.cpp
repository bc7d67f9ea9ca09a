// Runs the desktop test classes, offscreen: every one, or with
// WALL_GUI_CLASS set only that one (ctest runs each class as its own test,
// so a slow or stuck class is named and the others go on).

#include <QApplication>
#include <QTest>
#include <functional>
#include <utility>

#include "gui_tests.h"

namespace {

template <typename T>
int run(int argc, char* argv[]) {
  T t;
  return QTest::qExec(&t, argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Offscreen, also with a configured screen ("offscreen:configfile=...").
  if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QStringLiteral("offscreen"))) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  const std::pair<const char*, int (*)(int, char**)> classes[] = {
      {"MainWindowTest", run<wall::test::MainWindowTest>},
      {"DialogsTest", run<wall::test::DialogsTest>},
      {"RemoteDialogTest", run<wall::test::RemoteDialogTest>},
      {"PowerTest", run<wall::test::PowerTest>},
      {"ControlPagesTest", run<wall::test::ControlPagesTest>},
      {"MatrixDialogsTest", run<wall::test::MatrixDialogsTest>},
      {"AppLayerTest", run<wall::test::AppLayerTest>},
      {"AccessTest", run<wall::test::AccessTest>},
      {"PlansTest", run<wall::test::PlansTest>},
      {"ScheduleTest", run<wall::test::ScheduleTest>},
      {"AlarmsTest", run<wall::test::AlarmsTest>},
      {"WindowsTest", run<wall::test::WindowsTest>},
      {"WallSetupTest", run<wall::test::WallSetupTest>},
      {"DeviceToolsTest", run<wall::test::DeviceToolsTest>},
      {"WindowLayoutTest", run<wall::test::WindowLayoutTest>},
      {"OperatorWindowTest", run<wall::test::OperatorWindowTest>},
      {"MenuWalkTest", run<wall::test::MenuWalkTest>},
      {"ScreenGeometryTest", run<wall::test::ScreenGeometryTest>},
      {"HistoryTest", run<wall::test::HistoryTest>},
      {"PreviewTest", run<wall::test::PreviewTest>},
  };
  const QByteArray only = qgetenv("WALL_GUI_CLASS");
  int failed = 0;
  bool ran = false;
  for (const auto& [name, runClass] : classes) {
    if (!only.isEmpty() && only != name) continue;
    ran = true;
    failed += runClass(argc, argv);
  }
  if (!ran) {
    qCritical("no desktop test class %s", only.constData());
    return 2;
  }
  return failed == 0 ? 0 : 1;
}
