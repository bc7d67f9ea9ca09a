#pragma once
// The Session: what the program keeps for its whole run, as one store per
// domain — the wall's units and selection, the matrices, the plans, the
// timer table, the pop-up windows, what the logins opened — besides the
// system values read at start (product type, language, delays, ports), and
// the operations on them that the windows, wallctl and the remote API call.
// Operations that span domains (an input switch, a plan recall) are files
// of their own beside this one.
//
// One route for every change: an operation writes its settings keys as one
// batch (one atomic replace, made off the caller's thread when a write-behind
// saver is installed), updates what the session holds, then tells every
// listener what changed. Views update from those notices only, so what the
// grid shows selected is what the next command addresses, and what the
// switch engine uses (ports, flags, brands, wiring) is always what was last
// saved. Only two values wait for the close.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/board_view.h"
#include "core/app/session_changes.h"
#include "core/app/wall_units.h"
#include "core/link/script.h"
#include "core/link/selection.h"
#include "core/matrix/matrix_state.h"
#include "core/matrix/roll_config.h"
#include "core/plans/plan_store.h"
#include "core/plans/alarm_store.h"
#include "core/plans/tour_store.h"
#include "core/schedule/timer_table.h"
#include "core/schedule/tour_timer.h"
#include "core/settings/port_settings.h"
#include "core/tools/access_state.h"
#include "core/windows/pop_table.h"

namespace wall {

class SettingsFile;
struct MatrixConfirmation;

// The SETTING values and the others that the main window keeps.
struct SessionValues {
  int language = 0;
  int cmdDelayTime10Ms = 0;
  int matrixToScreenTime = 200;
  int switchOrder = 0;
  bool autoAutoAdjEn = false;
  bool began = false;
  int powerDelayTime10Ms = 0;
  int autoPowerOn = 0;
  int login = 0;  // bLogin
  int inputControlMode = 1;  // Unit14 suiRadioGroup1
  std::string imageFile;
  int boardSel = 6;
  bool readEn = false;   // bReadEn
  bool manYou = false;   // bManYou
  int cmdForm = 0;
  int avCompany = 0;
  int vgaCompany = 0;
  bool timerSystemEnable = false;
  bool rollOnOff = false;  // MatrixRoll OnOff, saved at close
  int currentPlan = 0;     // Wall Wall_Mode
  int matrixUse = 1;
  bool useMatrix = false;  // Unit1 suiCheckBox1
  std::array<PortSettings, 5> ports;  // devices 1 to 5 as read at start
  PortFlags portFlags;
};

class Session {
 public:
  // `exeDir` is where the default logo lives ("bmp/default.bmp" beside it).
  Session(SettingsFile& file, std::string exeDir);

  SettingsFile& file() { return file_; }
  const std::string& exeDir() const { return exeDir_; }
  const SessionValues& values() const { return v_; }

  // --- change notices: any number of listeners, called on the thread of
  // the operation, in the order they were added.
  using ListenerId = ChangeNotices::ListenerId;
  ListenerId listen(ChangeListener listener) { return notices_.listen(std::move(listener)); }
  void unlisten(ListenerId id) { notices_.unlisten(id); }
  void notify(Changes changes) { notices_.notify(changes); }

  // Reads the settings in the order of the program's start (the port
  // settings are read by the port layer).
  void load();
  // At close: the pop-up window count and the roll-polling switch.
  void saveAtClose();

