// The login gates in the running window: the start-up login, the
// advanced-features levels and what they make reachable on each product,
// the factory entrance on the wall port, and demo mode's open doors.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <set>

#include "../core/tools/built_in_logins.h"
#include "gui/sim/demo_mode.h"
#include "gui/tools/access_control.h"
#include "gui/tools/advanced_login_dialog.h"
#include "gui/tools/startup_login_dialog.h"
#include "gui_fixture.h"
#include "gui_tests.h"

namespace wall::test {

namespace {

using wall::testing::builtIn;

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Fills the user field Edit1 and the masked password field Edit2 with setText, pressing no button.
// Each caller then clicks OK or presses Enter itself, so one helper serves the start-up, advanced
// and failure cases.
void type(QWidget* dialog, const QString& user, const QString& password) {
  child<QLineEdit>(dialog, "Edit1")->setText(user);
  child<QLineEdit>(dialog, "Edit2")->setText(password);
}

void typeCode(QWidget* factory, const QString& code) { child<QLineEdit>(factory, "Edit1")->setText(code); }


// Clicks OK only when a box was found, then runs one pass of pending events either way. That way,
// whatever closing the box starts (emptied fields, a wait, the window closing) has happened before
// the caller checks.
void dismiss(QMessageBox* box) {
  if (box) box->button(QMessageBox::Ok)->click();
  QCoreApplication::processEvents();
}

// Form13 is looked up after the trigger and is the same object on every call.
// advancedLoginLevelsAndTheThirdFailure relies on this when it drops a later return value and
// keeps using its first pointer. The wait's result is not checked here; callers check what they
// need.
QWidget* advanced(Program& p) {
  p.window->findChild<QAction*>("N14")->trigger();
  QWidget* dialog = p.window->findChild<QWidget*>("Form13");
  waitFor([&] { return dialog->isVisible(); });
  return dialog;
}

// Does not wait for the dialog to close or the level to change; callers wait on whichever they
// check.
void loginAdvanced(Program& p, Account account) {
  QWidget* dialog = advanced(p);
  type(dialog, q(builtIn(account).user), q(builtIn(account).password));
  child<QPushButton>(dialog, "suitempBitBtn1")->click();
}

// A tab counts only when its page is in PageControl1 and is both visible and enabled. indexOf
// gives -1 for a page not in the widget, and the i >= 0 check then makes the result false.
bool tabShown(Program& p, const char* tab) {
  auto* pages = p.window->findChild<QTabWidget*>("PageControl1");
  const int i = pages->indexOf(pages->findChild<QWidget*>(tab));
  return i >= 0 && pages->isTabVisible(i) && pages->isTabEnabled(i);
}

bool entryShown(Program& p, const char* name) {
  // An action missing from the window counts as hidden rather than being dereferenced.
  auto* a = p.window->findChild<QAction*>(name);
  return a && a->isVisible();
}

}  // namespace

void AccessTest::startupLoginCancelEndsTheProgram() {
  TempDir dir;
  // bLogin=1 is what makes the start-up login Form16 appear. It must be modal, prefilled with the
  // built-in start-up user and masking the password. Cancel (BitBtn2) closes the main window.
  writeFile(dir.file("Setting.ini"), "[SETTING]\nbLogin=1\n");
  Program p(dir.file("Setting.ini"), false);
  QWidget* login = p.window->findChild<QWidget*>("Form16");
  QVERIFY(login && login->isVisible());
  QVERIFY(login->isModal());
  QCOMPARE(child<QLineEdit>(login, "Edit1")->text(), q(builtIn(Account::Startup).user));
  QCOMPARE(child<QLineEdit>(login, "Edit2")->echoMode(), QLineEdit::Password);
  child<QPushButton>(login, "BitBtn2")->click();
  QVERIFY(waitFor([&] { return !p.window->isVisible(); }));
  // A normal close: the close-time values were saved.
  SettingsFile after(dir.file("Setting.ini").toStdString());
  // ListLeng was not in the file written at the start, so finding it shows the close path wrote
  // its values.
  QVERIFY(after.hasKey("WallPopList", "ListLeng"));
}

void AccessTest::startupLoginWaitsLongerAfterEachFailure() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nbLogin=1\nLanguage=1\n");
  Program p(dir.file("Setting.ini"), false);
  // now is captured by reference, so the test moves time just by changing it. The start value only
  // has to be far enough from zero for the waits to add onto it.
  std::int64_t now = 1000000;
  p.window->accessControl()->setClock([&now] { return now; });
  QWidget* login = p.window->findChild<QWidget*>("Form16");
  QVERIFY(login->isVisible());
  QCOMPARE(login->windowTitle(), QStringLiteral("Login"));
  auto* ok = child<QPushButton>(login, "BitBtn1");
  // The wait doubles after each failure. In the first round the clock goes 1000000 → 1000999 with
  // OK still disabled, then 1001000, where it must come back. The second round then runs to
  // 1003000, and the third to 1007000.
  for (std::int64_t wait : {1000, 2000, 4000}) {
    type(login, q(builtIn(Account::Startup).user), QStringLiteral("wrong"));
    ok->click();
    QMessageBox* box = visibleMessageBox(login, "loginFailure");
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Login Failure！User name or password error!"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Tips"));
    dismiss(box);
    // Emptied, and not taken again before the wait is over.
    QVERIFY(child<QLineEdit>(login, "Edit1")->text().isEmpty());
    QVERIFY(child<QLineEdit>(login, "Edit2")->text().isEmpty());
    QVERIFY(!ok->isEnabled());
    QVERIFY(!child<QLabel>(login, "loginWait")->text().isEmpty());
    now += wait - 1;
    QCoreApplication::processEvents();  // one turn of the loop: the clock is ours
    QVERIFY(!ok->isEnabled());
    now += 1;
    // waitFor keeps spinning events until the dialog's own check sees the full wait has passed.
    QVERIFY(waitFor([&] { return ok->isEnabled(); }));
  }
  // The right password still works after three failures; the start-up dialog has no failure limit.
  type(login, q(builtIn(Account::Startup).user), q(builtIn(Account::Startup).password));
  ok->click();
  QVERIFY(waitFor([&] { return !login->isVisible(); }));
  QVERIFY(p.window->accessControl()->startupDialog()->loggedIn());
  QVERIFY(p.window->isVisible());
  QCOMPARE(p.session->access().level(), 0);  // the start-up login grants no level
}

