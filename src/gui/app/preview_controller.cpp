/*
 * Runs the preview mode: while a PreviewWall exists, desktop requests go to stage() and are
 * prepared on its copy of the session instead of being sent. showPreview() is the one place that
 * redraws everything from the current state: the bar's line, the grid's marks and the marksChanged
 * signal. It runs after each state change and whenever the live session changes. take() checks
 * every staged request against the live session, then hands them all to the TakeRunner.
 * takeEnded() drops the preview whatever the outcome. The switch action is set under a
 * QSignalBlocker wherever the code, not the operator, changes it, so setActive is not entered
 * again.
 */
#include "gui/app/preview_controller.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include "core/app/preview_wall.h"
#include "core/app/session.h"
#include "core/app/source_names.h"
#include "gui/app/main_window.h"
#include "gui/app/wall_grid.h"
#include "io/app_context.h"
#include "io/operation_history.h"
#include "io/take_runner.h"

namespace wall {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// "1.2 s", "3 min 5 s": how long the take will keep the line busy.
QString duration(long long ms) {
  if (ms < 1000) return PreviewController::tr("%1 毫秒").arg(ms);
  if (ms < 60'000) return PreviewController::tr("%1 秒").arg(QString::number(static_cast<double>(ms) / 1000.0, 'f', 1));
  const long long s = (ms + 999) / 1000;
  return PreviewController::tr("%1 分 %2 秒").arg(s / 60).arg(s % 60);
}

}  // namespace

PreviewController::PreviewController(AppContext& app, MainWindow& window)
    : QObject(&window), app_(app), window_(window), take_(new TakeRunner(app, this)) {
  setObjectName("previewController");
  menu_ = new QMenu(&window);
  menu_->setObjectName("previewMenu");
  menu_->menuAction()->setObjectName("previewMenuEntry");
  window.menuBar()->addMenu(menu_);
  switch_ = menu_->addAction(QString());
  switch_->setObjectName("previewSwitch");
  switch_->setCheckable(true);
  takeEntry_ = menu_->addAction(QString());
  takeEntry_->setObjectName("previewTakeEntry");
  discardEntry_ = menu_->addAction(QString());
  discardEntry_->setObjectName("previewDiscardEntry");

  // The bar across the top of the grid: the cells' marks stand at their
  // foot, where a raised alarm's banner goes.
  bar_ = new QFrame(window.grid()->parentWidget());
  bar_->setObjectName("previewBar");
  bar_->setStyleSheet("#previewBar { background: #fff3e0; border: 2px dashed #e67e00; }"
                      " #previewBar QLabel { color: #8a4b00; }");
  line_ = new QLabel(bar_);
  line_->setObjectName("previewLine");
  line_->setWordWrap(true);
  takeButton_ = new QPushButton(bar_);
  takeButton_->setObjectName("previewTake");
  discardButton_ = new QPushButton(bar_);
  discardButton_->setObjectName("previewDiscard");
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(8, 2, 4, 2);
  row->addWidget(line_, 1);
  row->addWidget(takeButton_);
  row->addWidget(discardButton_);
  bar_->hide();
  // The grid is kept here: the filter may see it while the window is being
  // destroyed, when the window can no longer be asked for it.
  grid_ = window.grid();
  grid_->installEventFilter(this);

  // With auto close and auto reset off, the dialog stays up at its last value until takeEnded
  // resets and hides it. A minimum duration of zero shows it at once.
  progress_ = new QProgressDialog(&window_);
  progress_->setObjectName("takeProgress");
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(0);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->reset();
  progress_->hide();
  connect(progress_, &QProgressDialog::canceled, take_, &TakeRunner::cancel);
  // The runner reports each member it reaches; the maximum is set again each time, so the bar
  // follows whatever count the runner gives.
  connect(take_, &TakeRunner::progress, this, [this](int member, int members) {
    progress_->setMaximum(members);
    progress_->setValue(member);
  });

  // The menu entry and the bar's button call the same take and discard slots.
  connect(switch_, &QAction::toggled, this, [this](bool on) { setActive(on); });
  connect(takeEntry_, &QAction::triggered, this, &PreviewController::take);
  connect(discardEntry_, &QAction::triggered, this, &PreviewController::discard);
  connect(takeButton_, &QPushButton::clicked, this, &PreviewController::take);
  connect(discardButton_, &QPushButton::clicked, this, &PreviewController::discard);
  // What another front end changes on the live wall moves the difference.
  listener_ = app_.session().listen([this](Changes) {
    if (preview_) showPreview();
  });
  // The window is watched only for LanguageChange; the grid is watched for resize and move.
  window.installEventFilter(this);
  retranslate();
  showPreview();
}

// The listener captures this; it is removed here so the session never calls a destroyed
// controller.
PreviewController::~PreviewController() { app_.session().unlisten(listener_); }

int PreviewController::stagedCount() const { return preview_ ? static_cast<int>(preview_->staged().size()) : 0; }

// The operator toggling the switch arrives here through toggled. A refusal sets the switch back to
// checked without blocking signals, so the call comes back here with on == active() and returns at
// once.
void PreviewController::setActive(bool on) {
  if (on == active()) return;
  if (on) {
    preview_ = std::make_unique<PreviewWall>(app_.session());
  } else {
    // The switch cannot be turned off while a take is running; the preview it sends from must
    // stay.
    if (take_->running()) {
      switch_->setChecked(true);
      return;
    }
    // Turning off with prepared requests asks first. Anything but Yes keeps the preview and the
    // switch on.
    if (stagedCount() > 0) {
      const auto answer = QMessageBox::question(
          &window_, tr("预览"), tr("放弃预览中准备的 %1 项操作？").arg(stagedCount()), QMessageBox::Yes | QMessageBox::No);
      if (answer != QMessageBox::Yes) {
        switch_->setChecked(true);
        return;
      }
    }
    preview_.reset();
  }
  // Blocked so that setting the checked state here does not emit toggled and enter setActive
  // again.
  const QSignalBlocker quiet(switch_);
  switch_->setChecked(on);
  showPreview();
}

// Returns false with no preview open, so the caller knows the request was not taken here.
bool PreviewController::stage(const char* operation, const RawArgs& raw) {
  if (!preview_) return false;
  const OperationSpec* op = findOperation(operation);
  std::optional<OpResult> refusal =
      op ? preview_->stage(*op, raw) : std::optional<OpResult>(OpResult{400, std::string("no operation ") + operation, {}});
  if (refusal) {
    // The box is non-modal (open) and deletes itself on close, so the caller is not held up.
    auto* box = new QMessageBox(QMessageBox::Warning, tr("预览"),
                                tr("此操作不能加入预览：%1").arg(qs(refusal->error)), QMessageBox::Ok, &window_);
    box->setObjectName("previewRefusal");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
  }
  showPreview();
  return true;
}

void PreviewController::take() {
  // Ignored while a take is running, so a second click or menu entry cannot start a second take.
  if (!preview_ || take_->running()) return;
  if (preview_->staged().empty()) {
    window_.showNote(tr("预览中没有准备的操作"));
    return;
  }
  std::vector<TakeMember> members;
  for (const StagedRequest& s : preview_->staged()) members.push_back(TakeMember{s.op, s.raw});
  // The live wall may have moved since the operations were prepared (a
  // timer, another front end): checked again, all of them, before any is sent.
  if (auto refused = TakeRunner::check(members, app_.session())) {
    auto* box = new QMessageBox(QMessageBox::Warning, tr("执行"),
                                tr("未执行，什么也没有发送：第 %1 项（%2）被拒绝：%3")
                                    .arg(refused->first + 1)
                                    .arg(qs(members[static_cast<std::size_t>(refused->first)].op->name))
                                    .arg(qs(refused->second.error)),
                                QMessageBox::Ok, &window_);
    box->setObjectName("takeRefused");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return;
  }
  progress_->setLabelText(tr("执行预览"));
  progress_->setMaximum(static_cast<int>(members.size()));
  progress_->setValue(0);
  progress_->show();
  // The members are moved into the runner; takeEnded is the callback when the take finishes, is
  // cancelled or fails. showPreview then redraws with the take under way.
  take_->start(std::move(members), desktopCaller(app_.session()), [this](const TakeReport& r) { takeEnded(r); });
  showPreview();
}

// Runs once per take, whatever its outcome. The progress dialog is reset before it is hidden so it
// is ready for the next take.
void PreviewController::takeEnded(const TakeReport& r) {
  progress_->reset();
  progress_->hide();
  // The preview is spent: what went out is the wall's now, the rest is dropped.
  preview_.reset();
  {
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(false);
  }
  showPreview();
  if (r.ok()) {
    window_.showNote(tr("已执行预览的 %1 项操作").arg(r.total));
  } else {
    // A cancel takes precedence over a failure in the message. A failure with no detail gives an
    // empty reason.
    const QString why = r.cancelled ? tr("执行已取消") : tr("执行未完成：%1").arg(qs(r.failure ? r.failure->error : std::string()));
    auto* box = new QMessageBox(QMessageBox::Warning, tr("执行"),
                                tr("%1。已发送 %2 / %3 项操作；幕墙只应用了已发送的部分，其余操作已放弃。")
                                    .arg(why)
                                    .arg(r.done)
                                    .arg(r.total),
                                QMessageBox::Ok, &window_);
    box->setObjectName("takeResult");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    window_.showNote(why);
  }
  // Emitted after the preview is gone and the grid redrawn, so receivers see the state that
  // follows the take.
  emit taken(r.ok());
}

// Unlike turning the switch off, this drops prepared requests without asking. It does nothing
// while a take is running.
void PreviewController::discard() {
  if (take_->running()) return;
  preview_.reset();
  const QSignalBlocker quiet(switch_);
  switch_->setChecked(false);
  showPreview();
  window_.showNote(tr("预览已放弃"));
}

// Only called from showPreview while a preview exists, for units the preview reports as changed.
// The unit is a row-major index: with 4 columns, unit 6 is row 1, column 2. Taking at least one
// column keeps the division defined on an empty wall.
QString PreviewController::unitMark(int unit) const {
  const Session& live = app_.session();
  Session& copy = preview_->session();
  const int columns = std::max(1, live.columns());
  const int r = unit / columns, c = unit % columns;
  // The last prepared request on the unit says what it becomes.
  QString mark;
  // Requests are walked in staged order, so a later request on the same unit overwrites an earlier
  // one's mark. Operations other than these three leave the mark as it was.
  for (const StagedRequest& s : preview_->staged()) {
    if (std::find(s.units.begin(), s.units.end(), unit) == s.units.end()) continue;
    if (s.op->name == "power") {
      const auto on = s.raw.find("on");
      // A power request without an "on" argument counts as power off.
      mark = on != s.raw.end() && on->second.boolean ? tr("开机") : tr("关机");
    } else if (s.op->name == "pip-open") {
      mark = tr("开子窗口");
    } else if (s.op->name == "pip-close") {
      mark = tr("关子窗口");
    }
  }
  // A source change shown on the copy replaces any operation mark. The bounds check keeps the
  // lookup inside the copy's shape.
  if (r < copy.rows() && c < copy.columns() && copy.units().source(r, c) != live.units().source(r, c)) {
    mark = QStringLiteral("→ ") + qs(sourceName(copy.values().boardSel, copy.units().source(r, c)));
  }
  return mark;
}

void PreviewController::placeBar() {
  const QRect g = grid_->geometry();
  // The bar spans the grid's width at its top and is at least 30 pixels high. raise puts it above
  // the grid, its sibling.
  bar_->setGeometry(g.left(), g.top(), g.width(), std::max(bar_->sizeHint().height(), 30));
  bar_->raise();
}

void PreviewController::showPreview() {
  const bool on = active();
  std::map<int, QString> marks;
  // The tooltip is set here, not in retranslate, so it is rebuilt with the rest on each redraw.
  switch_->setToolTip(tr("打开预览后，切换、子窗口、调用预案和开关机先在预览中准备，不发送；“执行”一次发送。"));
  if (!on) {
    bar_->hide();
  } else {
    const ScriptCost cost = preview_->cost();
    const std::vector<int> changed = preview_->changedUnits(app_.session());
    line_->setText(tr("预览：%1 项操作，%2 个单元将改变；执行将发送 %3 帧（%4 字节），约 %5。")
                       .arg(preview_->staged().size())
                       .arg(changed.size())
                       .arg(cost.frames)
                       .arg(cost.bytes)
                       .arg(duration(cost.ms)));
    // Every changed unit gets an entry, even one whose mark is empty. The delegate still draws its
    // frame for an entry without text.
    for (int unit : changed) marks[unit] = unitMark(unit);
    placeBar();
    bar_->show();
  }
  // With no preview the map is empty, which clears every mark from the listeners and the grid.
  emit marksChanged(QMap<int, QString>(marks));
  grid_->wallModel()->setPreviewMarks(std::move(marks));
}

bool PreviewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) placeBar();
  if (watched == &window_ && event->type() == QEvent::LanguageChange) retranslate();
  // Events are passed on, never consumed: the grid and window still handle their own resize, move
  // and language changes.
  return QObject::eventFilter(watched, event);
}

void PreviewController::retranslate() {
  menu_->setTitle(tr("预览"));
  switch_->setText(tr("预览"));
  takeEntry_->setText(tr("执行"));
  discardEntry_->setText(tr("放弃"));
  takeButton_->setText(tr("执行"));
  discardButton_->setText(tr("放弃"));
  // The bar's line is built from translated text too, so it is redrawn in the new language.
  showPreview();
}

}  // namespace wall
