// wallcontrol: the operator's desktop program for the video wall.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_path.h"
#include "gui/app/main_window.h"
#include "gui/app/history_dialog.h"
#include "gui/app/remote_dialog.h"
#include "io/app_context.h"
#include "gui/app/quit_signals.h"
#include "gui/sim/demo_mode.h"
#include "gui/sim/virtual_wall_window.h"
#include "io/port_owner_lock.h"
#include "remote/owner_channel.h"
#include "io/script_runner.h"

namespace {

// Demo screenshots: the main window and the virtual wall side by side.
bool saveScreenshot(wall::MainWindow& window, wall::VirtualWallWindow& wallWindow, const QString& file) {
  const QPixmap main = window.grab();
  const QPixmap wall = wallWindow.grab();
  constexpr int kGap = 16;
  QPixmap both(main.width() + kGap + wall.width(), std::max(main.height(), wall.height()));
  both.fill(QColor(0x0f, 0x12, 0x18));
  QPainter p(&both);
  p.drawPixmap(0, 0, main);
  p.drawPixmap(main.width() + kGap, 0, wall);
  p.end();
  return both.save(file);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Wall Control"));
  const QCommandLineOption helpOption = parser.addHelpOption();
  const QCommandLineOption versionOption = parser.addVersionOption();
  QCommandLineOption settingsOption(QStringLiteral("settings"),
                                    QStringLiteral("Use FILE as the settings file (Setting.ini)."),
                                    QStringLiteral("FILE"));
  QCommandLineOption demoOption(QStringLiteral("demo"),
                                QStringLiteral("Run against the simulated wall and matrices (no serial port)."));
  QCommandLineOption autoDemoOption(
      QStringLiteral("auto-demo"),
      QStringLiteral("Run the demo when the settings file names no wall port; when the named one does not "
                     "open, its settings dialog offers the demo."));
  QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                      QStringLiteral("Demo: play a short tour, save the windows as PNG to FILE, end."),
                                      QStringLiteral("FILE"));
  parser.addOption(settingsOption);
  parser.addOption(demoOption);
  parser.addOption(autoDemoOption);
  parser.addOption(screenshotOption);
  {
    // "--help" and "--version" need no display: they are answered before
    // the window system is reached.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (parser.parse(arguments) && (parser.isSet(helpOption) || parser.isSet(versionOption))) {
      QCoreApplication core(argc, argv);
      QCoreApplication::setApplicationName(QStringLiteral("wallcontrol"));
      QCoreApplication::setApplicationVersion(QStringLiteral(WALL_VERSION));
      parser.process(core);  // prints and ends the program
    }
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("wallcontrol"));
  QApplication::setApplicationVersion(QStringLiteral(WALL_VERSION));
  // Dialogs without a title of their own (the progress dialog) show this.
  QApplication::setApplicationDisplayName(QString::fromLatin1(wall::kDisplayName));
  parser.process(app);

  const std::string exeDir = QCoreApplication::applicationDirPath().toStdString();
  const std::string settingsPath = wall::locateSettingsFile(parser.value(settingsOption).toStdString(), exeDir);
  // A FIFO would block the start, a folder or a device is no settings file.
  if (const std::string refusal = wall::settingsPathRefusal(settingsPath); !refusal.empty()) {
    std::fprintf(stderr, "wallcontrol: %s\n", refusal.c_str());
    return 2;
  }
  wall::SettingsFile file(settingsPath);
  // One owner of the ports: not beside a running `wallctl serve` (or another
  // window) on the same settings.
  wall::Session session(file, exeDir);
  session.load();
  wall::PortOwnerLock portLock;
  if (const auto refusal = portLock.acquire(file.path(), "wallcontrol")) {
    std::fprintf(stderr, "wallcontrol: %s\n", refusal->c_str());
    // Said in the operator's language, as the window would say it.
    QTranslator english;
    if (session.language() != 0 && english.load(QStringLiteral(":/i18n/wallcontrol_en.qm"))) {
      QCoreApplication::installTranslator(&english);
    }
    QString text = QString::fromStdString(*refusal);
    if (portLock.refusedInUse()) {
      const QString owner = portLock.owner().empty() ? QCoreApplication::translate("wallcontrol", "另一个程序")
                                                     : QString::fromStdString(portLock.owner());
      text = QCoreApplication::translate("wallcontrol", "显示墙的串口正由 %1 使用，请先关闭它。\n(锁文件 %2)")
                 .arg(owner, QString::fromStdString(wall::PortOwnerLock::lockPathFor(file.path())));
    }
    QMessageBox::critical(nullptr, QString::fromLatin1(wall::kDisplayName), text);
    return 3;
  }

  const bool autoDemo = parser.isSet(autoDemoOption);
  const bool demo = parser.isSet(demoOption) || parser.isSet(screenshotOption) || (autoDemo && wall::autoDemoWanted(file));

  // The application object: the session's saves go out on the write-behind
  // thread, the ports and the runner are shared by every window.
  wall::AppContext context(file, session);
  wall::MainWindow window(context, QCoreApplication::applicationFilePath());
  wall::DemoMode* demoMode = demo ? new wall::DemoMode(session, window) : nullptr;
  wall::closeOnQuitSignals(&window);
  if (autoDemo && !demoMode) {
    demoMode = wall::openPortsOfferingDemo(session, window);
  } else {
    window.openPorts();
  }
  if (wall::quitSignalled()) return 0;  // asked to end during the start: the close has saved
  // The remote control API while the program runs, when the settings say so.
  wall::installRemoteControl(window, context, file.path() + ".tokens");
  wall::installHistory(window, context);
  // wallctl's commands, while this window owns the wall, are carried out here.
  wall::remote::OwnerChannel ownerChannel(context, file.path());
  if (QString why; !ownerChannel.start(&why)) {
    std::fprintf(stderr, "wallcontrol: %s: wallctl's commands will not reach this wall\n", why.toLocal8Bit().constData());
  }
  window.show();
  if (demoMode) demoMode->show();
  // Read as empty, the file would give the built-in logins back: every login
  // is locked instead (CredentialSet), and the operator is told why.
  if (const std::string why = file.unreadableReason(); !why.empty()) {
    std::fprintf(stderr, "wallcontrol: the settings file cannot be read (%s): every login is locked\n", why.c_str());
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("SettingsWarning", "提示"),
                                QCoreApplication::translate("SettingsWarning", "设置文件无法读取: %1\n所有登录均已锁定, 直到它能被读取。")
                                    .arg(QString::fromStdString(why)),
                                QMessageBox::Ok, &window);
    box->setObjectName("settingsUnreadable");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
  }

  if (demoMode && parser.isSet(screenshotOption)) {
    demoMode->playTour();
    const QString shot = parser.value(screenshotOption);
    QTimer::singleShot(300, &window, [&window, demoMode, shot] {
      window.runner().waitUntilIdle(std::chrono::seconds(10));
      QTimer::singleShot(300, &window, [&window, demoMode, shot] {
        const bool saved = saveScreenshot(window, *demoMode->wallWindow(), shot);
        QApplication::exit(saved ? 0 : 1);
      });
    });
  }
  return app.exec();
}
