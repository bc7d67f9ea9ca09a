#include "gui/matrix/matrix_dialogs.h"

#include "core/matrix/kestrel_av_channel.h"
#include "core/matrix/source_list.h"
#include "gui/app/preview_controller.h"

#include <QMessageBox>
#include <QStringList>

#include <QAction>
#include <QProgressDialog>

#include "core/app/input_switch_operation.h"
#include "core/app/session.h"
#include "core/app/source_names.h"
#include "core/matrix/matrix_menus.h"
#include "core/matrix/matrix_store.h"
#include "core/settings/settings_file.h"
#include "gui/app/main_window.h"
#include "gui/app/wall_grid.h"
#include "gui/link/control_pages.h"
#include "gui/matrix/input_control_dialog.h"
#include "gui/matrix/input_name_dialog.h"
#include "gui/matrix/matrix_settings_dialog.h"
#include "gui/matrix/pip_matrix_panel.h"
#include "gui/matrix/roll_dialog.h"
#include "io/app_context.h"
#include "io/operation_history.h"
#include "io/wall_service.h"

namespace wall {

MatrixDialogs::MatrixDialogs(AppContext& app, MainWindow& window)
    : QObject(&window), app_(app), window_(window), session_(app.session()) {
  setObjectName("matrixDialogs");
  Session& session = app_.session();
  SettingsFile& file = session.file();
  inputModel_ = std::make_unique<InputControlModel>(file);
  pipModel_ = std::make_unique<PipMatrixLists>(file);

  form14_ = new InputControlDialog(
      *inputModel_, [this] { return inputSwitchContext(app_.session()); },
      [this](const InputSwitchPlan& plan) { runSwitch(plan); }, &window_);
  // The switch type is the program's the moment it is chosen, not at "确 定".
  connect(form14_, &InputControlDialog::switchTypeChanged, this,
          [this](int type) { app_.session().setSwitchType(type); });
  form22_ = new InputNameDialog(file, &window_);
  form22_->onRenamed([this] { app_.session().matrixNamesChanged(); });
  connect(form14_, &InputControlDialog::matrixUseChanged, this, [this](bool on) { app_.session().setMatrixUse(on); });
  form10_ = new MatrixSettingsDialog(
      session.matrices(), session.wallShape(), [this](const MatrixConfirmation& c) { confirmSettings(c); },
      [this](MatrixKind kind) {
        Session& s = app_.session();
        form22_->openFor(kind, s.matrices().of(kind).inputMax, s.language());
      },
      &window_);
  form35_ = new RollDialog(session, session.values().rollOnOff, app_.wall(), &window_);

  // The pop-window lists are made here; the roaming page's sub-window
  // panel (WindowsController) takes them in.
  QWidget* pipPage = window_.pagePanel(kPagePip);
  pip_ = new PipMatrixPanel(*pipModel_, pipPage ? pipPage : window_.centralWidget());
  // One more group in the page's flow.
  if (pipPage) ControlPages::fitPage(pipPage);
  pip_->setPipMatrixInput(session.values().boardSel, session.matrices(), session.language());
  connect(form14_, &InputControlDialog::matrixUseChanged, pip_, &PipMatrixPanel::mirrorUseMatrix);

  progress_ = new QProgressDialog(&window_);
  progress_->setObjectName("switchProgress");
  progress_->setModal(false);
  progress_->setMinimumDuration(300);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->reset();
  connect(progress_, &QProgressDialog::canceled, this, [this] { app_.runner().cancel(lastSwitch_); });
  connect(&app_.runner(), &ScriptRunner::progress, this, [this](ScriptId id, int done, int total) {
    if (id != lastSwitch_) return;
    progress_->setMaximum(total);
    progress_->setValue(done);
  });
  connect(&app_.runner(), &ScriptRunner::finished, this, &MatrixDialogs::switchEnded);
  listener_ = session.listen([this](Changes c) { sessionChanged(c); });

  // The menu entries this side answers. "矩阵设置" (N9) stays hidden as in
  // the design until the advanced-features login shows it; it is enabled
  // and connected now, so the login only has to make it visible.
  auto entry = [this](const char* name) { return window_.menuEntry(name); };
  if (QAction* n16 = entry("N16")) {
    n16->setEnabled(true);
    connect(n16, &QAction::triggered, this, &MatrixDialogs::openInputControl);
  }
  if (QAction* n9 = entry("N9")) {
    n9->setEnabled(true);
    connect(n9, &QAction::triggered, this, &MatrixDialogs::openMatrixSettings);
  }
  if (QAction* n63 = entry("N63")) {
    n63->setEnabled(true);
    connect(n63, &QAction::triggered, this, &MatrixDialogs::openRoll);
  }
}

// The window is being taken apart when its children go: the session is
// reached through what was kept, never through the window.
MatrixDialogs::~MatrixDialogs() { session_.unlisten(listener_); }

void MatrixDialogs::sessionChanged(Changes c) {
  Session& s = app_.session();
  if (c.has(Change::matrices)) {
    refreshMenus();
    inputModel_->invalidateInputLists();
  }
  // A language switch closes the input-control and input-name dialogs:
  // their lists were filled in the other language; the input-control
  // dialog rebuilds them when it next opens.
  if (c.has(Change::language)) {
    form14_->hide();
    form22_->hide();
    inputModel_->invalidateInputLists();
  }
  // The pop-window lists follow the brands, the product's sources and the
  // language of their default names.
  if (c.any(Change::matrices | Change::product | Change::language)) {
    pip_->setPipMatrixInput(s.values().boardSel, s.matrices(), s.language());
  }
}

void MatrixDialogs::refreshMenus() {
  const SessionValues& v = app_.session().values();
  const MatrixMenus menus = matrixMenus(v.avCompany, v.vgaCompany);
  if (QAction* a = window_.menuEntry("N26")) a->setVisible(menus.ptz);
  if (QAction* a = window_.menuEntry("N63")) a->setVisible(menus.cameraAndRollPolling);
  for (const char* name : {"PanasonicLogin1", "PanasonicLogout1"}) {
    if (QAction* a = window_.menuEntry(name)) a->setVisible(menus.panasonic);
  }
}

void MatrixDialogs::openInputControl() {
  Session& s = app_.session();
  form14_->openDialog(s.values().boardSel, s.matrices(), s.language());
}

void MatrixDialogs::openMatrixSettings() {
  Session& s = app_.session();
  form10_->openDialog(s.matrices(), s.wallShape(), s.language());
}

void MatrixDialogs::openRoll() { form35_->openDialog(app_.session().language()); }

namespace {

// The switch's arguments as the history shows them: the block of units
// (from 1) and the source.
QJsonObject switchArgs(const Session& s, const InputSwitchPlan& plan) {
  const int columns = std::max(1, s.columns());
  int top = 1 << 20, left = 1 << 20, bottom = -1, right = -1;
  for (int u : plan.units) {
    top = std::min(top, u / columns), left = std::min(left, u % columns);
    bottom = std::max(bottom, u / columns), right = std::max(right, u % columns);
  }
  QJsonObject args{{"source", QString::fromStdString(sourceName(s.values().boardSel, plan.sourceCode))}};
  if (bottom >= 0) args.insert("units", QStringLiteral("%1,%2,%3,%4").arg(top + 1).arg(left + 1).arg(bottom + 1).arg(right + 1));
  return args;
}

}  // namespace

RawArgs MatrixDialogs::switchRow(const InputSwitchPlan& plan) const {
  // The switch row's words for what the dialog holds, so that the take
  // sends what "确 定" would have sent.
  const Session& s = app_.session();
  const InputControlModel& m = *inputModel_;
  RawArgs raw{{"units", RawArg::ofWord(unitsText(s.selection()))}, {"switch-type", RawArg::ofNumber(m.switchType())}};
  if (const auto index = sourceIndexOf(s.values().boardSel, plan.sourceCode)) raw["source"] = RawArg::ofNumber(*index);
  if (m.singleScreen()) raw["single"] = RawArg::ofBoolean(true);
  if (const auto kind = kindForSource(plan.sourceCode)) {
    if (m.inputIndex(*kind) >= 0) raw["input"] = RawArg::ofNumber(m.inputIndex(*kind) + 1);
  }
  if (m.kestrel()) {
    if (const auto channel = kestrelAvChannel(plan.sourceCode, m.subSignal())) raw["channel"] = RawArg::ofNumber(*channel);
  }
  return raw;
}

void MatrixDialogs::runSwitch(const InputSwitchPlan& plan) {
  if (PreviewController* preview = window_.preview(); preview && preview->active()) {
    preview->stage("switch", switchRow(plan));
    return;
  }
  // The units' new source becomes current when its wall command has gone
  // out (switchEnded), never before: a cancelled switch or a port that is
  // down leaves the grid showing what the wall shows.
  pendingSwitch_ = std::make_unique<InputSwitchPlan>(plan);
  progress_->setLabelText(tr("输入控制"));
  progress_->setMaximum(static_cast<int>(plan.script.size()));
  progress_->setValue(0);
  // The operator's own switch takes the wall from a running tour (the
  // operation table's rule, as from every other front end).
  app_.wall().operatorActs("switch");
  app_.wall().operatorChanged(plan.units);
  HistoryTicket ticket = app_.history().begin(desktopCaller(app_.session()), QStringLiteral("switch"),
                                              switchArgs(app_.session(), plan), plan.units);
  lastSwitch_ = app_.runner().submit(plan.script);
  app_.history().track(lastSwitch_, std::move(ticket), plan.script);
  if (plan.matrix && !plan.matrix->unitsBeyondTable.empty()) {
    // Beyond the matrix's tables there is no route to set: say which units
    // keep their old input.
    QStringList units;
    for (int u : plan.matrix->unitsBeyondTable) units << QString::number(u + 1);
    auto* box = new QMessageBox(QMessageBox::Warning, tr("输入控制"),
                                tr("以下单元超出矩阵表，矩阵未切换：%1").arg(units.join(QStringLiteral(", "))),
                                QMessageBox::Ok, &window_);
    box->setObjectName("unitsNotSwitched");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
  }
}

void MatrixDialogs::switchEnded(const ScriptReport& report) {
  if (report.id != lastSwitch_) return;
  progress_->reset();
  progress_->hide();
  if (pendingSwitch_) {
    const SwitchDelivery delivery{report.done, report.dropped, report.cancelled};
    if (!finishInputSwitch(app_.session(), *pendingSwitch_, delivery)) {
      window_.showNote(report.dropped > 0 ? tr("输入切换未完成：端口未打开，信号源未改变")
                                          : tr("输入切换已取消，信号源未改变"));
    }
    pendingSwitch_.reset();
  }
  emit switchFinished(!report.cancelled);
}

void MatrixDialogs::confirmSettings(const MatrixConfirmation& c) { app_.session().confirmMatrixSettings(c); }

}  // namespace wall