  // --- the wall's units: shape, sources, colours, selection. Reads go to
  // the store; the changes below write one batch and send one notice.
  const WallUnits& units() const { return units_; }
  int rows() const { return units_.rows(); }
  int columns() const { return units_.columns(); }
  const Selection& selection() const { return units_.selection(); }
  void setUnitSource(int row, int column, int source);
  // The units (indices row × Col + column) now show `source`: one batch,
  // one notice, however many units.
  void setUnitSources(const std::vector<int>& units, int source);
  // "颜色工具栏": the units of `selection` inside the wall take `colour`
  // (WallColor H<column>V<row>); and the switch that paints the grid with
  // the units' colours (Wall WallCustomColors).
  void setUnitColours(const Selection& selection, int colour);
  void setWallCustomColors(bool on);
  void setSelection(const Selection& s);
  // The units' sources as the file now holds them (an operation wrote
  // their keys itself); its notice is the operation's.
  void reloadSources() { units_.reloadSources(file_); }
  // Views across domains: the unit's "r:c  name" label on this product, and
  // the name of the matrix input that feeds the unit (its source's matrix
  // is in use and wired to the unit), empty when no matrix feeds it.
  std::string unitLabel(int row, int column) const;
  std::string unitMatrixInputName(int row, int column);

  // --- product type
  // ChangeBoardSel: store and write System BoardSel.
  void changeBoardSel(int productType);
  // A product menu entry: ChangeBoardSel, the matrix stride, then SetBoard.
  BoardView chooseProduct(int productType);
  int entriesPerUnit() const { return entriesPerUnit_; }
  int planCount() const { return planCount_; }
  // SetBoard: refills the grid, computes the view and saves bReadEn = 0
  // when the product type switches read-back off. Observers see the view.
  BoardView setBoard();
  // The view of the last SetBoard.
  const BoardView& boardView() const { return boardView_; }

  // --- what the logins opened for this run.
  const AccessState& access() const { return access_; }
  // A successful advanced-features login (or demo mode's opening of
  // everything): the level is raised, never lowered, and what the level
  // makes available is added to the window at the next SetBoard.
  void grantAccess(int level, int grants);

  // Menu entries that the matrix brands show: "云台控制" and "轮询设置",
  // and the Panasonic login entries of the grid's pop-up menu.
  bool ptzMenusVisible() const;   // "云台控制"
  bool rollMenuVisible() const;   // "轮询设置"
  bool panasonicEntriesVisible() const;

  // --- language
  int language() const { return v_.language; }
  void setLanguage(int language);  // stores Language
  // The window caption: SETTING Caption, else the language's default.
  std::string caption();
  std::vector<std::string> planNames();

  // --- system settings. The switches are saved the moment they change;
  // the delays, command format and order by one confirm.
  enum class Switch { autoPowerOn, login, readBack, manualRoaming, autoAdjust, began };
  // Stores and saves the switch; a notice follows, except for read-back,
  // whose caller runs SetBoard next (and SetBoard sends the notice).
  void setSwitch(Switch which, bool on);
  void setMatrixToScreenTime(int value) { v_.matrixToScreenTime = value; }  // saved by OK only
  void commitSystemSettings(int cmdDelay, int powerDelay, int cmdForm, int switchOrder);

  // --- matrices: settings, output maps and current inputs, loaded with
  // the rest; the shape the tables are laid out for.
  MatrixState& matrices() { return matrices_; }
  const MatrixState& matrices() const { return matrices_; }
  WallShape wallShape() const;
  // After the matrix settings are confirmed: the brands that drive menus.
  void setMatrixCompanies(int avCompany, int vgaCompany);
  // "确  认" of the matrix settings: the Matrix keys in one batch, then the
  // settings, wiring and brands take effect at once.
  void confirmMatrixSettings(const MatrixConfirmation& c);
  // The input names were edited (their keys are written by the editor's
  // batch): the lists that show them refill.
  void matrixNamesChanged() { notify(Change::matrices); }
  // "使用矩阵": Matrix_Use, stored and in force for every later switch,
  // plan save, recall and timer firing.
  bool matrixUse() const { return v_.matrixUse == 1; }
  void setMatrixUse(bool on);
  // The roll-polling groups and interval as stored; saving them writes
  // every roll key in one go.
  RollConfig rollConfig();
  void setRollConfig(const RollConfig& config);
  // Where the settings live, for a message that names the file.
  const std::string& settingsPath() const;
  // SwitchType, as the input-control dialog stores it the moment it is
  // chosen, and the roll-polling switch (saved at close).
  int switchType() const { return v_.inputControlMode; }
  void setSwitchType(int type);
  void setRollOnOff(bool on) { v_.rollOnOff = on; }

