#include "core/app/session.h"

#include <algorithm>

#include "core/plans/plan_names.h"
#include "core/app/product_types.h"
#include "core/app/source_names.h"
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

constexpr const char* kSetting = "SETTING";
constexpr int kWhite = 0xFFFFFF;

std::string sourceKey(int index) { return "Source" + std::to_string(index); }
std::string colourKey(int row, int column) {
  return "H" + std::to_string(column) + "V" + std::to_string(row);
}

// A wall side read from the file: a value outside 1..30 would give a grid
// with no cell (or thousands of them); it is held to that range.
int wallSide(int value) { return std::clamp(value, 1, kMaxWallSide); }

}  // namespace

Session::Session(SettingsFile& file, std::string exeDir) : file_(file), exeDir_(std::move(exeDir)) {
  if (!exeDir_.empty() && exeDir_.back() != '/') exeDir_ += '/';
  v_.imageFile = exeDir_ + "bmp/default.bmp";
}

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
  v_.rows = wallSide(s.row);
  v_.columns = wallSide(s.col);
  v_.imageFile = s.imageFile;
  v_.timerSystemEnable = s.timerSystemEnable;
  timers_.load(f);
  v_.rollOnOff = s.matrixRollOnOff;
  v_.boardSel = s.boardSel;
  v_.readEn = s.bReadEn != 0;
  v_.manYou = s.bManYou != 0;
  v_.cmdForm = s.cmdForm;
  v_.currentPlan = s.wallMode;
  v_.matrixUse = s.matrixUse;
  v_.wallCustomColors = s.wallCustomColors != 0;
  v_.ports = s.ports;
  v_.portFlags = s.portFlags;
  entriesPerUnit_ = wall::entriesPerUnit(v_.boardSel);
  planCount_ = wall::planCount(v_.boardSel);
  v_.avCompany = f.readInt("Matrix", "AV_Company", 0);
  v_.vgaCompany = f.readInt("Matrix", "VGA_Company", 0);
  loadColours();
  v_.useMatrix = f.readInt("Unit1", "suiCheckBox1", 0) != 0;
  pops_.load(f);
  matrices_ = loadMatrixState(f, wallShape());
  plans_.load(f, planCount_, v_.currentPlan);
  reloadSources();
}

// Colours are kept for every unit of the wall, whatever its size; their keys
// name the unit's column and row, so a unit keeps its colour when the wall
// is resized.
void Session::loadColours() {
  colours_.assign(static_cast<std::size_t>(v_.rows * v_.columns), kWhite);
  for (int c = 0; c < v_.columns; ++c) {
    for (int r = 0; r < v_.rows; ++r) {
      colours_[static_cast<std::size_t>(index(r, c))] = file_.readInt("WallColor", colourKey(r, c), kWhite);
    }
  }
}

void Session::commitWallShape(int rows, int columns) {
  rows = wallSide(rows);
  columns = wallSide(columns);
  {
    SettingsFile::Batch batch(file_);
    file_.writeInt(kSetting, "Row", rows);
    file_.writeInt(kSetting, "Col", columns);
  }
  v_.rows = rows;
  v_.columns = columns;
  loadColours();
  reloadSources();
  // The wiring is read for the new shape; the inputs last routed stay what
  // the matrices hold.
  const MatrixState fresh = loadMatrixState(file_, wallShape());
  matrices_.settings = fresh.settings;
  matrices_.outputMap = fresh.outputMap;
  Changes changes = Change::wallShape | Change::sources | Change::colours | Change::matrices;
  if (!selection_.fitsWall(rows, columns)) {
    // Commands keep addressing a unit that exists: the top-left one.
    selection_ = Selection{};
    changes |= Change::selection;
  }
  notify(changes);
}

void Session::commitCaption(const std::string& caption) {
  file_.writeString(kSetting, "Caption", caption);
  notify(Change::caption);
}

