/*
 * Builds the main window of the wall control program and ties it to the shared AppContext and
 * Session. The constructor builds menus, tab pages, plan list, calendar and status bar. It then
 * hands named entries and widgets to ControlPages and the controllers, which connect their own
 * behaviour. Session notices arrive through sessionChanged and redraw only what changed. Language
 * switches end in retranslate, and port or setting changes end in refreshStatus. Power sequences
 * run on the ScriptRunner; its progress and finished signals come back matched against
 * powerScript_. The wall port's received packages reach the traffic window through a separate tap.
 */
#include "gui/app/main_window.h"
#include "gui/app/preview_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QSpacerItem>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "core/app/product_types.h"
#include "core/app/session.h"
#include "core/schedule/wall_power.h"
#include "core/app/window_layout.h"
#include "core/link/address_reach.h"
#include "core/link/script.h"
#include "core/settings/port_settings.h"
#include "core/settings/settings_file.h"
#include "gui/app/autostart.h"
#include "gui/app/power_off_dialog.h"
#include "gui/plans/plan_controller.h"
#include "gui/app/named.h"
#include "gui/app/qt_text.h"
#include "gui/app/system_settings_dialog.h"
#include "gui/app/wall_grid.h"
#include "core/link/port_status.h"
#include "gui/link/control_pages.h"
#include "gui/link/port_dialog.h"
#include "gui/link/port_ui.h"
#include "gui/link/traffic_window.h"
#include "gui/matrix/matrix_dialogs.h"
#include "gui/matrix/pip_matrix_panel.h"
#include "io/app_context.h"
#include "io/operation_history.h"
#include "gui/tools/access_control.h"
#include "gui/tools/wall_setup_controller.h"
#include "gui/tools/device_tools.h"
#include "io/port_bank.h"
#include "io/package_queue.h"
#include "io/port_opening.h"
#include "io/script_runner.h"
#include "io/wall_service.h"
#include "gui/schedule/alarm_controller.h"
#include "gui/schedule/schedule_controller.h"
#include "gui/windows/windows_controller.h"