  // --- ports: the settings in force and the port flags, as last saved.
  const PortSettings& portSettings(int device) const;
  const PortFlags& portFlags() const { return v_.portFlags; }
  // A device's settings confirmed in its dialog: its section, then a notice.
  void setPortSettings(int device, const PortSettings& settings);
  // "保  存" of the serial-port dialog: the matrix ports' numbers and the
  // port flags in one batch; the switch engine uses them from now on.
  void savePortChoices(const std::array<int, 6>& portNumbers, const PortFlags& flags);
  // --- plans: the saved flags of the product's plan count and the current
  // plan (Wall_Mode); the plan operations live in plan_operations.h.
  PlanStore& plans() { return plans_; }
  const PlanStore& plans() const { return plans_; }
  void setCurrentPlan(int planIndex);

  // --- the timer table and its master switch (TimerSystem Enable); the
  // schedule operations live in schedule_operations.h.
  TimerTable& timers() { return timers_; }
  const TimerTable& timers() const { return timers_; }
  bool timerSystemEnabled() const { return v_.timerSystemEnable; }
  void setTimerSystemEnabled(bool on) { v_.timerSystemEnable = on; }
  // --- tours: their definitions ([Tour1] ..); the operations live in
  // tour_operations.h, the running tour in the running wall.
  const TourStore& tours() const { return tours_; }
  TourStore& tours() { return tours_; }
  // Timer entries that start or stop a tour ([TourTimer1] ..).
  const TourTimerTable& tourTimers() const { return tourTimers_; }
  TourTimerTable& tourTimers() { return tourTimers_; }
  // --- alarms: their definitions ([Alarm1] ..); the operations live in
  // alarm_operations.h, the raised ones in the running wall.
  const AlarmStore& alarms() const { return alarms_; }
  AlarmStore& alarms() { return alarms_; }

  // --- picture-in-picture windows: the pop table and the editor's
  // rectangle; the operations live in pop_window_operations.h.
  const PopTable& pops() const { return pops_; }
  // The table as an operation left it: its changed records, the count and,
  // when given, the editor rectangle's Wall keys in one batch, then one
  // notice (windows, and `also`).
  void commitPops(const PopTable& table, const std::optional<PopRect>& wallRect, Changes also = {});

  // --- wall shape and title; the operations live in wall_setup_operations.h.
  // Row and Col in one batch, then every per-unit table (colours, sources,
  // matrix wiring) is read again for the new shape; one notice.
  void commitWallShape(int rows, int columns);
  // SETTING Caption, then a notice.
  void commitCaption(const std::string& caption);

  // --- wall power
  // The power of `units` as last sent in full (unknown until then); a
  // power command from any front end, a timer or the start-up sets it.
  std::optional<bool> unitPower(int row, int column) const;
  void setUnitPower(const Selection& units, bool on);
  Script powerScript(const Selection& units, bool on) const;
  Script powerOn() const;
  Script powerOff() const;
  Script startupPowerOn() const;

 private:
  SettingsFile& file_;
  std::string exeDir_;
  SessionValues v_;
  WallUnits units_;
  AccessState access_;
  int entriesPerUnit_ = 1;
  int planCount_ = 48;
  BoardView boardView_;
  MatrixState matrices_;
  ChangeNotices notices_;
  PlanStore plans_;
  TimerTable timers_;
  TourStore tours_;
  TourTimerTable tourTimers_;
  AlarmStore alarms_;
  PopTable pops_;
  std::vector<std::optional<bool>> power_;  // row-major, sized on first use
};

}  // namespace wall