void AccessTest::pastingAHugeTextIsCutAtOnce() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nbLogin=1\n");
  Program p(dir.file("Setting.ini"), false);
  // A 10 MiB text on the clipboard. Each line edit of the start-up (Form16), advanced (Form13) and
  // factory (Form29) dialogs is emptied and pasted into. Each must keep at most 64 characters, and
  // the failure message names dialog.field.
  QApplication::clipboard()->setText(QString(10 * 1024 * 1024, QLatin1Char('x')));
  for (QWidget* dialog : {p.window->findChild<QWidget*>("Form16"), p.window->findChild<QWidget*>("Form13"),
                          p.window->findChild<QWidget*>("Form29")}) {
    for (auto* edit : dialog->findChildren<QLineEdit*>()) {
      edit->clear();
      edit->paste();
      QVERIFY2(edit->text().size() <= 64, qPrintable(dialog->objectName() + "." + edit->objectName()));
    }
  }
  auto* login = p.window->findChild<QWidget*>("Form16");
  // The cut 64-character paste left in the fields is refused as an ordinary failed login.
  child<QPushButton>(login, "BitBtn1")->click();
  QVERIFY(visibleMessageBox(login, "loginFailure"));
}

void AccessTest::advancedLoginLevelsAndTheThirdFailure() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "");
  Program p(dir.file("Setting.ini"), false);
  // With empty settings there is no start-up login, and N14 is usable at once.
  QVERIFY(p.window->findChild<QAction*>("N14")->isEnabled());
  QWidget* dialog = advanced(p);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("高级功能"));
  // Attempt 1 sends a wrong password and attempt 2 an empty one. Both give the ordinary failure,
  // leave the level at 0 and empty the user field.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    type(dialog, QStringLiteral("admin"), attempt == 1 ? QStringLiteral("wrong") : QString(""));
    // Enter in the password field acts as the OK button.
    QTest::keyClick(child<QLineEdit>(dialog, "Edit2"), Qt::Key_Return);
    QMessageBox* box = visibleMessageBox(dialog, "loginFailure");
    QVERIFY2(box, qPrintable(QString::number(attempt)));
    QCOMPARE(box->text(), QStringLiteral("用户名或密码错误!"));
    QCOMPARE(box->windowTitle(), QStringLiteral("失败"));
    dismiss(box);
    QCOMPARE(p.session->access().level(), 0);
    QVERIFY(child<QLineEdit>(dialog, "Edit1")->text().isEmpty());
  }
  // A level-10 login closes the dialog, shows N11 and leaves N8 hidden.
  loginAdvanced(p, Account::Level10);
  QVERIFY(waitFor([&] { return !dialog->isVisible(); }));
  QCOMPARE(p.session->access().level(), 10);
  QVERIFY(entryShown(p, "N11"));
  QVERIFY(!entryShown(p, "N8"));
  // A lower level later only adds: the level stays 10.
  loginAdvanced(p, Account::Level1);
  QVERIFY(waitFor([&] { return !dialog->isVisible(); }));
  QCOMPARE(p.session->access().level(), 10);
  QVERIFY(entryShown(p, "N11"));
  // N8 now shows as well: what level 1 opens is added to what level 10 already opened.
  QVERIFY(entryShown(p, "N8"));
  // The third failure of the run ends it.
  advanced(p);
  type(dialog, QStringLiteral("x"), QStringLiteral("y"));
  child<QPushButton>(dialog, "suitempBitBtn1")->click();
  QMessageBox* last = visibleMessageBox(dialog, "loginFailure");
  QVERIFY(last);
  QCOMPARE(last->text(), QStringLiteral("用户名或密码出错，累积三次将关闭系统!"));
  // The window stays open while the last message is up and closes only once it is dismissed.
  QVERIFY(p.window->isVisible());
  dismiss(last);
  QVERIFY(waitFor([&] { return !p.window->isVisible(); }));
  QVERIFY(!dialog->isVisible());
}