namespace wall {

namespace {

constexpr int kCalendarWidth = 140;
constexpr int kCalendarHeight = 130;
// Space between the grid, the plan panel, the pages and the window's edges.
constexpr int kMargin = 6;
// The most of one package the traffic window shows.
constexpr std::size_t kMonitorBytes = 1000;

// The pages of the control panel in page order: tab, content panel.
struct PageDef {
  const char* tab;
  const char* panel;  // nullptr: the page shows no content panel
};
// Entry i becomes tab i: buildPages, retranslatePages and pageChanged all index pages by this
// order.
constexpr PageDef kPages[] = {
    {"TabSheet1", "Panel50"}, {"TabSheet2", "Panel51"}, {"TabSheet3", "Panel52"}, {"TabSheet4", "Panel53"},
    {"TabSheet5", "Panel54"}, {"TabSheet6", "Panel55"}, {"TabSheet7", "Panel56"}, {"TabSheet8", "Panel57"},
    {"TabSheet9", "Panel58"}, {"suiTabSheet1", nullptr},
};

// The groups and buttons that the product type shows, hides, moves or
// greys out; the control-panel pages place their controls around them.
struct Placeholder {
  // Index into kPages: the placeholder lands on that page's content panel, or on the page itself
  // when it has none.
  int page;
  const char* name;
  // True: a 150 × 28 push button. False: a 160 × 56 group box.
  bool button;
  // Position inside its parent, before any effect moves it.
  int x, y;
  const char* writeButton;  // the group's "写" button, if SetBoard names it
};
// Names must be unique: placed_ is keyed by name, and retranslatePages and ControlPages look the
// widgets up that way.
constexpr Placeholder kPlaceholders[] = {
    {0, "Panel43", false, 8, 8, nullptr},       {1, "Panel12", false, 8, 8, nullptr},
    {1, "Panel13", false, 176, 8, nullptr},     {1, "Panel14", false, 344, 8, nullptr},
    {2, "BitBtn5", true, 512, 12, nullptr},     {2, "BitBtn6", true, 512, 48, nullptr},
    {2, "Panel15", false, 8, 32, "suiButton72"}, {2, "Panel16", false, 176, 32, "suiButton76"},
    {2, "Panel33", false, 344, 8, "suiButton98"}, {2, "Panel34", false, 512, 8, "suiButton102"},
    {3, "Panel42", false, 8, 8, nullptr},       {3, "Panel44", false, 176, 8, nullptr},
    {3, "GroupBox2", false, 344, 8, nullptr},   {3, "btn2", true, 512, 12, nullptr},
    {3, "btn3", true, 512, 48, nullptr},        {3, "BitBtn16", true, 512, 84, nullptr},
    {9, "Panel49", false, 8, 8, nullptr},       {9, "Panel59", false, 128, 8, nullptr},
    {9, "Panel60", false, 248, 8, nullptr},     {9, "Panel61", false, 368, 8, nullptr},
    {9, "Panel62", false, 8, 72, nullptr},      {9, "Panel64", false, 128, 72, nullptr},
    {9, "Panel65", false, 248, 72, nullptr},    {9, "GroupBox4", false, 368, 72, nullptr},
};

// Shows a menu's title while one of its entries is visible; entries that
// the login, the product or the matrix brands show or hide are followed.
class MenuShownByEntries : public QObject {
 public:
  // Parented to the menu, so it is deleted with it.
  explicit MenuShownByEntries(QMenu* menu) : QObject(menu) {}
  static void follow(QMenu* menu) {
    bool any = false;
    // Separators do not count: a menu left with only separators hides its title.
    for (QAction* a : menu->actions()) any = any || (a->isVisible() && !a->isSeparator());
    menu->menuAction()->setVisible(any);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto t = event->type();
    // ActionChanged covers an entry shown or hidden after it was added.
    if (t == QEvent::ActionAdded || t == QEvent::ActionRemoved || t == QEvent::ActionChanged) {
      if (auto* menu = qobject_cast<QMenu*>(watched)) follow(menu);
    }
    // Never consumes the event, so the menu still handles it.
    return false;
  }
};

// A message box as wide as its title needs: the window manager cuts a
// title wider than the box ("完成开机!" under "信息提示框").
void keepTitleWhole(QMessageBox* box) {
  // A fixed allowance for the title bar's buttons beside the title text.
  constexpr int kTitleBarButtons = 150;
  auto* grid = qobject_cast<QGridLayout*>(box->layout());
  if (!grid) return;
  const int width = box->fontMetrics().horizontalAdvance(box->windowTitle()) + kTitleBarButtons;
  // A zero-height spacer across every column in a new bottom row widens the box without moving its
  // contents.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// A status-bar panel: as wide as designed where the bar has room, never
// narrower than its text (an English "Com Satus: Open" is wider than the
// design's 120 px; the clock keeps its seconds).
class StatusPanel : public QLabel {
 public:
  StatusPanel(int designWidth, QWidget* parent) : QLabel(parent), designWidth_(designWidth) {}
  QSize sizeHint() const override {
    const QSize text = QLabel::sizeHint();
    // The design width where the text fits, else the text's own width.
    return {std::max(designWidth_, text.width()), text.height()};
  }
  // The bar may shrink a panel to its text, never below it.
  QSize minimumSizeHint() const override { return QLabel::sizeHint(); }

 private:
  int designWidth_;
};

// The window is never narrower than its status bar's panels need (the
// English texts and the demo's notes are wider than the design's panels):
// followed whenever the bar lays itself out anew.
class KeepStatusBarWhole : public QObject {
 public:
  // Parented to the bar and deleted with it. buildStatusBar also installs it on the panels' strip,
  // so both send it their events.
  KeepStatusBarWhole(QStatusBar* bar, QMainWindow* window) : QObject(bar), bar_(bar), window_(window) {
    bar->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The bar's own children (the demo's notes) and the panels' strip, whose
    // labels change their texts.
    if (event->type() == QEvent::LayoutRequest || (watched == bar_ && event->type() == QEvent::ChildAdded)) {
      // Deferred to the event loop so the labels report their new size hints before they are
      // measured.
      QTimer::singleShot(0, this, [this] { follow(); });
    }
    return false;
  }

 private:
  void follow() {
    // Every label of the bar (the panels and the demo's notes) at its
    // smallest, with the spacing and frames between them.
    int need = 0;
    for (QLabel* label : bar_->findChildren<QLabel*>()) {
      // Adds 8 px per visible label for the spacing and frame beside it.
      if (label->isVisibleTo(bar_)) need += label->minimumSizeHint().width() + 8;
    }
    // Adds the width of the window outside the bar, plus a 16 px allowance. A 900 px window with
    // an 880 px bar adds 20 + 16.
    need += std::max(0, window_->width() - bar_->width()) + 16;
    // Set only when the need differs, so a repeat pass leaves the window's minimum alone.
    if (need != window_->minimumWidth()) window_->setMinimumWidth(need);
    // The bar does not lay its widgets out again when one of them needs more
    // room (the panels' strip after a language switch): made to here.
    for (QWidget* child : bar_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Each child's layout is invalidated first so that the bar's activation below sees the new
      // sizes.
      if (QLayout* layout = child->layout()) layout->invalidate();
      child->updateGeometry();
    }
    if (QLayout* layout = bar_->layout()) {
      layout->invalidate();
      // The bar lays out its children, and then each child lays out its own widgets at its new
      // size.
      layout->activate();
    }
    for (QWidget* child : bar_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (QLayout* layout = child->layout()) layout->activate();
    }
  }
  QStatusBar* bar_;
  QMainWindow* window_;
};

// Once per selection and command format: the units of the selection that
// the format's addresses do not reach, named, so that no command silently
// misses them (switch, power, plan, control page alike).
void warnOfUnreachedUnits(MainWindow* window, Session& session) {
  // Asks which parts of the selection the current command format's addresses cannot reach.
  const AddressReach reach = addressReach(session.values().cmdForm, session.selection());
  QStringList missed;
  for (const Selection& s : reach.notReached) {
    // Numbered from 1: a block with top 0, left 1, bottom 2 and right 3 reads "1:2–3:4".
    missed << QStringLiteral("%1:%2–%3:%4").arg(s.top + 1).arg(s.left + 1).arg(s.bottom + 1).arg(s.right + 1);
  }
  const QString said = missed.join(QStringLiteral(", "));
  // The window property remembers the last list said; an unchanged list says nothing again.
  if (said == window->property("unreachedUnits").toString()) return;
  window->setProperty("unreachedUnits", said);
  // Stored even when every unit is reached (an empty list), so a later miss of the same units is
  // said again.
  if (reach.whole) return;
  window->showNote(MainWindow::tr("当前命令格式的地址到达不了所选的单元 %1：命令不会发到这些单元（请用 9 字节命令格式）")
                       .arg(said));
}

}  // namespace

MainWindow::MainWindow(AppContext& app, QString program, QWidget* parent)
    : QMainWindow(parent), app_(app), session_(app.session()), program_(std::move(program)) {
  setObjectName("Form1");
  // The settings model reaches autostart only through this callback, which passes the program
  // path.
  systemModel_ = std::make_unique<SystemSettingsModel>(
      session_, [this](bool on) { return setAutostart(on, program_); });

  auto* central = new QWidget(this);
  central->setObjectName("centralWidget");
  setCentralWidget(central);
  // Built before the menus, because buildMenus connects the grid's context menu.
  grid_ = new WallGrid(session_, central);
  buildMenus();
  buildPages();
  buildSidePanel();
  buildCalendar();
  buildStatusBar();
  ControlPages::Parts parts;
  parts.pages = pages_;
  // ControlPages gets the panels, the side panel, the read-back entries and the placeholders, and
  // places its controls around them.
  std::copy(panels_.begin(), panels_.end(), parts.panels.begin());
  parts.side = side_;
  parts.readPage = menuEntry("N49");
  parts.readSources = menuEntry("N55");
  parts.readStatus = status_[3];
  parts.statusBar = statusBar();
  parts.placed = placed_;
  controlPages_ = new ControlPages(app_, *this, std::move(parts));
  // The "other control" page's panel is the one ControlPages built. pageChanged and pagePanel use
  // it from here on.
  panels_[kPageOther] = controlPages_->pagePanel(kPageOther);

  // Every dialog exists from the start, hidden; the traffic window's
  // creation switches receive monitoring on.
  form2_ = new PowerOffDialog(this);
  traffic_ = new TrafficWindow(this);
  traffic_->setWindowFlag(Qt::Window);
  // The monitor's own copy of the wall port's packages, drained by showReceived.
  monitor_ = ports().port(kWallDevice).tapReceived();
  // What the wall port receives is shown when it arrives.
  connect(&ports().port(kWallDevice), &SerialPort::packageReceived, this, &MainWindow::showReceived,
          Qt::QueuedConnection);
  // The traffic window's monitoring switch turns receive monitoring on and off in the wall
  // service.
  connect(traffic_, &TrafficWindow::monitoringChanged, &app_.wall(), &WallService::setReceiveMonitoring);
  form27_ = new PortDialog(app_.ports(), session_, this);
  form9_ = new SystemSettingsDialog(*systemModel_, this);
  matrix_ = new MatrixDialogs(app_, *this);
  access_ = new AccessControl(app_, *this);
  // Needs plans_, which buildSidePanel created above.
  planController_ = new PlanController(app_, *this, *plans_, {});  // the list follows the session's notices
  windows_ = new WindowsController(app_, *this);  // the roaming page's sub-window panel and Form25
  schedule_ = new ScheduleController(app_, *this);
  alarms_ = new AlarmController(app_, *this);
  wallSetup_ = new WallSetupController(app_, *this);
  deviceTools_ = new DeviceTools(app_, *this);
  preview_ = new PreviewController(app_, *this);
  // What a read-back brings for the roaming page's lists.
  connect(controlPages_, &ControlPages::subSourceRead, this, [this](int listIndex) {
    // As if the operator picked it: stored, and the matrix list follows.
    if (PipMatrixPanel* pip = matrix_->pipPanel()) pip->pickSource(listIndex);
  });
  // Presets read back from the wall go to the roaming page's list.
  connect(controlPages_, &ControlPages::presetsRead, windows_, &WindowsController::showPresets);
  // These menu entries were created in buildMenus; only the timer system and tours open the
  // schedule controller.
  connect(menuEntry("N22"), &QAction::triggered, schedule_, &ScheduleController::openDialog);
  connect(menuEntry("tourEntry"), &QAction::triggered, schedule_, &ScheduleController::openTours);
  // With preview active the power-off is staged for the preview instead of sent.
  connect(form2_, &PowerOffDialog::confirmed, this, [this] {
    if (preview_->active()) {
      preview_->stage("power", {{"on", RawArg::ofBoolean(false)}, {"units", RawArg::ofWord(unitsText(session_.selection()))}});
      return;
    }
    // Power-off is never run as a sequence, so neither the progress nor the "完成开机!" box shows for
    // it.
    runPowerScript(session_.powerOff(), false, false);
  });
  // The status bar follows the wall port (a pulled adapter, its return).
  connect(&ports().port(kWallDevice), &SerialPort::stateChanged, this, &MainWindow::refreshStatus);

  // The handle is kept so the destructor can stop the session's calls.
  listener_ = session_.listen([this](Changes c) { sessionChanged(c); });

  connect(&runner(), &ScriptRunner::progress, this, [this](ScriptId id, int done, int steps) {
    // Other scripts' progress is ignored; only the running power script moves the bar.
    if (id != powerScript_) return;
    progress_->setMaximum(steps);
    progress_->setValue(done);
  });
  connect(&runner(), &ScriptRunner::finished, this, &MainWindow::scriptFinished);

  // FormCreate's window: its size, and the tabs before the product applies.
  for (int i = 0; i < 10; ++i) {
    // Hides every tab except index 8 until the product shows its own.
    if (i != 8) pages_->setTabVisible(i, false);  // TabSheet9 stays
  }
  // manYou chooses whether tab 7 (roaming) or tab 2 (picture in picture) shows.
  pages_->setTabVisible(session_.values().manYou ? 7 : 2, true);
  resize(kMainWindowWidth, kMainWindowHeight);
  // The calendar and the clock follow the running wall's second.
  connect(&app_.wall(), &WallService::secondTick, this, &MainWindow::showTime);
  // Texts are set before the clock starts, since each secondTick only updates the time labels.
  retranslate();
  app_.wall().startClock();
}

// Stops the session calling into a destroyed window.
MainWindow::~MainWindow() { session_.unlisten(listener_); }

PortBank& MainWindow::ports() { return app_.ports(); }
ScriptRunner& MainWindow::runner() { return app_.runner(); }

void MainWindow::sessionChanged(Changes c) {
  if (c.has(Change::language)) applyLanguage();
  if (c.has(Change::product)) applyBoard(session_.boardView());
  // A language change already refills the plans through retranslate, so it is not done twice.
  if (c.any(Change::plans | Change::product) && !c.has(Change::language)) refillPlans();
  if (c.any(Change::ports | Change::system)) refreshStatus();
  // A new wall size: the grid's cells are computed for it at once.
  if (c.has(Change::wallShape)) layoutCentral();
  if (c.has(Change::caption)) setWindowTitle(qs(session_.caption()) + titleSuffix_);
  // Reach depends on the selection, the command format (system) and the wall's shape.
  if (c.any(Change::selection | Change::system | Change::wallShape)) warnOfUnreachedUnits(this, session_);
}

void MainWindow::showNote(const QString& text) {
  // The note stays for 8 seconds, or until the next message replaces it.
  statusBar()->showMessage(text, 8000);
}

QAction* MainWindow::action(QMenu* menu, const char* name) {
  auto* a = new QAction(this);
  a->setObjectName(name);
  menu->addAction(a);
  // Registered by object name for menuEntry and applyEffect; a second entry with the same name
  // replaces the first in the lookup.
  entries_.insert(a->objectName(), a);
  return a;
}

QMenu* MainWindow::addMenu(QMenu* menu, const char* name) {
  menu->setObjectName(name);
  // Registered by name for menu(); retranslate sets titles through it.
  menus_.insert(menu->objectName(), menu);
  return menu;
}

namespace {
// A string_view need not end in a null byte, so its size is passed too.
QString nameOf(std::string_view n) { return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size())); }
}  // namespace

