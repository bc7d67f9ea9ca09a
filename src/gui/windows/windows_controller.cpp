/*
 * Builds and drives the roaming page's sub-window panel: size and position preset lists, the
 * pop-source panel moved in from the matrix dialogs, and buttons that open or close a sub-window,
 * open the roaming editor and read values back. Opening and closing either stage a request on an
 * active preview, or build a pop plan from the session and hand it to run. run records the plan in
 * the operation history, submits its script to the runner and applies the plan to the session at
 * once. The roaming editor's input-control callback goes through the same run path.
 */
#include "gui/windows/windows_controller.h"

#include "gui/app/preview_controller.h"
#include "core/matrix/source_list.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "core/app/pop_window_operations.h"
#include "core/app/session.h"
#include "core/link/read_back.h"
#include "core/matrix/matrix_kind.h"
#include "core/matrix/input_control_model.h"
#include "core/matrix/pip_matrix_lists.h"
#include "core/settings/settings_file.h"
#include "gui/app/main_window.h"
#include "gui/link/control_pages.h"
#include "gui/matrix/input_control_dialog.h"
#include "gui/matrix/matrix_dialogs.h"
#include "gui/matrix/pip_matrix_panel.h"
#include "gui/windows/roaming_editor.h"
#include "io/script_runner.h"
#include "io/app_context.h"
#include "io/operation_history.h"