Session::ListenerId Session::listen(ChangeListener listener) {
  const ListenerId id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Session::unlisten(ListenerId id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Session::notify(Changes changes) {
  if (changes.empty()) return;
  // A listener may add or remove listeners (a dialog created on a notice):
  // the ones present when the notice began are called.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) {
    if (listener) listener(changes);
  }
}

void Session::saveAtClose() {
  SettingsFile::Batch batch(file_);
  file_.writeInt(kPopListSection, kPopCountKey, pops_.count());
  file_.writeBool("MatrixRoll", "OnOff", v_.rollOnOff);
}

bool Session::inWall(int row, int column) const {
  return row >= 0 && column >= 0 && row < v_.rows && column < v_.columns;
}

int Session::unitSource(int row, int column) const {
  if (!inWall(row, column)) return kNoSource;
  return sources_[static_cast<std::size_t>(index(row, column))];
}

void Session::setUnitSource(int row, int column, int source) {
  if (!inWall(row, column)) return;
  setUnitSources({index(row, column)}, source);
}

void Session::setUnitSources(const std::vector<int>& units, int source) {
  const int count = v_.rows * v_.columns;
  bool changed = false;
  {
    SettingsFile::Batch batch(file_);
    for (int unit : units) {
      if (unit < 0 || unit >= count) continue;
      sources_[static_cast<std::size_t>(unit)] = source;
      file_.writeInt("Unit1", sourceKey(unit), source);
      changed = true;
    }
  }
  if (changed) notify(Change::sources);
}

std::string Session::unitLabel(int row, int column) const {
  return wall::unitLabel(row, column, sourceName(v_.boardSel, unitSource(row, column)));
}

std::string Session::unitMatrixInputName(int row, int column) {
  if (!inWall(row, column)) return {};
  const auto kind = kindForSource(unitSource(row, column));
  if (!kind || matrices().of(*kind).company == kNotUsed) return {};
  const int perUnit = wall::entriesPerUnit(*kind, productRow(v_.boardSel).channelTables);
  const int entry = index(row, column) * perUnit;  // the unit's first channel
  if (entry < 0 || entry >= kMatrixEntries || matrices().map(*kind)[static_cast<std::size_t>(entry)] == 0) return {};
  return matrixInputName(file_, *kind, matrices().inputs(*kind)[static_cast<std::size_t>(entry)], language());
}

int Session::unitColour(int row, int column) const {
  if (!inWall(row, column) || colours_.empty()) return kWhite;
  return colours_[static_cast<std::size_t>(index(row, column))];
}

void Session::setUnitColours(const Selection& sel, int colour) {
  bool changed = false;
  colours_.resize(static_cast<std::size_t>(v_.rows * v_.columns), kWhite);
  {
    SettingsFile::Batch batch(file_);
    // Only units of the wall: a selection reaching past it writes nothing
    // outside the table.
    for (int r = std::max(sel.top, 0); r <= sel.bottom && r < v_.rows; ++r) {
      for (int c = std::max(sel.left, 0); c <= sel.right && c < v_.columns; ++c) {
        colours_[static_cast<std::size_t>(index(r, c))] = colour;
        file_.writeInt("WallColor", colourKey(r, c), colour);
        changed = true;
      }
    }
  }
  if (changed) notify(Change::colours);
}

void Session::setWallCustomColors(bool on) {
  v_.wallCustomColors = on;
  file_.writeInt("Wall", "WallCustomColors", on ? 1 : 0);
  notify(Change::colours);
}

void Session::reloadSources() {
  sources_.assign(static_cast<std::size_t>(v_.rows * v_.columns), kNoSource);
  for (int i = 0; i < v_.rows * v_.columns; ++i) {
    sources_[static_cast<std::size_t>(i)] = file_.readInt("Unit1", sourceKey(i), kNoSource);
  }
}

void Session::setSelection(const Selection& s) {
  if (!s.fitsWall(v_.rows, v_.columns) || s == selection_) return;
  selection_ = s;
  notify(Change::selection);
}

void Session::changeBoardSel(int productType) {
  v_.boardSel = productType;
  file_.writeInt("System", "BoardSel", productType);
}

BoardView Session::chooseProduct(int productType) {
  changeBoardSel(productType);
  entriesPerUnit_ = wall::entriesPerUnit(productType);
  return setBoard();
}

BoardView Session::setBoard() {
  reloadSources();
  BoardView view = wall::setBoard({v_.boardSel, accessLevel_, v_.readEn, v_.manYou, accessGrants_});
  if (view.readEnSwitchedOff) setReadEn(false);
  planCount_ = view.planCount;
  plans_.setCount(file_, planCount_);
  boardView_ = view;
  notify(Change::product | Change::sources | Change::plans);
  return view;
}

void Session::grantAccess(int level, int grants) {
  accessLevel_ = std::max(accessLevel_, level);
  accessGrants_ |= grants;
  notify(Change::access);
}

WallShape Session::wallShape() const { return WallShape{v_.rows, v_.columns, productRow(v_.boardSel).channelTables}; }

void Session::setMatrixCompanies(int avCompany, int vgaCompany) {
  v_.avCompany = avCompany;
  v_.vgaCompany = vgaCompany;
}

void Session::confirmMatrixSettings(const MatrixConfirmation& c) {
  writeMatrixKeys(file_, c.writes);
  matrices_.settings = c.settings;
  matrices_.outputMap = c.outputMaps;
  setMatrixCompanies(c.settings[0].company, c.settings[1].company);
  notify(Change::matrices);
}

void Session::setSwitchType(int type) {
  if (type == v_.inputControlMode) return;
  v_.inputControlMode = type;
  notify(Change::system);
}

const PortSettings& Session::portSettings(int device) const {
  const int d = std::clamp(device, 1, static_cast<int>(v_.ports.size()));
  return v_.ports[static_cast<std::size_t>(d - 1)];
}

void Session::setPortSettings(int device, const PortSettings& settings) {
  if (device < 1 || device > static_cast<int>(v_.ports.size())) return;
  v_.ports[static_cast<std::size_t>(device - 1)] = settings;
  writePortSettings(file_, device, settings);
  notify(Change::ports);
}

void Session::savePortChoices(const std::array<int, 6>& portNumbers, const PortFlags& flags) {
  {
    SettingsFile::Batch batch(file_);
    for (int d = 2; d <= 5; ++d) {
      const int portNo = portNumbers[static_cast<std::size_t>(d)];
      v_.ports[static_cast<std::size_t>(d - 1)].portNo = portNo;
      file_.writeInt(portSection(d), "PortNo", portNo);
    }
    writePortFlags(file_, flags);
  }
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
  return file_.readString(kSetting, "Caption", v_.language == 0 ? "液晶幕墙系统软件" : " LCD Wall Control");
}

std::vector<std::string> Session::planNames() {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(planCount_));
  for (int i = 0; i < planCount_; ++i) {
    std::optional<std::string> stored;
    if (file_.hasKey("Wall", planNameKey(i))) stored = file_.readString("Wall", planNameKey(i), "");
    names.push_back(planName(stored, i, v_.language));
  }
  return names;
}