// Unknown names give nullptr.
QAction* MainWindow::menuEntry(std::string_view name) const { return entries_.value(nameOf(name)); }
QMenu* MainWindow::menu(std::string_view name) const { return menus_.value(nameOf(name)); }
QWidget* MainWindow::pagePanel(int page) const {
  // Out of range gives nullptr. A page without a content panel also gives nullptr.
  return page >= 0 && page < static_cast<int>(panels_.size()) ? panels_[static_cast<std::size_t>(page)] : nullptr;
}
QWidget* MainWindow::pageControl(std::string_view name) const {
  // Gives nullptr until ControlPages exists.
  return controlPages_ ? controlPages_->control(name) : nullptr;
}

void MainWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  auto menu = [&](const char* name) {
    auto* m = addMenu(new QMenu(this), name);
    bar->addMenu(m);
    return m;
  };
  QMenu* system = menu("N1");
  action(system, "N14");  // access control connects it
  auto* products = addMenu(new QMenu(this), "N23Menu");
  // The submenu's own entry is registered as "N23", so product effects can show or hide the
  // submenu like any other entry.
  products->menuAction()->setObjectName("N23");
  entries_.insert(QStringLiteral("N23"), products->menuAction());
  system->addMenu(products);
  // Hidden until an effect shows it.
  products->menuAction()->setVisible(false);
  auto* group = new QActionGroup(this);
  // Checkable entries in a group that does not uncheck the others when one is checked.
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
  for (const ProductMenuEntry& e : kProductMenu) {
    QAction* a = action(products, std::string(e.objectName).c_str());
    a->setText(QString::fromUtf8(e.caption.data(), static_cast<qsizetype>(e.caption.size())));
    a->setCheckable(true);
    // Entries the product table marks hidden in the design stay hidden until an effect shows them.
    a->setVisible(e.visibleInDesign);
    group->addAction(a);
    const int type = e.productType;
    // Only reports the choice to the session; the product change comes back through sessionChanged
    // and applyBoard.
    connect(a, &QAction::triggered, this, [this, type] { session_.chooseProduct(type); });
  }
  // Hidden until a login (or the demo) shows it; once shown it opens the
  // timer system.
  action(system, "N22")->setVisible(false);
  // Tours are the operator's own: no login needed.
  action(system, "tourEntry");
  // The separators N13 and N29 come with the login's entries.
  QAction* n13 = system->addSeparator();
  // Registered by name so a login's effects can show the separator along with its entries.
  n13->setObjectName("N13");
  entries_.insert(n13->objectName(), n13);
  n13->setVisible(false);
  connect(action(system, "N30"), &QAction::triggered, this, &MainWindow::powerOn);
  connect(action(system, "N31"), &QAction::triggered, this, &MainWindow::powerOff);
  system->addSeparator();
  connect(action(system, "N6"), &QAction::triggered, this, &MainWindow::close);

  QMenu* set = menu("N25");
  connect(action(set, "N7"), &QAction::triggered, this, &MainWindow::openPortDialog);
  // These entries are created disabled so that effects and controllers can find them by name.
  for (const char* later : {"N9", "N5", "N24", "N10"}) action(set, later)->setEnabled(false);
  menuEntry("N9")->setVisible(false);
  menuEntry("N10")->setVisible(false);
  QAction* n29 = set->addSeparator();
  n29->setObjectName("N29");
  entries_.insert(n29->objectName(), n29);
  n29->setVisible(false);
  QAction* options = action(set, "N8");
  options->setVisible(false);  // shown by the advanced-features login
  connect(options, &QAction::triggered, this, &MainWindow::openSystemSettings);

  QMenu* tools = menu("N20");
  for (const char* later : {"N21", "N26"}) action(tools, later)->setEnabled(false);
  menuEntry("N21")->setVisible(false);
  QAction* traffic = action(tools, "N19");
  traffic->setVisible(false);  // shown by the advanced-features login
  connect(traffic, &QAction::triggered, this, &MainWindow::openTrafficWindow);
  for (const char* later : {"N62", "N63"}) action(tools, later)->setEnabled(false);
  menuEntry("N62")->setVisible(false);
  // PTZ and roll entries follow the session as built; "工具" hides while none of its entries shows.
  menuEntry("N26")->setVisible(session_.ptzMenusVisible());
  menuEntry("N63")->setVisible(session_.rollMenuVisible());
  // "工具" is never an empty menu: it shows while one of its entries does.
  tools->installEventFilter(new MenuShownByEntries(tools));
  // Sets the first state; the filter follows only changes made from here on.
  MenuShownByEntries::follow(tools);

  QMenu* language = menu("N3");
  QAction* zh = action(language, "N17");
  QAction* en = action(language, "N18");
  zh->setCheckable(true);
  en->setCheckable(true);
  // Only the session is told. Its language notice reaches applyLanguage, which installs the
  // translator.
  connect(zh, &QAction::triggered, this, [this] { setLanguage(0); });
  connect(en, &QAction::triggered, this, [this] { setLanguage(1); });

  QMenu* about = menu("N4");
  connect(action(about, "u1"), &QAction::triggered, this, [this] {
    // A new box on each click, deleted on close; the settings path is escaped because the text is
    // rich text.
    auto* box = new QMessageBox(
        QMessageBox::Information, tr("关于"),
        tr("<b>%1</b> %2<p>拼接显示墙及其矩阵切换器的控制程序：经串口控制显示墙处理器和最多四台矩阵。</p>"
           "<p>设置文件：%3</p>")
            .arg(QString::fromLatin1(kDisplayName), QStringLiteral(WALL_VERSION),
                 QString::fromStdString(session_.file().path()).toHtmlEscaped()),
        QMessageBox::Ok, this);
    box->setObjectName("Form5");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  });
  QAction* help = action(about, "N11");
  help->setVisible(false);  // shown by the advanced-features logins
  // "帮助": the box Form12, made once and shown on each click.
  auto* form12 = new QMessageBox(QMessageBox::Information, QString(), QString(), QMessageBox::Ok, this);
  form12->setObjectName("Form12");
  form12->setModal(false);
  form12->setTextFormat(Qt::RichText);
  connect(help, &QAction::triggered, form12, [form12] {
    form12->show();
    form12->raise();
  });

  gridMenu_ = new QMenu(this);
  gridMenu_->setObjectName("PopupMenu1");
  for (const char* later : {"N16", "N55", "PanasonicLogin1", "PanasonicLogout1"}) {
    // Created disabled, for the controllers that take them over.
    action(gridMenu_, later)->setEnabled(false);
  }
  menuEntry("PanasonicLogin1")->setVisible(session_.panasonicEntriesVisible());
  menuEntry("PanasonicLogout1")->setVisible(session_.panasonicEntriesVisible());
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The click position is in viewport coordinates, so it is mapped from the viewport.
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { gridMenu_->popup(grid_->viewport()->mapToGlobal(p)); });
}