// Before any login: the way in and the port settings and language are
// usable; what the logins open is not.
void AccessTest::levelZeroKeepsTheDesign() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "");
  Program p(dir.file("Setting.ini"), false);
  // N14 and N7 must be both shown and enabled, not just present.
  for (const char* open : {"N14", "N7"}) QVERIFY2(entryShown(p, open) && p.window->findChild<QAction*>(open)->isEnabled(), open);
  for (const char* menu : {"N25", "N3"}) {
    QVERIFY2(p.window->findChild<QMenu*>(menu)->menuAction()->isEnabled(), menu);
  }
  // "工具" holds nothing shown before a login (no camera brand): no empty menu.
  QVERIFY(!p.window->findChild<QMenu*>("N20")->menuAction()->isVisible());
  for (const char* hidden : {"N8", "N9", "N10", "N19", "N21", "N22", "N23", "N62", "N11", "N13", "N29"}) {
    QVERIFY2(!entryShown(p, hidden), hidden);
  }
  for (const char* tab : {"TabSheet1", "TabSheet2", "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7"}) {
    QVERIFY2(!tabShown(p, tab), tab);
  }
  // TabSheet9 is the one page shown before any login; after a login (tabs map) and in demo mode it
  // is hidden.
  QVERIFY(tabShown(p, "TabSheet9"));
}

