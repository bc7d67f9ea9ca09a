// The way an operator finds out what the main menu offers: every entry the
// menu bar shows is opened, in demo mode and after the level-1 and level-20
// logins, and each must be usable and bring up what it names. Nothing is
// enabled or shown by hand: an entry the program leaves greyed out fails.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <map>
#include <vector>

#include "gui/app/history_dialog.h"
#include "gui/app/remote_dialog.h"
#include "gui/sim/demo_mode.h"
#include "gui/sim/virtual_wall_window.h"
#include "gui_fixture.h"
#include "gui/app/preview_controller.h"
#include "gui_tests.h"

namespace wall::test {

namespace {

// What each entry brings up: the window (or box) of that object name.
const std::map<QString, QString> kOpens = {
    {"N14", "Form13"}, {"N22", "Form26"}, {"N31", "Form2"},  {"N7", "Form27"},  {"N9", "Form10"},
    {"N5", "Form4"},   {"N24", "Form30"}, {"N10", "Form11"}, {"N8", "Form9"},   {"N21", "Form38"},
    {"N26", "Form31"}, {"N19", "Form24"}, {"N62", "Form33"}, {"N63", "Form35"}, {"u1", "Form5"},
    {"N11", "Form12"}, {"remoteControl", "remoteDialog"}, {"virtualWallEntry", "virtualWall"}, {"tourEntry", "tourDialog"},
    {"alarmNone", "alarmHelp"}, {"historyEntry", "historyDialog"}, {"previewSwitch", "previewBar"},
};

// A visible entry of a visible menu, as the operator meets it.
struct Entry {
  QAction* action;
  QString path;  // "系统/定时系统": for the failure message
  bool product;  // an entry of the product submenu
};

void collect(QMenu* menu, const QString& path, bool product, std::vector<Entry>& out) {
  for (QAction* a : menu->actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    if (QMenu* sub = a->menu()) {
      QVERIFY2(a->isEnabled(), qPrintable(path + "/" + a->text() + " (submenu greyed out)"));
      collect(sub, path + "/" + a->text(), true, out);
      continue;
    }
    out.push_back({a, path + "/" + a->text() + " [" + a->objectName() + "]", product});
  }
}

std::vector<Entry> visibleEntries(MainWindow& window) {
  std::vector<Entry> out;
  for (QAction* top : window.menuBar()->actions()) {
    QMenu* menu = top->menu();
    if (!menu || !top->isVisible()) continue;
    // A visible menu title that does not open is as greyed out as an entry.
    if (!top->isEnabled()) {
      out.push_back({top, top->text() + " [" + menu->objectName() + "]", false});
      continue;
    }
    collect(menu, top->text(), false, out);
  }
  return out;
}

// Opens every entry and checks what comes up. The product entries come
// after the others (a product change shows and hides entries), "退出" last.
void walk(MainWindow& window, Session& session) {
  ModalWatcher watcher([](QWidget* modal) { modal->hide(); });
  QSignalSpy powered(&window, &MainWindow::powerScriptFinished);
  std::vector<Entry> entries = visibleEntries(window);
  QVERIFY(entries.size() > 10);
  std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) { return !e.product; });
  std::stable_partition(entries.begin(), entries.end(),
                        [](const Entry& e) { return e.action->objectName() != "N6"; });
  for (const Entry& e : entries) {
    QAction* a = e.action;
    const QString name = a->objectName();
    QVERIFY2(a->isEnabled(), qPrintable(e.path + " is greyed out"));
    if (name == "virtualWallEntry") {
      if (QWidget* wall = window.findChild<QWidget*>("virtualWall")) wall->hide();
    }
    if (e.product) {
      a->trigger();
      QVERIFY2(a->isChecked(), qPrintable(e.path + " did not become the product"));
      continue;
    }
    if (name == "N6") {
      a->trigger();
      QVERIFY2(waitFor([&] { return !window.isVisible(); }), qPrintable(e.path + " did not close the window"));
      continue;
    }
    if (name == "N17" || name == "N18") {
      a->trigger();
      QVERIFY2(waitFor([&] { return session.language() == (name == "N18" ? 1 : 0); }), qPrintable(e.path));
      continue;
    }
    if (name == "N30") {
      const auto before = powered.count();
      a->trigger();
      QVERIFY2(waitFor([&] { return powered.count() > before; }, 20000), qPrintable(e.path + " sent nothing"));
      continue;
    }
    if (name == "previewTakeEntry" || name == "previewDiscardEntry") {
      // After the switch: the preview is on with nothing prepared. The take
      // says so and the preview stays; the discard ends it.
      QVERIFY2(window.preview()->active(), qPrintable(e.path + ": the preview switch did not turn it on"));
      a->trigger();
      QVERIFY2(window.preview()->active() == (name == "previewTakeEntry"), qPrintable(e.path));
      continue;
    }
    const auto form = kOpens.find(name);
    QVERIFY2(form != kOpens.end(), qPrintable(e.path + ": an entry this walk does not know; say what it opens"));
    a->trigger();
    auto cameUp = [&] {
      auto* w = window.findChild<QWidget*>(form->second);
      if (w && w->isVisible()) return true;
      for (const QString& s : watcher.seen) {
        if (s.startsWith(form->second + ":")) return true;
      }
      return false;
    };
    QVERIFY2(waitFor(cameUp), qPrintable(e.path + " did not bring up " + form->second));
    if (auto* w = window.findChild<QWidget*>(form->second)) w->hide();
    watcher.seen.clear();
  }
}

}  // namespace

void MenuWalkTest::demoModeOpensEveryVisibleEntry() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nRow=3\nCol=4\n");
  SettingsFile file(dir.file("Setting.ini").toStdString());
  Session session(file, dir.path().toStdString());
  session.load();
  AppContext app(file, session);
  MainWindow window(app, QStringLiteral("/opt/wallcontrol"));
  auto* demo = new DemoMode(session, window);
  window.openPorts();
  installRemoteControl(window, app, file.path() + ".tokens");
  installHistory(window, app);
  window.show();
  demo->show();
  walk(window, session);
}

void MenuWalkTest::loginsOpenEveryVisibleEntry() {
  for (Account account : {Account::Level1, Account::Level20}) {
    TempDir dir;
    writeFile(dir.file("Setting.ini"), "[System]\nBoardSel=1\n");
    Program p(dir.file("Setting.ini"), false);
    installRemoteControl(*p.window, *p.app, p.file->path() + ".tokens");
    installHistory(*p.window, *p.app);
    QVERIFY(logInAs(*p.window, account));
    walk(*p.window, *p.session);
    if (QTest::currentTestFailed()) qWarning("after the level-%d login", accountLevel(account));
  }
}

}  // namespace wall::test
