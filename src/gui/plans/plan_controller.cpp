/*
 * Runs plan save, recall and rename for a plan list widget. Save and recall each build a PlanWork
 * from the session. run then either records the refusal in the operation history and shows an
 * error box, or submits the work's script to the ScriptRunner and keeps the work pending. finished
 * commits the pending save or recall to the session only when that script was neither cancelled
 * nor lost steps. Renames go through RenameDialog, and renamePlan's check result maps to an error
 * box or to a list update.
 */
#include "gui/plans/plan_controller.h"

#include "gui/app/preview_controller.h"

#include <QAction>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>

#include "core/app/session.h"
#include "gui/app/main_window.h"
#include "gui/app/qt_text.h"
#include "gui/app/wall_grid.h"
#include "gui/plans/rename_dialog.h"
#include "io/script_runner.h"
#include "io/app_context.h"
#include "io/operation_history.h"
#include "io/wall_service.h"

namespace wall {

// Parented to the window, so Qt deletes the controller with the window. The app and the list are
// held by reference and must outlive it.
PlanController::PlanController(AppContext& app, MainWindow& window, QListWidget& list,
                               std::function<void()> plansChanged)
    : QObject(&window), app_(app), window_(window), list_(list), plansChanged_(std::move(plansChanged)) {
  form8_ = new RenameDialog(&window);
  connect(form8_, &RenameDialog::confirmed, this, &PlanController::confirmRename);

  // One box for every refusal: shown without blocking, OK only.
  message_ = new QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok, &window);
  message_->setObjectName("planMessage");
  message_->setModal(false);

  progress_ = new QProgressDialog(&window);
  progress_->setObjectName("planProgress");
  progress_->setModal(false);
  // Auto-close and auto-reset are off, so the progress dialog stays up until finished resets and
  // hides it. It appears only when the run is expected to take more than 300 ms.
  progress_->setMinimumDuration(300);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->reset();
  // Cancel applies only to the script whose id is in running_.
  connect(progress_, &QProgressDialog::canceled, this, [this] { app_.runner().cancel(running_); });
  connect(&app_.runner(), &ScriptRunner::progress, this, [this](ScriptId id, int done, int total) {
    // Progress from any other script is ignored.
    if (id != running_) return;
    progress_->setMaximum(total);
    progress_->setValue(done);
  });
  connect(&app_.runner(), &ScriptRunner::finished, this, &PlanController::finished);

  connect(&list_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { recall(list_.row(item)); });
  // N28 is enabled by the level-1 login; N27 is always available.
  if (QAction* n28 = window_.menuEntry("N28")) connect(n28, &QAction::triggered, this, &PlanController::save);
  if (QAction* n27 = window_.menuEntry("N27")) {
    n27->setEnabled(true);
    connect(n27, &QAction::triggered, this, &PlanController::rename);
  }
}

// The save runs like a recall, but finished commits it through commitPlanSave, and only when the
// script fully succeeds.
void PlanController::save() {
  const int n = list_.currentRow();
  if (n < 0) return;  // no plan selected: nothing to save
  run(planSaveWork(app_.session(), n), false, tr("保存模式"));
}

void PlanController::rename() {
  QListWidgetItem* item = list_.currentItem();
  if (!item) return;  // no plan selected: nothing to rename
  form8_->openWith(item->text());
}

// The row is read again at confirm time. Every refusal leaves the rename dialog open and the list
// unchanged. Only Ok updates the item, calls plansChanged_, reselects the row and closes the
// dialog.
void PlanController::confirmRename(const QString& name) {
  const int n = list_.currentRow();
  if (n < 0) return;
  switch (renamePlan(app_.session(), n, ss(name))) {
    case RenameCheck::Repeated: showError(tr("  有重命名"), tr("错误提示", "rename")); return;
    case RenameCheck::Empty: showError(tr("预案名不能为空"), tr("错误提示", "rename")); return;
    case RenameCheck::ControlCharacter: showError(tr("预案名不能含控制字符"), tr("错误提示", "rename")); return;
    case RenameCheck::NotStored: showError(tr("预案名未能保存"), tr("错误提示", "rename")); return;
    case RenameCheck::Ok: break;
  }
  if (QListWidgetItem* item = list_.item(n)) item->setText(name);
  if (plansChanged_) plansChanged_();
  list_.setCurrentRow(n);
  form8_->close();
}