void MainWindow::buildPages() {
  pages_ = new QTabWidget(centralWidget());
  pages_->setObjectName("PageControl1");
  // Pages with a panel get it filling the page with no margins; the last page holds its
  // placeholders directly.
  for (int i = 0; i < 10; ++i) {
    auto* page = new QWidget;
    page->setObjectName(kPages[i].tab);
    if (kPages[i].panel) {
      auto* panel = new QWidget(page);
      panel->setObjectName(kPages[i].panel);
      panels_[static_cast<std::size_t>(i)] = panel;
      auto* box = new QVBoxLayout(page);
      box->setContentsMargins(0, 0, 0, 0);
      box->addWidget(panel);
    }
    pages_->addTab(page, QString());
  }
  for (const Placeholder& p : kPlaceholders) {
    QWidget* page = pages_->widget(p.page);
    // The same rule as kPages: a page without a panel parents its placeholders itself.
    QWidget* parent = kPages[p.page].panel ? panels_[static_cast<std::size_t>(p.page)] : page;
    QWidget* w = nullptr;
    if (p.button) {
      w = new QPushButton(parent);
      w->resize(150, 28);
    } else {
      auto* g = new QGroupBox(parent);
      g->resize(160, 56);
      if (p.writeButton) {
        auto* write = new QPushButton(g);
        write->setObjectName(p.writeButton);
        placed_.insert(write->objectName(), write);
        // Sits at the right end of the 160 px group.
        write->setGeometry(110, 22, 40, 26);
      }
      w = g;
    }
    w->setObjectName(p.name);
    w->move(p.x, p.y);
    placed_.insert(w->objectName(), w);
  }
  // btn2 and btn3 wait for the login or the product.
  placed_.value("btn2")->hide();
  // btn2 and btn3 stay hidden until an effect shows them.
  placed_.value("btn3")->hide();
  // Switching tabs shows only that page's panel.
  connect(pages_, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);
  pageMenu_ = new QMenu(this);
  pageMenu_->setObjectName("suiPopupMenu2");
  // Disabled until it is enabled elsewhere; applyBoard shows it only when reading back is on.
  action(pageMenu_, "N49")->setEnabled(false);
  pages_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(pages_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { pageMenu_->popup(pages_->mapToGlobal(p)); });
}

