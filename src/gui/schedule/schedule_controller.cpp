/*
 * Turns the running wall's schedule and tour notices into messages for the operator and owns the
 * two schedule dialogs. The constructor creates the timer dialog at once and connects
 * WallService's signals: each becomes a status bar note, and recall refusals, skipped tour steps,
 * held timers and skipped timers are also noted in the traffic window when one exists. The tour
 * dialog is created lazily by tourDialog, which openTours goes through.
 */
#include "gui/schedule/schedule_controller.h"

#include "core/plans/plan_store.h"
#include "gui/app/main_window.h"
#include "gui/link/traffic_window.h"
#include "gui/schedule/timer_dialog.h"
#include "gui/schedule/tour_dialog.h"
#include "io/app_context.h"
#include "io/wall_service.h"

namespace wall {

ScheduleController::ScheduleController(AppContext& app, MainWindow& window)
    : QObject(&window), app_(app), window_(window) {
  form26_ = new TimerDialog(app.session(), &window);
  // Qt::Window gives the child its own top-level window while the main window stays its parent and
  // owner.
  form26_->setWindowFlag(Qt::Window);
  WallService& wall = app_.wall();
  connect(&wall, &WallService::recallRefused, this, [this](int plan, int refusal) {
    if (TrafficWindow* traffic = window_.trafficWindow()) {
      // The refusal arrives as an int and is cast back; NotSaved gets its own text, and every
      // other refusal is reported as no such plan.
      traffic->note(static_cast<PlanRefusal>(refusal) == PlanRefusal::NotSaved
                        ? tr("预案 %1 没有保存: 调用通知已忽略").arg(plan)
                        : tr("没有预案 %1: 调用通知已忽略").arg(plan));
    }
  });
  connect(&wall, &WallService::recallCutShort, this, [this](int plan) {
    window_.showNote(tr("预案 %1 的调用没有完整发出").arg(plan));
  });
  // The running tour on the status bar: its step and the next one, a step
  // skipped, and a stop no one asked the tour for.
  connect(&wall, &WallService::tourStep, this, [this](int tour, int step, int plan) {
    const TourPlayer& player = app_.wall().tour();
    // The next step's plan comes from the player only while it runs; otherwise the step's own plan
    // is shown as the next one.
    const int next = player.running() ? player.tour().steps[static_cast<std::size_t>(player.nextStep())].plan : plan;
    window_.showNote(tr("轮巡 %1: 第 %2 步, 预案 %3; 下一步: 预案 %4").arg(tour).arg(step).arg(plan).arg(next));
  });
  connect(&wall, &WallService::tourStepSkipped, this, [this](int tour, int step, int plan, const QString& why) {
    const QString line = tr("轮巡 %1: 第 %2 步 (预案 %3) 跳过: %4").arg(tour).arg(step).arg(plan).arg(why);
    if (TrafficWindow* traffic = window_.trafficWindow()) traffic->note(line);
    window_.showNote(line);
  });
  connect(&wall, &WallService::tourChanged, this, [this](int tour, const QString& state, const QString& reason) {
    if (state == QLatin1String("stopped")) {
      // A non-empty reason marks a stop the tour was not asked for; the note then gives a fixed
      // explanation rather than the reason text.
      window_.showNote(reason.isEmpty() ? tr("轮巡 %1 已停止").arg(tour)
                                        : tr("轮巡 %1 已停止: 操作员的调用或切换接管了幕墙").arg(tour));
    } else if (state == QLatin1String("paused")) {
      window_.showNote(tr("轮巡 %1 已暂停").arg(tour));
    }
  });
  connect(&wall, &WallService::tourTimerFired, this, [this](int slot, bool done) {
    // Only a firing that failed to start the tour is reported.
    if (!done) window_.showNote(tr("轮巡定时 %1: 轮巡没有启动").arg(slot));
  });
  connect(&wall, &WallService::timerHeld, this, [this](int slot, const QString& alarm) {
    // Timer slots arrive zero-based and are shown one-based: slot 0 reads as timer 1.
    const QString line = tr("定时 %1: 报警 %2 未清除, 本次不执行").arg(slot + 1).arg(alarm);
    if (TrafficWindow* traffic = window_.trafficWindow()) traffic->note(line);
    window_.showNote(line);
  });
  connect(&wall, &WallService::timerSkipped, this, [this](int slot) {
    const QString line = tr("定时 %1: 上一次的执行还没有结束, 本次跳过").arg(slot + 1);
    if (TrafficWindow* traffic = window_.trafficWindow()) traffic->note(line);
    window_.showNote(line);
  });
}

TourDialog* ScheduleController::tourDialog() {
  // Created on the first call and kept; later calls return the same dialog.
  if (!tours_) {
    tours_ = new TourDialog(app_, &window_);
    tours_->setWindowFlag(Qt::Window);
  }
  return tours_;
}

void ScheduleController::openTours() {
  TourDialog* d = tourDialog();
  d->show();
  d->raise();
}

void ScheduleController::openDialog() {
  form26_->show();
  form26_->raise();
}

}  // namespace wall