// While a preview is active, the recall is only staged there with a one-based plan number, so
// index 0 is staged as plan 1, and nothing is sent to the wall. A NotSaved refusal still moves the
// session's current plan before run refuses.
void PlanController::recall(int planIndex) {
  if (planIndex < 0) return;
  if (PreviewController* preview = window_.preview(); preview && preview->active()) {
    preview->stage("plan-recall", {{"plan", RawArg::ofNumber(planIndex + 1)}});
    return;
  }
  const PlanWork work = planListRecallWork(app_.session(), planIndex);
  if (work.refusal == PlanRefusal::NotSaved) {
    // The list's selected plan moves even when refused; the plan on the
    // wall does not.
    app_.session().plans().setCurrent(planIndex);
  }
  run(work, true, tr("调用模式"));
}

// The history ticket is opened before the check, so refusals are recorded too, with status 409 and
// a reason. On success the work and its kind are kept in pending_ and pendingRecall_ until
// finished.
void PlanController::run(const PlanWork& work, bool recall, const QString& label) {
  // The history's row: what the wall showed before, and the answer.
  HistoryTicket ticket = app_.history().begin(desktopCaller(app_.session()),
                                              recall ? QStringLiteral("plan-recall") : QStringLiteral("plan-save"),
                                              QJsonObject{{"plan", work.planIndex + 1}});
  if (!work.ok()) {
    const char* why = work.refusal == PlanRefusal::NotSaved ? "the plan was never saved"
                      : work.refusal == PlanRefusal::WallTooLarge ? "the wall's entries do not fit the matrix tables"
                                                                   : "no such plan";
    app_.history().finish(std::move(ticket), OpResult{409, why, {}});
    refuse(work.refusal);
    return;
  }
  progress_->setLabelText(label);
  progress_->setMaximum(static_cast<int>(work.script.size()));
  progress_->setValue(0);
  pending_ = work;
  pendingRecall_ = recall;
  // The operator's own recall takes the wall from a running tour, by the
  // operation table's rule, as from every other front end.
  if (recall) app_.wall().operatorActs("plan-recall");
  // The progress maximum is the number of steps in the script. The id returned by submit is the
  // one that cancel, progress and finished compare against.
  running_ = app_.runner().submit(work.script);
  app_.history().track(running_, std::move(ticket), work.script);
}

// Only NotSaved and WallTooLarge show a box. The other refusals end silently, although run has
// already recorded them in the history.
void PlanController::refuse(PlanRefusal refusal) {
  switch (refusal) {
    case PlanRefusal::NotSaved: showError(tr("没有保存此预案"), tr("错误提示", "recall")); return;
    case PlanRefusal::WallTooLarge:
      showError(tr("幕墙单元太多,矩阵表放不下此预案"), tr("错误提示", "recall"));
      return;
    case PlanRefusal::None:
    case PlanRefusal::OutOfRange:
    case PlanRefusal::NoSelection: return;
  }
}

// Reuses the single non-modal box, so a new error replaces the title and text of one that is still
// on screen.
void PlanController::showError(const QString& text, const QString& title) {
  message_->setWindowTitle(title);
  message_->setText(text);
  message_->show();
  message_->raise();
}

// Reports for any other script are ignored. When steps were dropped, the port note is shown even
// if the run was also cancelled. scriptFinished carries true unless the run was cancelled, even
// when steps were dropped.
void PlanController::finished(const ScriptReport& report) {
  if (report.id != running_) return;
  progress_->reset();
  progress_->hide();
  if (pending_) {
    const PlanWork work = std::move(*pending_);
    pending_.reset();
    if (report.cancelled || report.dropped > 0) {
      window_.showNote(report.dropped > 0 ? tr("方案未发送完整：端口未打开，墙上方案未改变")
                                          : tr("方案操作已取消，墙上方案未改变"));
    } else if (pendingRecall_) {
      commitListRecall(app_.session(), work);
    } else {
      commitPlanSave(app_.session(), work);
    }
  }
  emit scriptFinished(!report.cancelled);
}

}  // namespace wall
