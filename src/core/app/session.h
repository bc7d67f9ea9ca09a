#pragma once
// The Session: what the program keeps for its whole run — the settings
// values read at start, the product type, the units' sources and colours,
// the grid selection, the access level, the language — and the operations
// the windows, wallctl and the remote API call.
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
#include "core/link/script.h"
#include "core/link/selection.h"
#include "core/matrix/matrix_state.h"
#include "core/plans/plan_store.h"
#include "core/schedule/timer_table.h"
#include "core/settings/port_settings.h"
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
  int rows = 3;
  int columns = 3;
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
  bool wallCustomColors = false;
  bool useMatrix = false;  // Unit1 suiCheckBox1
  std::array<PortSettings, 5> ports;  // devices 1 to 5 as read at start
  PortFlags portFlags;
};

// The largest wall the settings describe.
inline constexpr int kMaxWallSide = 30;

class Session {
 public:
  // `exeDir` is where the default logo lives ("bmp/default.bmp" beside it).
  Session(SettingsFile& file, std::string exeDir);

  SettingsFile& file() { return file_; }
  const SessionValues& values() const { return v_; }

  // --- change notices: any number of listeners, called on the thread of
  // the operation, in the order they were added.
  using ListenerId = int;
  ListenerId listen(ChangeListener listener);
  void unlisten(ListenerId id);
  void notify(Changes changes);

  // Reads the settings in the order of the program's start (the port
  // settings are read by the port layer).
  void load();
  // At close: the pop-up window count and the roll-polling switch.
  void saveAtClose();

  // --- the wall grid
  int rows() const { return v_.rows; }
  int columns() const { return v_.columns; }
  int unitSource(int row, int column) const;
  void setUnitSource(int row, int column, int source);  // and saves it
  // The units (indices row × Col + column) now show `source`: one batch,
  // one notice, however many units.
  void setUnitSources(const std::vector<int>& units, int source);
  std::string unitLabel(int row, int column) const;
  // The name of the matrix input that feeds the unit (its source's matrix
  // is in use and wired to the unit): what the unit shows besides its
  // source. Empty when no matrix feeds it.
  std::string unitMatrixInputName(int row, int column);
  // The unit's colour as stored (a Windows colour value: 0x00BBGGRR).
  int unitColour(int row, int column) const;
  // "颜色工具栏": the units of `selection` inside the wall take `colour`
  // (WallColor H<column>V<row>), one batch, one notice; and the switch
  // that paints the grid with the units' colours (Wall WallCustomColors).
  void setUnitColours(const Selection& selection, int colour);
  void setWallCustomColors(bool on);
  // SetBoard's step 3: read every unit's source from the file again.
  void reloadSources();
  const Selection& selection() const { return selection_; }
  void setSelection(const Selection& s);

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

  int accessLevel() const { return accessLevel_; }
  void setAccessLevel(int level) { accessLevel_ = level; }
  // A successful advanced-features login (or demo mode's opening of
  // everything): the level is raised, never lowered, and what the level
  // makes available is added to the window at the next SetBoard.
  void grantAccess(int level, int grants);
  int accessGrants() const { return accessGrants_; }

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

  // --- system settings (each saved at once)
  void setAutoPowerOn(bool on);
  void setLogin(bool on);
  void setReadEn(bool on);  // then SetBoard is the caller's next step
  void setManYou(bool on);
  void setAutoAutoAdjEn(bool on);
  void setBegan(bool on);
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
  // Each unit's source, row-major (what a plan saves).
  const std::vector<int>& unitSources() const { return sources_; }

  // --- the timer table and its master switch (TimerSystem Enable); the
  // schedule operations live in schedule_operations.h.
  TimerTable& timers() { return timers_; }
  const TimerTable& timers() const { return timers_; }
  bool timerSystemEnabled() const { return v_.timerSystemEnable; }
  void setTimerSystemEnabled(bool on) { v_.timerSystemEnable = on; }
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
  Script powerOn() const;
  Script powerOff() const;
  Script startupPowerOn() const;

 private:
  int index(int row, int column) const { return row * v_.columns + column; }
  void loadColours();
  bool inWall(int row, int column) const;

  SettingsFile& file_;
  std::string exeDir_;
  SessionValues v_;
  std::vector<int> sources_;
  std::vector<int> colours_;
  Selection selection_;
  int accessLevel_ = 0;
  int accessGrants_ = 0;
  int entriesPerUnit_ = 1;
  int planCount_ = 48;
  BoardView boardView_;
  MatrixState matrices_;
  std::vector<std::pair<ListenerId, ChangeListener>> listeners_;
  ListenerId nextListener_ = 1;
  PlanStore plans_;
  TimerTable timers_;
  PopTable pops_;
};

}  // namespace wall
