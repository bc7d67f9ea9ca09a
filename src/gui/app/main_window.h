#pragma once
// The main window (Form1): the wall grid, the control-panel pages, the plan
// list, the calendar picture, the status bar and the menus; it applies the
// product type (SetBoard) and the language (SetLanguage) and runs the wall
// power commands on the script player.

#include <QHash>
#include <QMainWindow>
#include <QTranslator>
#include <array>
#include <memory>
#include <string_view>

#include "core/app/board_view.h"
#include "core/app/session_changes.h"
#include "core/app/system_settings_model.h"
#include "core/schedule/civil_time.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

namespace wall {

class AppContext;
class PackageQueue;
class AccessControl;
class PortBank;
class Script;
class MatrixDialogs;
class PortDialog;
class PlanController;
class PreviewController;
class PowerOffDialog;
class ScriptRunner;
class ControlPages;
class DeviceTools;
struct ScriptReport;
class Session;
class SystemSettingsDialog;
class TrafficWindow;
class ScheduleController;
class AlarmController;
class WallGrid;
class WindowsController;
class WallSetupController;

// The program's name as its windows and dialogs show it.
inline constexpr const char* kDisplayName = "Wall Control";

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `program` is the executable's full path (for the autostart entry). The
  // application object (session, ports, runner) is main's; the window is
  // one of its views.
  MainWindow(AppContext& app, QString program, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The last step of the start: open the wall port, and each matrix port
  // whose port number is not 0, by the port-opening procedure.
  void openPorts();

  // SetLanguage: 0 Chinese, anything else English; stores Language. Every
  // window follows the session's notice.
  void setLanguage(int language);
  // Applies a SetBoard view to this window and the dialogs.
  void applyBoard(const BoardView& view);
  // Text after the caption in the title (demo mode says so there).
  void setTitleSuffix(const QString& suffix);

  AppContext& app() { return app_; }
  Session& session() { return session_; }
  PortBank& ports();
  ScriptRunner& runner();
  // Tells the operator on the status bar (a command not sent, a switch left
  // undone); the note stays until the next one or a few seconds.
  void showNote(const QString& text);
  TrafficWindow* trafficWindow() const { return traffic_; }
  ScheduleController* schedule() const { return schedule_; }
  AlarmController* alarms() const { return alarms_; }
  SystemSettingsDialog* systemSettingsDialog() const { return form9_; }
  PortDialog* portDialog() const { return form27_; }
  PowerOffDialog* powerOffDialog() const { return form2_; }
  WallGrid* grid() const { return grid_; }
  ControlPages* controlPages() const { return controlPages_; }
  MatrixDialogs* matrixDialogs() const { return matrix_; }
  AccessControl* accessControl() const { return access_; }
  PlanController* planController() const { return planController_; }
  WindowsController* windows() const { return windows_; }
  WallSetupController* wallSetup() const { return wallSetup_; }
  DeviceTools* deviceTools() const { return deviceTools_; }
  // "预览": the operator's requests prepared on a copy, then taken at once.
  PreviewController* preview() const { return preview_; }
  // An entry of the window's menus or a menu, by the object name it was
  // made with (null for an unknown name): for the controllers that answer
  // or show the entries.
  QAction* menuEntry(std::string_view name) const;
  QMenu* menu(std::string_view name) const;
  // A page's content panel (PageControl1's page `page`).
  QWidget* pagePanel(int page) const;
  // A control of the control-panel pages, by its object name.
  QWidget* pageControl(std::string_view name) const;
  // The status bar's panel of the read state.
  QLabel* readStatusLabel() const { return status_[3]; }

 public slots:
  void powerOn();             // N30Click
  void powerOff();            // N31Click: asks first
  void openSystemSettings();  // N8Click
  void openPortDialog();      // N7Click
  void openTrafficWindow();   // N19Click
  // The clock and calendar now, and what the wall port received (both
  // follow their events; tests call this to see them at once).
  void tick();
  void refreshStatus();       // status-bar panels 0 to 3

 signals:
  // A power script ended (completed or cancelled).
  void powerScriptFinished(bool completed);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void sessionChanged(Changes changes);
  void showTime(const CivilTime& now);
  void showReceived();
  void applyLanguage();
  void buildMenus();
  void buildPages();
  void buildSidePanel();
  void buildCalendar();
  void buildStatusBar();
  void retranslate();
  void retranslatePages();
  void layoutCentral();
  void firstActivation();
  void pageChanged(int index);
  void refillPlans();
  void applyEffect(const ControlEffect& effect);
  void runPowerScript(const Script& script, bool sequenced, bool on = true);
  void scriptFinished(const ScriptReport& report);
  QAction* action(QMenu* menu, const char* name);
  QMenu* addMenu(QMenu* menu, const char* name);

  AppContext& app_;
  Session& session_;
  int listener_ = 0;
  QString program_;
  QString titleSuffix_;
  std::unique_ptr<SystemSettingsModel> systemModel_;
  QTranslator translator_;
  QTranslator qtTranslator_;  // Qt's own texts ("OK", "Cancel") in Chinese
  bool activated_ = false;

  WallGrid* grid_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* side_ = nullptr;
  QListWidget* plans_ = nullptr;
  QFrame* calendar_ = nullptr;
  QLabel* day_ = nullptr;
  QLabel* month_ = nullptr;
  QLabel* status_[6] = {};
  QWidget* progressBox_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QMenu* gridMenu_ = nullptr;
  QMenu* planMenu_ = nullptr;
  QMenu* pageMenu_ = nullptr;
  // What the window made, by object name: its menus and their entries, and
  // the groups and buttons it put on the pages for the product to move.
  QHash<QString, QAction*> entries_;
  QHash<QString, QMenu*> menus_;
  QHash<QString, QWidget*> placed_;
  std::array<QWidget*, 10> panels_{};

  TrafficWindow* traffic_ = nullptr;
  ScheduleController* schedule_ = nullptr;  // the timer system and Form26
  AlarmController* alarms_ = nullptr;       // the alarm banner, outline and menu
  // The traffic window's own copy of what the wall port receives.
  std::shared_ptr<PackageQueue> monitor_;
  ControlPages* controlPages_ = nullptr;
  SystemSettingsDialog* form9_ = nullptr;
  PortDialog* form27_ = nullptr;
  PowerOffDialog* form2_ = nullptr;
  MatrixDialogs* matrix_ = nullptr;
  AccessControl* access_ = nullptr;
  PlanController* planController_ = nullptr;
  WindowsController* windows_ = nullptr;
  WallSetupController* wallSetup_ = nullptr;
  DeviceTools* deviceTools_ = nullptr;
  PreviewController* preview_ = nullptr;
  QMessageBox* powerDone_ = nullptr;
  quint64 powerScript_ = 0;
  bool powerSequenced_ = false;
};

}  // namespace wall