namespace wall {

namespace {


// The roaming page's read items (the same rows the page read uses).
ReadItem roamingRead(ReadTarget target) {
  // Scans the roaming page's read list in order and returns the first item aimed at the given
  // target.
  for (const ReadItem& item : pageReads(kPageRoaming)) {
    if (item.target == target) return item;
  }
  // When no item matches, a default-constructed ReadItem is returned.
  return {};
}

}  // namespace

WindowsController::WindowsController(AppContext& app, MainWindow& window)
    : QObject(&window), app_(app), window_(window) {
  QWidget* page = window_.pagePanel(kPageRoaming);
  // The panel sits on the roaming page when the main window has one, and otherwise on the central
  // widget.
  panel35_ = new QGroupBox(page ? page : window_.centralWidget());
  panel35_->setObjectName("Panel35");
  auto* grid = new QGridLayout(panel35_);

  sizeLabel_ = new QLabel(panel35_);
  size_ = new QComboBox(panel35_);
  size_->setObjectName("suiComboBox3");
  // Size presets read as percentages in steps of ten: entry 0 shows "10%", entry 2 shows "30%",
  // and the last shows kSizePresets × 10.
  for (int s = 1; s <= kSizePresets; ++s) size_->addItem(QStringLiteral("%1%").arg(s * 10));
  posLabel_ = new QLabel(panel35_);
  position_ = new QComboBox(panel35_);
  position_->setObjectName("suiComboBox2");
  // Position entries start with empty texts; retranslate gives each its name.
  for (int p = 0; p < kPositionPresets; ++p) position_->addItem(QString());
  readPresets_ = new QPushButton(panel35_);
  readPresets_->setObjectName("suiButton91");
  sourceLabel_ = new QLabel(panel35_);
  readSubSource_ = new QPushButton(panel35_);
  readSubSource_->setObjectName("suiButton92");
  useRoam_ = new QCheckBox(panel35_);
  useRoam_->setObjectName("suiCheckBox2");
  // The roaming box can't be changed by the user; restore ticks it and stores that it is in use.
  useRoam_->setEnabled(false);
  open_ = new QPushButton(panel35_);
  open_->setObjectName("suiButton2");
  close_ = new QPushButton(panel35_);
  close_->setObjectName("suiButton3");
  drag_ = new QPushButton(panel35_);
  drag_->setObjectName("suiButton87");

  // Three short rows side by side, so that the panel shares the roaming
  // page with its groups at the window's default size: the presets, the
  // pop source with its matrix input, then the buttons.
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(2);
  grid->addWidget(sizeLabel_, 0, 0);
  grid->addWidget(size_, 0, 1);
  // The presets read button spans rows 0 and 1, beside the two lists it reads back.
  grid->addWidget(readPresets_, 0, 2, 2, 1);
  grid->addWidget(posLabel_, 1, 0);
  grid->addWidget(position_, 1, 1);
  grid->addWidget(useRoam_, 2, 0, 1, 3);
  grid->addWidget(sourceLabel_, 0, 3);
  // The pop source lists ("子信号源", "使用矩阵", the matrix input list)
  // belong to this panel.
  if (MatrixDialogs* m = window_.matrixDialogs()) {
    if (PipMatrixPanel* pip = m->pipPanel()) {
      // The former parent is kept so that page can be refit once the pip panel has left it.
      QWidget* oldPage = pip->parentWidget();
      pip->setParent(panel35_);
      // The panel is at least 120 pixels wide even when its size hint is smaller: a hint of 90
      // gives 120.
      pip->setMinimumWidth(std::max(pip->sizeHint().width(), 120));
      pip->show();
      grid->addWidget(pip, 0, 4, 3, 1);
      // The old page first drops its minimum size, so the refit can shrink it to what remains on
      // it.
      if (oldPage) oldPage->setMinimumSize(0, 0), ControlPages::fitPage(oldPage);
    }
  }
  grid->addWidget(readSubSource_, 0, 5);
  grid->addWidget(open_, 0, 6);
  grid->addWidget(close_, 1, 6);
  grid->addWidget(drag_, 2, 6);
  for (QPushButton* b : {readPresets_, readSubSource_}) b->setFixedWidth(32);
  // The panel is placed to the right of the page's flow width, 8 pixels from the top.
  panel35_->move(ControlPages::kPageFlowWidth, 8);

  // A change of a preset list only stores its index.
  Session& session = app_.session();
  // The session is captured by reference, so each stored index goes straight into it; nothing is
  // sent to the wall.
  connect(size_, &QComboBox::currentIndexChanged, this, [&session](int i) { storePopSizePreset(session, i); });
  connect(position_, &QComboBox::currentIndexChanged, this,
          [&session](int i) { storePopPositionPreset(session, i); });
  connect(open_, &QPushButton::clicked, this, &WindowsController::openWindow);
  connect(close_, &QPushButton::clicked, this, &WindowsController::closeWindow);
  connect(drag_, &QPushButton::clicked, this, &WindowsController::openRoamingEditor);
  connect(readPresets_, &QPushButton::clicked, this, &WindowsController::readPresets);
  connect(readSubSource_, &QPushButton::clicked, this, &WindowsController::readSubSource);

  // The editor's input-control action calls back into this controller, so its roam-source change
  // runs through run.
  form25_ = new RoamingEditor(app_, window_, [this] { openRoamingInputControl(); });
  // restore comes before retranslate, and before the event filter is installed.
  restore();
  retranslate();
  panel35_->installEventFilter(this);
  if (page) ControlPages::fitPage(page);
}

WindowsController::~WindowsController() = default;

void WindowsController::restore() {
  // The blockers keep the index changes below from firing currentIndexChanged, which would write
  // the same values back to the session.
  const QSignalBlocker a(size_), b(position_);
  const PopPanelChoices stored = storedPopPanelChoices(app_.session().file());
  const int s = stored.size;
  const int p = stored.position;
  // A stored index outside the list, such as -1, falls back to entry 0.
  size_->setCurrentIndex(s >= 0 && s < size_->count() ? s : 0);
  position_->setCurrentIndex(p >= 0 && p < position_->count() ? p : 0);
  // "使用漫游": always ticked, only stored.
  useRoam_->setChecked(true);
  storeRoamingInUse(app_.session());
}

void WindowsController::retranslate() {
  sizeLabel_->setText(tr("尺寸模式"));
  posLabel_->setText(tr("位置模式"));
  sourceLabel_->setText(tr("子信号源"));
  const QString positions[] = {tr("左上"), tr("右上"), tr("左下"), tr("右下"), tr("中间")};
  // The five names follow the order of entries 0 to 4 in the position list.
  for (int i = 0; i < kPositionPresets; ++i) position_->setItemText(i, positions[i]);
  useRoam_->setText(tr("使用漫游"));
  open_->setText(tr("开子窗口"));
  close_->setText(tr("关子窗口"));
  drag_->setText(tr("拖拉控制"));
  readPresets_->setText(tr("读"));
  readSubSource_->setText(tr("读"));
  // The texts of the other language take their own room.
  panel35_->adjustSize();
}

bool WindowsController::eventFilter(QObject* watched, QEvent* event) {
  // Only a language change on the panel is acted on; the base filter returns false, so the event
  // still reaches the panel.
  if (watched == panel35_ && event->type() == QEvent::LanguageChange) retranslate();
  return QObject::eventFilter(watched, event);
}

namespace {

// The grid's selection as the operations write units: "TOP,LEFT,BOTTOM,RIGHT" from 1.
QString selectionWord(const Session& s) { return QString::fromStdString(unitsText(s.selection())); }

}  // namespace

bool WindowsController::run(const PopPlan& plan, const QString& operation, const QJsonObject& args) {
  HistoryTicket ticket;
  // Without an operation name, the ticket stays default-constructed and nothing is begun in the
  // history.
  if (!operation.isEmpty()) ticket = app_.history().begin(desktopCaller(app_.session()), operation, args);
  if (!plan.ok()) {
    // A refused plan closes the ticket with a refusal result that carries the refusal's numeric
    // value. It then shows a warning and returns before the session is touched.
    app_.history().finish(std::move(ticket), OpResult{409, "refused (" + std::to_string(static_cast<int>(plan.refusal)) + ")", {}});
    QString text;
    switch (plan.refusal) {
      case PopRefusal::BeyondAddressRange:
        text = tr("所选区域超出第15行或第15列，子窗口地址会重叠，请选择15×15以内的区域");
        break;
      case PopRefusal::NoWindow: text = tr("所选区域没有打开的子窗口"); break;
      default: text = tr("所选区域不在幕墙上"); break;
    }
    // The box is opened window-modal and deleted on close, so run returns without waiting for the
    // user.
    auto* box = new QMessageBox(QMessageBox::Warning, tr("信息提示框"), text, QMessageBox::Ok, &window_);
    box->setObjectName("popRefusal");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
  }
  // A plan with a script is submitted as a sequence, and the history follows it by its id. A plan
  // with an empty script closes the ticket at once with a default result.
  if (plan.script.size() > 0) {
    const ScriptId id = app_.runner().submit(plan.script, ScriptKind::Sequence);
    app_.history().track(id, std::move(ticket), plan.script);
  } else {
    app_.history().finish(std::move(ticket), OpResult{});
  }
  // The table is the program's memory of what it asked for: current at
  // once, so that the next click builds on it.
  finishPopPlan(app_.session(), plan);
  return true;
}

void WindowsController::openWindow() {
  // The source stays empty unless both the matrix dialogs and their pip panel exist.
  PopSourceChoice source;
  PreviewController* preview = window_.preview();
  if (MatrixDialogs* m = window_.matrixDialogs()) {
    if (PipMatrixPanel* pip = m->pipPanel()) {
      const PipMatrixLists& lists = pip->model();
      source.sourceCode = lists.popSourceCode();
      source.useMatrix = lists.useMatrix();
      if (source.sourceCode) {
        // A matrix input is looked up only when the source code maps to a matrix kind.
        if (const auto kind = kindForSource(*source.sourceCode)) source.input = lists.popMatrixInput(*kind);
      }
    }
  }
  // With an active preview, the request is only staged: no plan is built, nothing runs and the
  // session is unchanged.
  if (preview && preview->active()) {
    // The row's words for what the panel holds: the sub-source by its index
    // in the product's list, its matrix input when the matrix is used.
    RawArgs raw{{"units", RawArg::ofWord(unitsText(app_.session().selection()))},
                {"size", RawArg::ofNumber(size_->currentIndex())},
                {"position", RawArg::ofNumber(position_->currentIndex())}};
    if (source.sourceCode) {
      // A source code that isn't in the board's list leaves out the "source" word.
      if (const auto index = sourceIndexOf(app_.session().values().boardSel, *source.sourceCode)) {
        raw["source"] = RawArg::ofNumber(*index);
      }
      if (source.useMatrix && source.input) raw["input"] = RawArg::ofNumber(*source.input);
    }
    preview->stage("pip-open", raw);
    return;
  }
  // Without a preview, the same choices are planned against the session and run; the history args
  // carry the units as text.
  run(planPopOpen(app_.session(), size_->currentIndex(), position_->currentIndex(), source), QStringLiteral("pip-open"),
      QJsonObject{{"units", selectionWord(app_.session())}, {"size", size_->currentIndex()}, {"position", position_->currentIndex()}});
}

void WindowsController::closeWindow() {
  if (PreviewController* preview = window_.preview(); preview && preview->active()) {
    preview->stage("pip-close", {{"units", RawArg::ofWord(unitsText(app_.session().selection()))}});
    return;
  }
  run(planPopClose(app_.session()), QStringLiteral("pip-close"), QJsonObject{{"units", selectionWord(app_.session())}});
}

void WindowsController::openRoamingEditor() { form25_->openEditor(); }

void WindowsController::readPresets() {
  // Without control pages, the click does nothing.
  if (ControlPages* pages = window_.controlPages()) pages->readItem(roamingRead(ReadTarget::Presets));
}

void WindowsController::showPresets(int sizePreset, int positionPreset) {
  // Each index is applied only when it lies inside its list, so -1 leaves that list unchanged.
  for (auto [list, index] : {std::pair{size_, sizePreset}, {position_, positionPreset}}) {
    if (index >= 0 && index < list->count()) list->setCurrentIndex(index);
  }
}

void WindowsController::readSubSource() {
  if (ControlPages* pages = window_.controlPages()) pages->readItem(roamingRead(ReadTarget::SubSource));
}

void WindowsController::openRoamingInputControl() {
  MatrixDialogs* m = window_.matrixDialogs();
  if (!m) return;
  InputControlDialog* form14 = m->inputControl();
  const Session& s = app_.session();
  // The callback reads the input-control model and plans a roam-source change from its source
  // code, matrix use and switch type.
  form14->openRoaming(s.values().boardSel, s.matrices(), s.language(), [this, m] {
    InputControlModel& model = m->inputModel();
    const auto code = model.sourceCode();
    // With no source code chosen, nothing is planned or sent.
    if (!code) return;
    std::optional<int> input;
    const InputControlModel::Display d = model.display();
    // The input is sent one-based (model index 0 sends 1). It is sent only when the display has a
    // kind, is enabled and has a non-negative index for it.
    if (d.kind && d.enabled && model.inputIndex(*d.kind) >= 0) input = model.inputIndex(*d.kind) + 1;
    // No operation name is given, so this change begins no history ticket.
    run(planRoamSource(app_.session(), *code, model.matrixUse(), input, model.switchType()));
  });
}

}  // namespace wall