void MainWindow::buildSidePanel() {
  side_ = new QWidget(centralWidget());
  side_->setObjectName("suiSideChannel1");
  plans_ = new QListWidget(side_);
  plans_->setObjectName("ListBox1");
  auto* box = new QVBoxLayout(side_);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(plans_);
  planMenu_ = new QMenu(this);
  planMenu_->setObjectName("suiPopupMenu1");
  // Created disabled, found by name by the plan controller.
  for (const char* later : {"N28", "N27"}) action(planMenu_, later)->setEnabled(false);
  plans_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(plans_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { planMenu_->popup(plans_->viewport()->mapToGlobal(p)); });
}

void MainWindow::buildCalendar() {
  calendar_ = new QFrame(centralWidget());
  calendar_->setObjectName("Image1");
  // A red band over the top quarter above a light page, drawn by the style sheet rather than an
  // image.
  calendar_->setStyleSheet(
      "#Image1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c62828, stop:0.26 #c62828,"
      " stop:0.261 #fafafa, stop:1 #e8e8e8); border: 1px solid #9e9e9e; border-radius: 6px; }");
  calendar_->resize(kCalendarWidth, kCalendarHeight);
  day_ = new QLabel(calendar_);
  day_->setObjectName("Label58");
  day_->setAlignment(Qt::AlignCenter);
  day_->setStyleSheet("font-size: 34px; font-weight: bold; color: #212121; background: transparent;");
  // The day number sits under the red band; the month name goes below it.
  day_->setGeometry(0, 40, kCalendarWidth, 50);
  month_ = new QLabel(calendar_);
  month_->setObjectName("Label59");
  month_->setAlignment(Qt::AlignCenter);
  month_->setStyleSheet("font-size: 15px; color: #424242; background: transparent;");
  month_->setGeometry(0, 96, kCalendarWidth, 26);
}

void MainWindow::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("suiStatusBar1");
  bar->setSizeGripEnabled(false);
  auto* strip = new QWidget(bar);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  for (int i = 0; i < 6; ++i) {
    // The stretched panel gets design width 0, so it takes whatever the row leaves; the others
    // keep kStatusPanelWidths.
    auto* label = new StatusPanel(i == kStretchedStatusPanel ? 0 : kStatusPanelWidths[static_cast<std::size_t>(i)], strip);
    label->setObjectName(QString("StatusPanel%1").arg(i));
    label->setFrameShape(QFrame::StyledPanel);
    row->addWidget(label, i == kStretchedStatusPanel ? 1 : 0);
    status_[i] = label;
  }
  progressBox_ = new QWidget(strip);
  progressBox_->setObjectName("powerProgressBox");
  auto* prow = new QHBoxLayout(progressBox_);
  prow->setContentsMargins(0, 0, 0, 0);
  progress_ = new QProgressBar(progressBox_);
  progress_->setObjectName("powerProgress");
  progress_->setMaximumWidth(160);
  cancel_ = new QPushButton(progressBox_);
  cancel_->setObjectName("powerCancel");
  // Cancels only the power script, whichever script the runner is running.
  connect(cancel_, &QPushButton::clicked, this, [this] { runner().cancel(powerScript_); });
  prow->addWidget(progress_);
  prow->addWidget(cancel_);
  // Shown in place of the stretched panel while a sequence runs.
  row->insertWidget(kStretchedStatusPanel + 1, progressBox_);
  progressBox_->hide();
  bar->addWidget(strip, 1);
  // Watching the strip too catches its layout requests after a label changes its text.
  strip->installEventFilter(new KeepStatusBarWhole(bar, this));
  powerDone_ = new QMessageBox(QMessageBox::Information, QString(), QString(), QMessageBox::Ok, this);
  powerDone_->setObjectName("powerOnDone");
  powerDone_->setModal(false);
  powerDone_->setWindowTitle(tr("信息提示框"));
  // The box's title is longer than its text needs; without the spacer the title is cut.
  keepTitleWhole(powerDone_);
}

