// Grabs the main window, offscreen, to PNG files in both languages, so that
// its looks can be checked without a display:
//   wallcontrol_grab OUTPUT_DIR [SETTINGS_FILE]
// Writes main-zh.png and main-en.png, one picture per control-panel page
// (page1-zh.png ...) at the default size and at a large size
// (page1-zh-large.png ...), every page open as after the logins, and the
// dialogs beside them.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "gui/app/main_window.h"
#include "io/app_context.h"
#include "gui/app/power_off_dialog.h"
#include "gui/app/system_settings_dialog.h"
#include "gui/link/port_dialog.h"
#include "gui/link/traffic_window.h"
#include "gui/plans/plan_controller.h"
#include "gui/plans/rename_dialog.h"
#include "gui/matrix/matrix_dialogs.h"
#include "gui/matrix/matrix_settings_dialog.h"
#include "gui/schedule/schedule_controller.h"
#include "gui/schedule/tour_dialog.h"
#include "gui/windows/roaming_editor.h"
#include "gui/windows/windows_controller.h"
#include "gui/tools/address_dialog.h"
#include "gui/tools/free_splicing_dialog.h"
#include "gui/tools/picture_dialog.h"
#include "gui/tools/title_dialog.h"
#include "gui/tools/wall_setup_controller.h"
#include "gui/tools/wall_size_dialog.h"
#include "gui/tools/colour_toolbar.h"
#include "gui/tools/device_tools.h"
#include "gui/tools/keyboard_dialog.h"
#include "gui/tools/ptz_dialog.h"
#include "gui/tools/temperature_dialog.h"
#include "gui/tools/access_control.h"

namespace {
// Showing the widget and running pending events first lets layout and painting catch up, so the
// pixmap rendered from the widget and saved shows its finished state.
void grab(QWidget* w, const QString& path) {
  w->show();
  QApplication::processEvents();
  w->grab().save(path);
}
}  // namespace