// After a level-1 or level-20 login, each product shows what the tables
// give it, and each built dialog opens from its entry or button.
void AccessTest::loginsReachEveryBuiltDialogOnEveryProduct() {
  // type is the value expected in boardSel after the run.
  struct Product {
    int type;
    const char* entry;  // the product menu entry; none for 11
  };
  // Fourteen entries, covering types 0 to 13 once each.
  const Product products[] = {{0, "N50"},  {1, "N57"},      {2, "N60"},     {3, "Dahlia1"}, {4, "Elder1"},
                              {6, "N51"},  {7, "N383"},     {5, "N52"},     {8, "N53"},     {9, "N54"},
                              {10, "N56"}, {12, "N59"},     {13, "N61"},    {11, nullptr}};
  // Two accounts times fourteen products make 28 fresh programs, each with its own directory and
  // settings file.
  for (Account account : {Account::Level1, Account::Level20}) {
    for (const Product& product : products) {
      const QString what = QStringLiteral("level %1 product %2").arg(accountLevel(account)).arg(product.type);
      TempDir dir;
      // Product 11 has no menu entry: it comes from the file.
      writeFile(dir.file("Setting.ini"), product.entry ? QString() : QStringLiteral("[System]\nBoardSel=11\n"));
      Program p(dir.file("Setting.ini"), false);
      const bool l20 = account == Account::Level20;
      // Half the runs choose the product after the login, half before.
      const bool productFirst = product.type % 2 == 0;
      if (productFirst && product.entry) p.window->findChild<QAction*>(product.entry)->trigger();
      loginAdvanced(p, account);
      // The level is polled because loginAdvanced returns before the dialog is handled.
      QVERIFY2(waitFor([&] { return p.session->access().level() == accountLevel(account); }), qPrintable(what));
      if (!productFirst && product.entry) p.window->findChild<QAction*>(product.entry)->trigger();
      // Whether chosen before or after the login, the product ends up as boardSel.
      QCOMPARE(p.session->values().boardSel, product.type);

      const int t = product.type;
      // dahlia groups types 3 and 4. For example, at level 1 with type 3, TabSheet3 and TabSheet5
      // are hidden and suiTabSheet1 is shown; at level 20 all three show.
      const bool dahlia = t == 3 || t == 4;
      std::map<const char*, bool> tabs = {
          {"TabSheet1", true},
          {"TabSheet2", true},
          {"TabSheet3", l20 || !dahlia},
          {"TabSheet4", true},
          {"TabSheet5", l20 || t == 11 || t == 12 || t == 13},
          {"TabSheet6", l20 || t == 11 || t == 12},
          {"TabSheet7", l20},
          {"TabSheet8", l20},
          {"TabSheet9", false},
          {"suiTabSheet1", l20 || t == 1 || dahlia},
      };
      for (const auto& [tab, shown] : tabs) {
        QVERIFY2(tabShown(p, tab) == shown, qPrintable(what + " " + tab));
      }
      // Only N62, N19 and N11 depend on level or product. N62 shows at level 20 or for type 1; N19
      // and N11 show only at level 20.
      std::map<const char*, bool> entries = {
          {"N22", true}, {"N23", true}, {"N7", true},  {"N9", true},       {"N10", true}, {"N8", true},
          {"N21", true}, {"N13", true}, {"N29", true}, {"N62", l20 || t == 1}, {"N19", l20}, {"N11", l20},
      };
      for (const auto& [entry, shown] : entries) {
        QVERIFY2(entryShown(p, entry) == shown, qPrintable(what + " " + entry));
      }
      for (const char* button : {"btn2", "btn3"}) {
        // isHidden reports only whether the widget itself was hidden, whether or not the window is
        // on screen. The two buttons show at level 20 or for type 13.
        QVERIFY2(!p.window->findChild<QWidget*>(button)->isHidden() == (l20 || t == 13),
                 qPrintable(what + " " + button));
      }
      // The built dialogs behind the entries the login shows.
      std::vector<std::pair<const char*, const char*>> opens = {{"N8", "Form9"}, {"N9", "Form10"}, {"N7", "Form27"}};
      // N19 is hidden at level 1, so its Form24 is tried only at level 20.
      if (l20) opens.push_back({"N19", "Form24"});
      for (const auto& [entry, form] : opens) {
        auto* action = p.window->findChild<QAction*>(entry);
        QVERIFY2(action->isEnabled(), qPrintable(what + " " + entry));
        action->trigger();
        auto* dialog = p.window->findChild<QWidget*>(form);
        QVERIFY2(dialog && waitFor([&] { return dialog->isVisible(); }), qPrintable(what + " " + form));
        dialog->hide();
      }
      // After either login, BitBtn76 opens the factory form Form29.
      child<QPushButton>(p.window.get(), "BitBtn76")->click();
      QVERIFY2(p.window->findChild<QWidget*>("Form29")->isVisible(), qPrintable(what));
    }
  }
}