void MainWindow::setTitleSuffix(const QString& suffix) {
  titleSuffix_ = suffix;
  // The suffix is kept so each caption change can add it again.
  setWindowTitle(qs(session_.caption()) + titleSuffix_);
}

void MainWindow::retranslate() {
  setWindowTitle(qs(session_.caption()) + titleSuffix_);
  auto text = [this](const char* name, const QString& t) {
    // Names without an entry are skipped, so the list can name entries that do not exist.
    if (QAction* a = menuEntry(name)) a->setText(t);
  };
  auto menuTitle = [this](const char* name, const QString& t) {
    if (QMenu* m = menu(name)) m->setTitle(t);
  };
  menuTitle("N1", tr("系统"));
  text("N14", tr("高级功能"));
  menuTitle("N23Menu", tr("产品选型"));
  text("N22", tr("定时系统"));
  text("tourEntry", tr("轮巡..."));
  text("N30", tr("幕墙开机"));
  text("N31", tr("幕墙关机"));
  text("N6", tr("退出"));
  menuTitle("N25", tr("设置"));
  text("N7", tr("串口设置"));
  text("N9", tr("矩阵设置"));
  text("N5", tr("幕墙设置"));
  text("N24", tr("幕墙颜色"));
  text("N10", tr("标志设置"));
  text("N8", tr("系统设置"));
  menuTitle("N20", tr("工具"));
  text("N21", tr("虚拟键盘"));
  text("N26", tr("云台控制"));
  text("N19", tr("串口显示"));
  text("N62", tr("温度控制"));
  text("N63", tr("轮询设置"));
  menuTitle("N3", tr("语言"));
  text("N17", tr("中文"));
  text("N18", tr("English"));
  menuTitle("N4", tr("关于"));
  text("u1", tr("关于"));
  text("N11", tr("帮助"));
  text("N16", tr("输入控制"));
  text("N55", tr("读信号源"));
  text("PanasonicLogin1", QStringLiteral("Panasonic Login"));
  text("PanasonicLogout1", QStringLiteral("Panasonic Logout"));
  text("N28", tr("保存模式"));
  text("N27", tr("重命名"));
  text("N49", tr("读取本页数据"));
  // The check marks follow the session's language, whichever way it changed.
  menuEntry("N17")->setChecked(session_.language() == 0);
  menuEntry("N18")->setChecked(session_.language() != 0);
  retranslatePages();
  // Guarded for a call made before ControlPages exists.
  if (controlPages_) controlPages_->retranslate();
  cancel_->setText(tr("取消"));
  powerDone_->setWindowTitle(tr("信息提示框"));
  powerDone_->setText(tr("完成开机!"));
  // Found by name; it is created in buildMenus.
  if (auto* form12 = findChild<QMessageBox*>("Form12")) {
    form12->setWindowTitle(tr("设计者"));
    form12->setText(tr("<b>%1</b> %2<p>使用方法：在显示墙网格中选择单元（拖动选择一片），再在右侧控制页或右键菜单中操作；"
                      "“系统”菜单中有开关机和定时系统，“设置”菜单中有串口、矩阵和幕墙设置。</p>"
                      "<p>命令行工具 wallctl 可完成同样的操作（wallctl help）。</p>")
                       .arg(QString::fromLatin1(kDisplayName), QStringLiteral(WALL_VERSION)));
  }
  // Re-fills and re-renders the texts that come from the session, and shows the time at once
  // instead of at the next tick.
  refillPlans();
  refreshStatus();
  tick();
}

void MainWindow::retranslatePages() {
  const QString tabs[] = {tr("图像处理"), tr("视窗处理"), tr("画  中  画"), tr("  系    统  "), tr("测试画面"),
                          tr("光机控制"), tr("调试助手"), tr("  漫    游  "), tr("图像调整"), tr("其他控制")};
  // Ten tabs, in kPages order.
  for (int i = 0; i < 10; ++i) pages_->setTabText(i, tabs[i]);
  struct Caption {
    const char* name;
    QString text;
  };
  const Caption captions[] = {
      {"Panel43", tr("图像翻转")},   {"Panel12", tr("框架开关")}, {"Panel13", tr("水平框架")},
      {"Panel14", tr("垂直框架")},   {"BitBtn5", tr("尺  寸")},   {"BitBtn6", tr("边框颜色")},
      {"Panel15", tr("水平位置")},   {"Panel16", tr("垂直位置")}, {"Panel33", tr("垂直尺寸")},
      {"Panel34", tr("水平尺寸")},   {"Panel42", tr("信源模式")}, {"Panel44", tr("边缘亮度")},
      {"GroupBox2", QStringLiteral("Config")}, {"btn2", tr("温度信息")}, {"btn3", tr("版本信息")},
      {"BitBtn16", tr("不规则拼接")}, {"Panel49", tr("半 屏")},    {"Panel59", QStringLiteral("DITHER")},
      {"Panel60", tr("去雾功能")},   {"Panel61", tr("TI_Mode")},  {"Panel62", tr("低照度")},
      {"Panel64", tr("除 白")},      {"Panel65", tr("去雾度")},   {"GroupBox4", tr("镜像")},
  };
  for (const Caption& c : captions) {
    QWidget* w = placed_.value(c.name);
    // A placeholder is either a group box or a button; only the matching cast succeeds.
    if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(c.text);
    if (auto* b = qobject_cast<QPushButton*>(w)) b->setText(c.text);
  }
  // Every write button reads "写".
  for (const char* write : {"suiButton72", "suiButton76", "suiButton98", "suiButton102"}) {
    if (auto* b = qobject_cast<QPushButton*>(placed_.value(write))) b->setText(tr("写"));
  }
}