void Session::setAutoPowerOn(bool on) {
  v_.autoPowerOn = on ? 1 : 0;
  file_.writeInt(kSetting, "AutoPowerOn", v_.autoPowerOn);
  notify(Change::system);
}

void Session::setLogin(bool on) {
  v_.login = on ? 1 : 0;
  file_.writeInt(kSetting, "bLogin", v_.login);
  notify(Change::system);
}

void Session::setReadEn(bool on) {
  v_.readEn = on;
  file_.writeInt(kSetting, "bReadEn", on ? 1 : 0);
}

void Session::setManYou(bool on) {
  v_.manYou = on;
  file_.writeInt(kSetting, "bManYou", on ? 1 : 0);
  notify(Change::system);
}

void Session::setAutoAutoAdjEn(bool on) {
  v_.autoAutoAdjEn = on;
  file_.writeBool(kSetting, "bAutoAutoAdjEn", on);
  notify(Change::system);
}

void Session::setBegan(bool on) {
  v_.began = on;
  file_.writeBool(kSetting, "Began", on);
  notify(Change::system);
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
  file_.writeInt(kSetting, "MatrixToScreenTime", v_.matrixToScreenTime);
  file_.writeInt(kSetting, "SwitchOrder", switchOrder);
  }
  notify(Change::system);
}

void Session::setCurrentPlan(int planIndex) {
  v_.currentPlan = planIndex;
  plans_.setCurrent(planIndex);
}

Script Session::powerOn() const { return powerOnScript(v_.cmdForm, selection_, v_.powerDelayTime10Ms); }
Script Session::powerOff() const { return powerOffScript(v_.cmdForm, selection_); }
Script Session::startupPowerOn() const { return startupPowerOnScript(v_.cmdForm); }

void Session::commitPops(const PopTable& table, const std::optional<PopRect>& wallRect, Changes also) {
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