void AccessTest::factoryEntranceSendsTheBoardsCommand() {
  struct Case {
    int product;
    QString frame;
  } cases[] = {{6, QStringLiteral("FB B0 11 22 C6 01 AE")}, {3, QStringLiteral("FB B1 11 22 C4 01 AE")}};
  for (const Case& c : cases) {
    TempDir dir;
    Pty pty;
    writeFile(dir.file("Setting.ini"), wallPortOn(pty) + QStringLiteral("[System]\nBoardSel=%1\n").arg(c.product));
    Program p(dir.file("Setting.ini"));
    // Drains what the program sends at start, so the later reads see only the factory command.
    pty.readFor(50);
    p.session->setSelection(Selection{0, 0, 1, 1});
    child<QPushButton>(p.window.get(), "BitBtn76")->click();
    QWidget* form = p.window->findChild<QWidget*>("Form29");
    QVERIFY(form->isVisible());
    // A wrong code brings up the error box, keeps the form open and sends nothing to the port.
    typeCode(form, QStringLiteral("1234"));
    child<QPushButton>(form, "suitempBitBtn2")->click();
    QMessageBox* box = visibleMessageBox(form, "factoryFailure");
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("数据输入错误!"));
    QCOMPARE(box->windowTitle(), QStringLiteral("错误提示"));
    dismiss(box);
    QVERIFY(form->isVisible());
    QVERIFY(pty.readFor(100).isEmpty());
    // The accepted code sends the product's frame and closes the form.
    typeCode(form, QStringLiteral("3846"));
    child<QPushButton>(form, "suitempBitBtn2")->click();
    QCOMPARE(hex(pty.readBytes(7, 2000)), c.frame);
    QVERIFY(!form->isVisible());
  }
}

void AccessTest::demoModeOpensEverything() {
  TempDir dir;
  writeFile(dir.file("Setting.ini"), "[SETTING]\nbLogin=1\n");
  SettingsFile file(dir.file("Setting.ini").toStdString());
  // Builds session, context and window by hand instead of through Program, so that DemoMode is
  // attached before the window is shown.
  Session session(file, dir.path().toStdString());
  session.load();
  AppContext app(file, session);
  MainWindow window(app, QStringLiteral("/opt/wallcontrol"));
  new DemoMode(session, window);
  window.show();
  // bLogin=1 is in the file, yet no Form16 is ever made.
  QVERIFY(!window.findChild<QWidget*>("Form16"));  // no start-up login in the demo
  QCOMPARE(session.access().level(), 20);
  auto* pages = window.findChild<QTabWidget*>("PageControl1");
  // Only visibility is checked here. Every page except TabSheet9 must be visible.
  for (int i = 0; i < pages->count(); ++i) {
    const bool shown = pages->isTabVisible(i);
    QVERIFY2(shown == (pages->widget(i)->objectName() != "TabSheet9"), qPrintable(pages->widget(i)->objectName()));
  }
  for (const char* entry : {"N8", "N9", "N10", "N19", "N21", "N22", "N23", "N62", "N11"}) {
    QVERIFY2(window.findChild<QAction*>(entry)->isVisible(), entry);
  }
  QVERIFY(!window.findChild<QLabel*>("demoAccess")->text().isEmpty());
  window.close();
}

}  // namespace wall::test