void MainWindow::changeEvent(QEvent* event) {
  // A LanguageChange from an installed translator reaches here too.
  if (event->type() == QEvent::LanguageChange) retranslate();
  QMainWindow::changeEvent(event);
}

void MainWindow::setLanguage(int language) {
  // Goes through the session so that every listener hears the change; applyLanguage follows from
  // the notice.
  session_.setLanguage(language);
}

void MainWindow::applyLanguage() {
  if (session_.language() != 0) {
    // Loaded on the first use; an empty translator means it has not been loaded yet.
    if (translator_.isEmpty() && !translator_.load(QStringLiteral(":/i18n/wallcontrol_en.qm"))) {
      qWarning("wallcontrol: the English translation is missing");
    }
    // English uses the program's own translation instead of Qt's Chinese one.
    QCoreApplication::removeTranslator(&qtTranslator_);
    QCoreApplication::installTranslator(&translator_);
  } else {
    QCoreApplication::removeTranslator(&translator_);
    // Qt's own buttons and dialogs speak Chinese too (Debian's
    // qt6-translations-l10n); without the package they stay English.
    if (qtTranslator_.isEmpty() &&
        !qtTranslator_.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      qWarning("wallcontrol: Qt's Chinese translation (qt6-translations-l10n) is missing");
    }
    // Installed only if it loaded; otherwise Qt's texts stay English.
    if (!qtTranslator_.isEmpty()) QCoreApplication::installTranslator(&qtTranslator_);
  }
  // Every window switches now, not at the next turn of the event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  retranslate();
}

void MainWindow::refillPlans() {
  // Keeps the operator's row across the rebuild. With no row chosen, the session's current plan is
  // used; an index past the end selects nothing.
  const int current = plans_->currentRow();
  plans_->clear();
  for (const std::string& name : session_.planNames()) plans_->addItem(qs(name));
  const int plan = current >= 0 ? current : session_.values().currentPlan;
  if (plan >= 0 && plan < plans_->count()) plans_->setCurrentRow(plan);
}

void MainWindow::refreshStatus() {
  SerialPort& wallPort = ports().port(kWallDevice);
  // Texts for the wall port's settings and open state, in the session's language.
  const PortStatusTexts t = portStatusTexts(wallPort.settings(), wallPort.isOpen(), session_.language());
  // A /dev/serial/by-id path is long: the panel keeps its start and end,
  // the whole path is the tool-tip.
  const QString port = qs(t.port);
  // Panel 0's design width less 8 px for its frame. The middle of the path gives way, e.g.
  // "/dev/serial/by…port0".
  const int room = kStatusPanelWidths[0] - 8;
  status_[0]->setText(status_[0]->fontMetrics().elidedText(port, Qt::ElideMiddle, room));
  status_[0]->setToolTip(port);
  status_[1]->setText(qs(t.baud));
  status_[2]->setText(qs(t.state));
  // The read label shows only while reading back is on.
  status_[3]->setText(session_.values().readEn ? tr("读取状态: ") : QString());
}

void MainWindow::tick() {
  // Shows the time at once, then any packages already waiting.
  showTime(app_.wall().now());
  showReceived();
}

void MainWindow::showTime(const CivilTime& now) {
  const QString months[] = {tr("一月"), tr("二月"), tr("三月"), tr("四月"), tr("五月"), tr("六月"),
                            tr("七月"), tr("八月"), tr("九月"), tr("十月"), tr("十一月"), tr("十二月")};
  day_->setText(QString::number(now.day));
  // A month outside 1–12 is held to the nearest end instead of reading past the array.
  month_->setText(months[std::clamp(now.month, 1, 12) - 1]);
  // The clock panel shows seconds; the panel grows to fit them.
  status_[5]->setText(QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                                        now.minute, now.second));
}

