/*
 * Implements the Session's operations over one settings file. load fills the held values and every
 * domain store in a fixed order. Each change writes its keys, often inside a SettingsFile::Batch
 * scope that closes before anything else runs. It then updates the held state and calls notify
 * with the Change bits the views react to. The unit stride and plan count follow the product type
 * and are recomputed by load, chooseProduct and setBoard, while unit power lives only in memory.
 */
#include "core/app/session.h"

#include <algorithm>
#include <iterator>

#include "core/plans/plan_names.h"
#include "core/app/product_types.h"
#include "core/app/source_names.h"
#include "core/app/wall_side.h"
#include "core/schedule/wall_power.h"
#include "core/matrix/matrix_catalog.h"
#include "core/matrix/matrix_input_lists.h"
#include "core/matrix/matrix_kind.h"
#include "core/matrix/matrix_menus.h"
#include "core/matrix/matrix_settings_model.h"
#include "core/matrix/matrix_store.h"
#include "core/settings/settings_file.h"
#include "core/settings/startup_settings.h"

namespace wall {

namespace {

// The section that holds the system values, the switches and the caption.
constexpr const char* kSetting = "SETTING";

// The system switches, in the order of Session::Switch: where each is saved
// and whether the views are told at once.
struct SwitchRow {
  // The key under SETTING where the switch's 0 or 1 is written.
  const char* key;
  bool notice;  // read-back's notice comes with the SetBoard that follows
};
// Indexed by the Switch's enum value, so the rows must keep the enum order: Switch::readBack (2)
// maps to bReadEn, the one row without a notice.
constexpr SwitchRow kSwitches[] = {
    {"AutoPowerOn", true}, {"bLogin", true}, {"bReadEn", false},
    {"bManYou", true},     {"bAutoAutoAdjEn", true}, {"Began", true},
};
// Fails the build if a Switch is added without a row, since setSwitch indexes this table
// unchecked.
static_assert(std::size(kSwitches) == static_cast<std::size_t>(Session::Switch::began) + 1);

}  // namespace

Session::Session(SettingsFile& file, std::string exeDir) : file_(file), exeDir_(std::move(exeDir)) {
  // A non-empty directory gets a trailing slash, so "/opt/wall" gives "/opt/wall/bmp/default.bmp";
  // an empty one leaves the relative path. load later replaces imageFile with the stored one.
  if (!exeDir_.empty() && exeDir_.back() != '/') exeDir_ += '/';
  v_.imageFile = exeDir_ + "bmp/default.bmp";
}

// Order matters: the stride and plan count come from boardSel before the plans are loaded. Units
// are loaded before loadMatrixState, which takes wallShape() from their rows and columns. Plans
// get the plan count and the stored current plan.
void Session::load() {
  SettingsFile& f = file_;
  const StartupSettings s = readStartupSettings(f, exeDir_);
  v_.language = s.language;
  v_.cmdDelayTime10Ms = s.cmdDelayTime10Ms;
  v_.matrixToScreenTime = s.matrixToScreenTime;
  v_.switchOrder = s.switchOrder;
  v_.autoAutoAdjEn = s.bAutoAutoAdjEn;
  v_.began = s.began;
  v_.powerDelayTime10Ms = s.powerDelayTime10Ms;
  v_.autoPowerOn = s.autoPowerOn;
  v_.login = s.bLogin;
  v_.inputControlMode = s.switchType;
  v_.imageFile = s.imageFile;
  v_.timerSystemEnable = s.timerSystemEnable;
  timers_.load(f);
  tours_.load(f);
  tourTimers_.load(f);
  alarms_.load(f);
  v_.rollOnOff = s.matrixRollOnOff;
  v_.boardSel = s.boardSel;
  v_.readEn = s.bReadEn != 0;
  v_.manYou = s.bManYou != 0;
  v_.cmdForm = s.cmdForm;
  v_.currentPlan = s.wallMode;
  v_.matrixUse = s.matrixUse;
  v_.ports = s.ports;
  v_.portFlags = s.portFlags;
  entriesPerUnit_ = wall::entriesPerUnit(v_.boardSel);
  planCount_ = wall::planCount(v_.boardSel);
  // These brands feed the menu checks (ptzMenusVisible and the others), not the matrix state.
  v_.avCompany = f.readInt("Matrix", "AV_Company", 0);
  v_.vgaCompany = f.readInt("Matrix", "VGA_Company", 0);
  // Rows and columns come from the start-up settings; the last argument is the WallCustomColors
  // switch.
  units_.load(f, s.row, s.col, s.wallCustomColors != 0);
  v_.useMatrix = f.readInt("Unit1", "suiCheckBox1", 0) != 0;
  pops_.load(f);
  matrices_ = loadMatrixState(f, wallShape());
  plans_.load(f, planCount_, v_.currentPlan);
}

void Session::commitWallShape(int rows, int columns) {
  // Each side passes through heldWallSide first, and only the held values are written and reshaped
  // to.
  rows = heldWallSide(rows);
  columns = heldWallSide(columns);
  {
    SettingsFile::Batch batch(file_);
    file_.writeInt(kSetting, "Row", rows);
    file_.writeInt(kSetting, "Col", columns);
  }
  // reshape reports whether the selection had to be reset, which adds Change::selection to the
  // notice.
  const bool selectionReset = units_.reshape(file_, rows, columns);
  power_.clear();  // a new shape: what was known of the units' power is gone
  // The wiring is read for the new shape; the inputs last routed stay what
  // the matrices hold.
  const MatrixState fresh = loadMatrixState(file_, wallShape());
  // Only the settings and output map are taken from the fresh state; the rest of matrices_, such
  // as the routed inputs, is kept.
  matrices_.settings = fresh.settings;
  matrices_.outputMap = fresh.outputMap;
  Changes changes = Change::wallShape | Change::sources | Change::colours | Change::matrices;
  if (selectionReset) changes |= Change::selection;
  notify(changes);
}

void Session::commitCaption(const std::string& caption) {
  file_.writeString(kSetting, "Caption", caption);
  notify(Change::caption);
}

void Session::saveAtClose() {
  SettingsFile::Batch batch(file_);
  // The two values held in memory until close: setRollOnOff changes rollOnOff without saving.
  file_.writeInt(kPopListSection, kPopCountKey, pops_.count());
  file_.writeBool("MatrixRoll", "OnOff", v_.rollOnOff);
}

void Session::setUnitSource(int row, int column, int source) {
  // Cells outside the wall are ignored; otherwise the cell becomes its linear index and takes the
  // batch path.
  if (!units_.contains(row, column)) return;
  setUnitSources({units_.index(row, column)}, source);
}

void Session::setUnitSources(const std::vector<int>& units, int source) {
  bool changed = false;
  {
    SettingsFile::Batch batch(file_);
    changed = units_.writeSources(file_, units, source);
  }
  // The notice goes out only when writeSources reports a change, and only after the batch has
  // closed.
  if (changed) notify(Change::sources);
}

std::string Session::unitLabel(int row, int column) const {
  return wall::unitLabel(row, column, sourceName(v_.boardSel, units_.source(row, column)));
}

std::string Session::unitMatrixInputName(int row, int column) {
  // Empty when the cell is off the wall, its source maps to no matrix kind, that matrix is
  // kNotUsed, the entry is outside the table or the output map holds 0 there.
  if (!units_.contains(row, column)) return {};
  const auto kind = kindForSource(units_.source(row, column));
  if (!kind || matrices().of(*kind).company == kNotUsed) return {};
  const int perUnit = wall::entriesPerUnit(*kind, productRow(v_.boardSel).channelTables);
  // With 4 columns, row 1 column 2 is unit 6; at 2 entries per unit it reads entry 12.
  const int entry = units_.index(row, column) * perUnit;  // the unit's first channel
  if (entry < 0 || entry >= kMatrixEntries || matrices().map(*kind)[static_cast<std::size_t>(entry)] == 0) return {};
  return matrixInputName(file_, *kind, matrices().inputs(*kind)[static_cast<std::size_t>(entry)], language());
}

void Session::setUnitColours(const Selection& sel, int colour) {
  bool changed = false;
  {
    SettingsFile::Batch batch(file_);
    changed = units_.writeColours(file_, sel, colour);
  }
  if (changed) notify(Change::colours);
}

void Session::setWallCustomColors(bool on) {
  units_.writeCustomColours(file_, on);
  // Unlike setUnitColours, this notifies even when the switch did not change.
  notify(Change::colours);
}

void Session::setSelection(const Selection& s) {
  if (units_.select(s)) notify(Change::selection);
}

void Session::changeBoardSel(int productType) {
  // Only the product type is stored and written; the stride and plan count wait for chooseProduct
  // and setBoard.
  v_.boardSel = productType;
  file_.writeInt("System", "BoardSel", productType);
}

BoardView Session::chooseProduct(int productType) {
  changeBoardSel(productType);
  entriesPerUnit_ = wall::entriesPerUnit(productType);
  return setBoard();
}

BoardView Session::setBoard() {
  // Every unit's source from the file again: another program may have
  // switched units since they were read.
  units_.reloadSources(file_);
  BoardView view = wall::setBoard({v_.boardSel, access_.level(), v_.readEn, v_.manYou, access_.grants()});
  // setSwitch saves bReadEn as 0 without a notice; the notice below covers it.
  if (view.readEnSwitchedOff) setSwitch(Switch::readBack, false);
  planCount_ = view.planCount;
  // The plan store is resized to the view's plan count and given the file.
  plans_.setCount(file_, planCount_);
  boardView_ = view;
  notify(Change::product | Change::sources | Change::plans);
  return view;
}

void Session::grantAccess(int level, int grants) {
  access_.grant(level, grants);
  notify(Change::access);
}

WallShape Session::wallShape() const { return WallShape{units_.rows(), units_.columns(), productRow(v_.boardSel).channelTables}; }

void Session::setMatrixCompanies(int avCompany, int vgaCompany) {
  v_.avCompany = avCompany;
  v_.vgaCompany = vgaCompany;
}

void Session::confirmMatrixSettings(const MatrixConfirmation& c) {
  writeMatrixKeys(file_, c.writes);
  matrices_.settings = c.settings;
  matrices_.outputMap = c.outputMaps;
  // settings[0] goes in as the AV company and settings[1] as the VGA company; the menu checks read
  // only these two.
  setMatrixCompanies(c.settings[0].company, c.settings[1].company);
  notify(Change::matrices);
}

void Session::setSwitchType(int type) {
  // An unchanged type returns with no notice; the new type is held in memory only, with no key
  // written here.
  if (type == v_.inputControlMode) return;
  v_.inputControlMode = type;
  notify(Change::system);
}

const PortSettings& Session::portSettings(int device) const {
  // Devices are 1-based and clamped into 1..5, the array's size, so device 0 reads device 1 and
  // device 9 reads device 5.
  const int d = std::clamp(device, 1, static_cast<int>(v_.ports.size()));
  return v_.ports[static_cast<std::size_t>(d - 1)];
}

void Session::setPortSettings(int device, const PortSettings& settings) {
  // Unlike portSettings, an out-of-range device is ignored rather than clamped.
  if (device < 1 || device > static_cast<int>(v_.ports.size())) return;
  v_.ports[static_cast<std::size_t>(device - 1)] = settings;
  writePortSettings(file_, device, settings);
  notify(Change::ports);
}

void Session::savePortChoices(const std::array<int, 6>& portNumbers, const PortFlags& flags) {
  {
    SettingsFile::Batch batch(file_);
    // Only devices 2 to 5 change, from portNumbers[2] to [5]; entries 0 and 1 and device 1's port
    // are left as they are.
    for (int d = 2; d <= 5; ++d) {
      const int portNo = portNumbers[static_cast<std::size_t>(d)];
      v_.ports[static_cast<std::size_t>(d - 1)].portNo = portNo;
      file_.writeInt(portSection(d), "PortNo", portNo);
    }
    writePortFlags(file_, flags);
  }
  // The flags in memory change only after the batch has closed.
  v_.portFlags = flags;
  notify(Change::ports);
}

bool Session::ptzMenusVisible() const { return matrixMenus(v_.avCompany, v_.vgaCompany).ptz; }
bool Session::rollMenuVisible() const { return matrixMenus(v_.avCompany, v_.vgaCompany).cameraAndRollPolling; }

bool Session::panasonicEntriesVisible() const { return matrixMenus(v_.avCompany, v_.vgaCompany).panasonic; }

void Session::setLanguage(int language) {
  v_.language = language;
  file_.writeInt(kSetting, "Language", language);
  notify(Change::language | Change::plans);
}

std::string Session::caption() {
  // Read from the file on each call; language 0 picks the first default, any other language the
  // second.
  return file_.readString(kSetting, "Caption", v_.language == 0 ? "液晶幕墙系统软件" : " LCD Wall Control");
}

std::vector<std::string> Session::planNames() { return wall::planNames(file_, planCount_, v_.language); }

void Session::setSwitch(Switch which, bool on) {
  switch (which) {
    case Switch::autoPowerOn: v_.autoPowerOn = on ? 1 : 0; break;
    case Switch::login: v_.login = on ? 1 : 0; break;
    case Switch::readBack: v_.readEn = on; break;
    case Switch::manualRoaming: v_.manYou = on; break;
    case Switch::autoAdjust: v_.autoAutoAdjEn = on; break;
    case Switch::began: v_.began = on; break;
  }
  // The value is stored first, then written under the row's key as 0 or 1; the row decides whether
  // a notice follows.
  const SwitchRow& row = kSwitches[static_cast<std::size_t>(which)];
  file_.writeInt(kSetting, row.key, on ? 1 : 0);
  if (row.notice) notify(Change::system);
}

void Session::commitSystemSettings(int cmdDelay, int powerDelay, int cmdForm, int switchOrder) {
  v_.cmdDelayTime10Ms = cmdDelay;
  v_.powerDelayTime10Ms = powerDelay;
  v_.cmdForm = cmdForm;
  v_.switchOrder = switchOrder;
  {
    SettingsFile::Batch batch(file_);
    file_.writeInt(kSetting, "CmdDelayTime10Ms", cmdDelay);
    file_.writeInt(kSetting, "PowerDelayTime10Ms", powerDelay);
    file_.writeInt(kSetting, "CmdForm", cmdForm);
    // Written with the held value, which setMatrixToScreenTime changes without saving.
    file_.writeInt(kSetting, "MatrixToScreenTime", v_.matrixToScreenTime);
    file_.writeInt(kSetting, "SwitchOrder", switchOrder);
  }
  notify(Change::system);
}

void Session::setCurrentPlan(int planIndex) {
  // Neither written to the file nor announced here.
  v_.currentPlan = planIndex;
  plans_.setCurrent(planIndex);
}

void Session::setMatrixUse(bool on) {
  v_.matrixUse = on ? 1 : 0;
  file_.writeInt("Matrix", "Matrix_Use", v_.matrixUse);
  notify(Change::matrices);
}

// Read afresh from the file on each call; the session holds no copy.
RollConfig Session::rollConfig() { return readRollConfig(file_); }

void Session::setRollConfig(const RollConfig& config) { writeRollConfig(file_, config); }

const std::string& Session::settingsPath() const { return file_.path(); }

std::optional<bool> Session::unitPower(int row, int column) const {
  // The index is computed before the checks but used only after them. Off-wall cells, and any cell
  // before power_ has been sized (as after commitWallShape clears it), give nullopt.
  const std::size_t i = static_cast<std::size_t>(row * columns() + column);
  if (row < 0 || column < 0 || row >= rows() || column >= columns() || i >= power_.size()) return std::nullopt;
  return power_[i];
}

void Session::setUnitPower(const Selection& units, bool on) {
  // Resizing keeps existing entries and adds unknown ones; the loops clip the selection to the
  // wall, so a negative top or left starts at 0.
  power_.resize(static_cast<std::size_t>(rows() * columns()));
  for (int r = std::max(units.top, 0); r <= units.bottom && r < rows(); ++r) {
    for (int c = std::max(units.left, 0); c <= units.right && c < columns(); ++c) {
      power_[static_cast<std::size_t>(r * columns() + c)] = on;
    }
  }
  notify(Change::power);
}

Script Session::powerScript(const Selection& units, bool on) const {
  // Power-on carries powerDelayTime10Ms; power-off takes no delay.
  return on ? powerOnScript(v_.cmdForm, units, v_.powerDelayTime10Ms) : powerOffScript(v_.cmdForm, units);
}

Script Session::powerOn() const { return powerOnScript(v_.cmdForm, units_.selection(), v_.powerDelayTime10Ms); }
Script Session::powerOff() const { return powerOffScript(v_.cmdForm, units_.selection()); }
Script Session::startupPowerOn() const { return startupPowerOnScript(v_.cmdForm); }

void Session::commitPops(const PopTable& table, const std::optional<PopRect>& wallRect, Changes also) {
  // The table is replaced before it is saved; the Wall PIP keys are written only when a rectangle
  // is given, and the notice always includes windows plus `also`.
  pops_ = table;
  {
    SettingsFile::Batch batch(file_);
    pops_.save(file_);
    if (wallRect) {
      file_.writeInt("Wall", "IntPIPHPos", wallRect->left);
      file_.writeInt("Wall", "IntPIPVPos", wallRect->top);
      file_.writeInt("Wall", "IntPIPHSize", wallRect->width);
      file_.writeInt("Wall", "IntPIPVSize", wallRect->height);
    }
  }
  notify(Changes(Change::windows) | also);
}

}  // namespace wall