int main(int argc, char* argv[]) {
  // The platform must be set before the QApplication is built, since the platform plugin is chosen
  // during construction; without it the grab would need a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Without an output directory the program stops with exit code 2 and writes nothing.
  if (argc < 2) {
    qWarning("usage: wallcontrol_grab OUTPUT_DIR [SETTINGS_FILE]");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  // mkpath also creates missing parent directories and accepts a directory that already exists.
  QDir().mkpath(out);
  // The temporary directory holds the session's data and, without a settings argument, the
  // settings file. It is declared before the window, so it is removed only after the window is
  // destroyed.
  QTemporaryDir tmp;
  const QString settings = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.filePath("Setting.ini");
  wall::SettingsFile file(settings.toStdString());
  // The session is loaded before the context and window are built, so the window starts from the
  // loaded state.
  wall::Session session(file, tmp.path().toStdString());
  session.load();
  wall::AppContext context(file, session);
  wall::MainWindow window(context, QStringLiteral("wallcontrol"));
  window.show();
  // Every page is opened once, before the language loop, so both languages are grabbed with the
  // same pages open.
  window.accessControl()->openEverything();
  // Language 0 gives the suffix "zh" and language 1 gives "en", e.g. main-zh.png and then
  // main-en.png.
  for (int language : {0, 1}) {
    window.setLanguage(language);
    const QString suffix = language == 0 ? "zh" : "en";
    // Pending events are run so the relabelled window is painted before the grab.
    QApplication::processEvents();
    window.grab().save(out + "/main-" + suffix + ".png");
    // Every control-panel page, as the operator flips through them.
    if (auto* pages = window.findChild<QTabWidget*>()) {
      // The current page is remembered so it can be restored after the loop over pages.
      const int shown = pages->currentIndex();
      // Only a width above 856 adds "-large", so page 3 at 1600 × 900 in English is saved as
      // page3-en-large.png.
      for (const QSize size : {QSize(856, 611), QSize(1600, 900)}) {
        window.resize(size);
        const QString large = size.width() > 856 ? QStringLiteral("-large") : QString();
        for (int i = 0; i < pages->count(); ++i) {
          // A hidden page is shown only for its grab and hidden again afterwards, so the window
          // keeps the pages its board hides.
          const bool hidden = !pages->isTabVisible(i);
          pages->setTabVisible(i, true);  // every page, also one this board hides
          pages->setCurrentIndex(i);
          QApplication::processEvents();
          window.grab().save(out + QStringLiteral("/page%1-").arg(i + 1) + suffix + large + ".png");
          if (hidden) pages->setTabVisible(i, false);
        }
      }
      // The window goes back to the default size, so the dialog grabs and the next language's main
      // grab are made at it.
      window.resize(856, 611);
      pages->setCurrentIndex(shown);
    }
    window.openSystemSettings();
    grab(window.systemSettingsDialog(), out + "/options-" + suffix + ".png");
    window.systemSettingsDialog()->hide();
    grab(window.portDialog(), out + "/ports-" + suffix + ".png");
    window.portDialog()->hide();
    grab(window.powerOffDialog(), out + "/poweroff-" + suffix + ".png");
    window.powerOffDialog()->hide();
    grab(window.trafficWindow(), out + "/traffic-" + suffix + ".png");
    window.trafficWindow()->hide();
    // The rename dialog is opened with a name so its field has text in the picture.
    window.planController()->renameDialog()->openWith(QStringLiteral("模式3"));
    grab(window.planController()->renameDialog(), out + "/rename-" + suffix + ".png");
    window.planController()->renameDialog()->hide();
    // The roaming editor with a window to show: one is opened on a 2 × 3
    // block when none is open yet.
    if (session.pops().popList().empty()) {
      session.setSelection(wall::Selection{0, 0, 1, 2});
      window.windows()->openWindow();
    }
    window.windows()->openRoamingEditor();
    window.windows()->roamingEditor()->chooseWindow(0);
    grab(window.windows()->roamingEditor(), out + "/roaming-" + suffix + ".png");
    window.windows()->roamingEditor()->hide();
    const wall::WallSetupController* setup = window.wallSetup();
    // Pairing each dialog with its file name lets one loop grab and hide them all, e.g.
    // wallsize-en.png.
    const std::pair<QWidget*, const char*> setupDialogs[] = {
        {setup->wallSize(), "wallsize"},   {setup->title(), "title"},    {setup->addressing(), "address"},
        {setup->colourDifference(), "colour"}, {setup->adc(), "adc"}, {setup->overscan(), "overscan"},
        {setup->freeSplicing(), "splice"},
    };
    for (const auto& [dialog, name] : setupDialogs) {
      grab(dialog, out + "/" + name + "-" + suffix + ".png");
      dialog->hide();
    }
    const std::pair<QWidget*, const char*> tools[] = {{window.deviceTools()->ptzDialog(), "ptz"},
                                                      {window.deviceTools()->temperatureDialog(), "temperature"},
                                                      {window.deviceTools()->keyboardDialog(), "keyboard"},
                                                      {window.deviceTools()->colourToolbar(), "colours"}};
    for (const auto& [dialog, name] : tools) {
      grab(dialog, out + "/" + name + "-" + suffix + ".png");
      dialog->hide();
    }
    grab(window.schedule()->tourDialog(), out + "/tours-" + suffix + ".png");
    window.schedule()->tourDialog()->hide();
    window.matrixDialogs()->openMatrixSettings();
    // The matrix settings dialog may be null after opening; it is grabbed only when one exists.
    if (QWidget* m = window.matrixDialogs()->matrixSettings()) {
      grab(m, out + "/matrix-" + suffix + ".png");
      m->hide();
    }
    window.schedule()->tourDialog()->hide();
  }
  // The window is returned to language 0 before the program exits.
  window.setLanguage(0);
  return 0;
}