void MainWindow::showReceived() {
  // The monitor reads its own copy of the wall port's packages, so a read
  // on the runner never loses its reply to it; all that waited is shown.
  // While monitoring is off nothing is fetched, and what came meanwhile is
  // not shown later.
  while (traffic_ && monitor_) {
    auto package = monitor_->tryPop();
    if (!package) break;
    // A package read while monitoring is off is dropped, so it is never shown later.
    if (!traffic_->monitoring()) continue;
    // Only the first 1000 bytes of a longer package are shown.
    if (package->size() > kMonitorBytes) package->resize(kMonitorBytes);
    traffic_->showPackage(QByteArray(reinterpret_cast<const char*>(package->data()),
                                     static_cast<qsizetype>(package->size())));
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  layoutCentral();
}

void MainWindow::layoutCentral() {
  QWidget* central = centralWidget();
  const int h = central->height();
  // The window's size and the wall's shape decide the grid's size and cells, the pages' width and
  // the calendar's place.
  const WindowLayout l =
      formCanResize({width(), height(), session_.rows(), session_.columns(), 0, kCalendarWidth, kCalendarHeight});
  grid_->setGeometry(kMargin, kMargin, l.gridWidth, l.gridHeight);
  grid_->setCellSize(l.cellWidth, l.cellHeight);
  const int sideX = kMargin + l.gridWidth + kMargin;
  // The plan list takes the width to the right of the grid, never less than 0.
  side_->setGeometry(sideX, kMargin, std::max(0, width() - sideX - kMargin), l.gridHeight);
  const int pagesTop = kMargin + l.gridHeight + kMargin;
  const int pagesHeight = std::max(0, h - pagesTop - kMargin);
  // The pages fill the height under the grid and are never wider than the window less its margins.
  pages_->setGeometry(kMargin, pagesTop, std::min(l.pageControlWidth, width() - 2 * kMargin), pagesHeight);
  // The calendar is centred vertically beside the pages.
  calendar_->move(l.imageLeft, pagesTop + std::max(0, (pagesHeight - kCalendarHeight) / 2));
  // Lets the stretched panel shrink again after its text grew.
  status_[kStretchedStatusPanel]->setMinimumWidth(0);
}

void MainWindow::pageChanged(int index) {
  // Pages 0–8 have panels; the last page has none to hide.
  for (int i = 0; i < 9; ++i) {
    if (QWidget* panel = panels_[static_cast<std::size_t>(i)]) panel->setVisible(i == index);
  }
}

void MainWindow::applyEffect(const ControlEffect& e) {
  const QString name = QString::fromStdString(e.name);
  // The read-back box belongs to the settings dialog's model and is skipped here.
  if (e.name == kReadBackBox) return;  // the dialog's model has it
  // Names are tried in order: tabs, then menu entries, then any named child. The first match wins.
  for (int i = 0; i < pages_->count(); ++i) {
    if (pages_->widget(i)->objectName() != name) continue;
    if (e.visible) pages_->setTabVisible(i, *e.visible);
    if (e.enabled) pages_->setTabEnabled(i, *e.enabled);
    return;
  }
  if (QAction* a = menuEntry(e.name)) {
    if (e.visible) a->setVisible(*e.visible);
    if (e.enabled) a->setEnabled(*e.enabled);
    if (e.checked) a->setChecked(*e.checked);
    return;
  }
  // The product's table names the controls it shows, hides and moves.
  if (auto* w = namedChild<QWidget>(this, name)) {
    if (e.visible) w->setVisible(*e.visible);
    if (e.enabled) w->setEnabled(*e.enabled);
    // A widget that a layout places has its place from the layout: the
    // groups SetBoard hides give their room to the others.
    QWidget* parent = w->parentWidget();
    // A widget in its parent's layout keeps the place the layout gives it; only free-placed
    // widgets take the effect's top.
    const bool laidOut = parent && parent->layout() && parent->layout()->indexOf(w) >= 0;
    if (e.top && !laidOut) w->move(w->x(), *e.top);
  }
}

void MainWindow::applyBoard(const BoardView& view) {
  for (const ControlEffect& e : view.effects) applyEffect(e);
  // The settings model and its dialog follow the same product view.
  systemModel_->applyBoard(view);
  form9_->sync();
  // ReadEnable: the read-back entries follow the setting.
  menuEntry("N49")->setVisible(view.readEn);
  menuEntry("N55")->setVisible(view.readEn);
  controlPages_->readEnable(view.readEn);
  refreshStatus();
}

void MainWindow::openPorts() {
  // The port-opening dialogs are parented to this window.
  app_.wall().openPorts(portOpeningUi(this));
  refreshStatus();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show runs it; later shows after a hide do not.
  if (!activated_) {
    activated_ = true;
    firstActivation();
  }
}

void MainWindow::firstActivation() {
  // Passes the stored language back through the session so the translators are installed before
  // the wall begins.
  setLanguage(session_.language());
  // SetBoard and the "Began" power-on, as `wallctl serve` starts its wall.
  app_.wall().begin();
  // A login setting other than 0 asks for a login at start-up.
  if (session_.values().login != 0) access_->askStartupLogin();
}

void MainWindow::runPowerScript(const Script& script, bool sequenced, bool on) {
  powerSequenced_ = sequenced;
  // Unit by unit it takes a while; the operator's clicks go out in between.
  HistoryTicket ticket = app_.history().begin(desktopCaller(session_), QStringLiteral("power"),
                                              QJsonObject{{"on", on}, {"units", QString::fromStdString(unitsText(session_.selection()))}});
  // Submitted as a sequence: the runner sends other commands between its steps.
  powerScript_ = runner().submit(script, ScriptKind::Sequence);
  app_.history().track(powerScript_, std::move(ticket), script);
  // The bar counts the script's steps; a power-on that is not sequenced shows no bar.
  if (sequenced) {
    progress_->setRange(0, static_cast<int>(script.size()));
    progress_->setValue(0);
    progressBox_->show();
  }
}

void MainWindow::scriptFinished(const ScriptReport& report) {
  // Whatever ran: a command that a closed port dropped is not silent.
  if (report.dropped > 0) {
    showNote(tr("有 %1 条命令未发送：串口未打开").arg(report.dropped));
  }
  // Everything below concerns the power script only.
  if (report.id != powerScript_) return;
  progressBox_->hide();
  const bool completed = !report.cancelled;
  // The box shows only after a sequenced power-on that was not cancelled.
  if (completed && powerSequenced_) {
    powerDone_->setWindowTitle(tr("信息提示框"));
    powerDone_->setText(tr("完成开机!"));
    powerDone_->show();
  }
  // Listeners hear whether the script ran to its end or was cancelled.
  emit powerScriptFinished(completed);
}

void MainWindow::powerOn() {
  if (preview_->active()) {
    // With preview active the power-on is staged for the preview instead of sent.
    preview_->stage("power", {{"on", RawArg::ofBoolean(true)}, {"units", RawArg::ofWord(unitsText(session_.selection()))}});
    return;
  }
  // The power delay setting decides whether power-on runs as a sequence with a progress bar.
  runPowerScript(session_.powerOn(), powerOnIsSequenced(session_.values().powerDelayTime10Ms));
}

void MainWindow::powerOff() {
  // Power-off waits for the dialog's confirmation, handled in the constructor.
  form2_->show();
  form2_->raise();
}

void MainWindow::openSystemSettings() { form9_->openDialog(); }

void MainWindow::openPortDialog() {
  form27_->show();
  form27_->raise();
}

void MainWindow::openTrafficWindow() {
  traffic_->show();
  traffic_->raise();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // close reports whether the settings reached the disk. A failure is written to stderr and shown
  // in a modal box before the window closes.
  if (!app_.wall().close()) {
    // The operator's last changes are not on the disk: said, not ignored.
    const QString path = QString::fromStdString(session_.settingsPath());
    std::fprintf(stderr, "wallcontrol: the settings could not be saved to %s\n", qPrintable(path));
    QMessageBox box(QMessageBox::Critical, tr("保存失败"), tr("设置没有保存到 %1").arg(path), QMessageBox::Ok, this);
    box.setObjectName("closeSaveFailed");
    box.exec();
  }
  // The tool windows are hidden with the main window; the close still goes ahead.
  for (QWidget* w : {static_cast<QWidget*>(traffic_), static_cast<QWidget*>(form9_),
                     static_cast<QWidget*>(form27_), static_cast<QWidget*>(form2_)}) {
    w->hide();
  }
  event->accept();
  QMainWindow::closeEvent(event);
}

}  // namespace wall
