#include "gui/schedule/schedule_controller.h"

#include "core/plans/plan_store.h"
#include "gui/app/main_window.h"
#include "gui/link/traffic_window.h"
#include "gui/schedule/timer_dialog.h"
#include "io/app_context.h"
#include "io/wall_service.h"

namespace wall {

ScheduleController::ScheduleController(AppContext& app, MainWindow& window)
    : QObject(&window), app_(app), window_(window) {
  form26_ = new TimerDialog(app.session(), &window);
  form26_->setWindowFlag(Qt::Window);
  WallService& wall = app_.wall();
  connect(&wall, &WallService::recallRefused, this, [this](int plan, int refusal) {
    if (TrafficWindow* traffic = window_.trafficWindow()) {
      traffic->note(static_cast<PlanRefusal>(refusal) == PlanRefusal::NotSaved
                        ? tr("预案 %1 没有保存: 调用通知已忽略").arg(plan)
                        : tr("没有预案 %1: 调用通知已忽略").arg(plan));
    }
  });
  connect(&wall, &WallService::recallCutShort, this, [this](int plan) {
    window_.showNote(tr("预案 %1 的调用没有完整发出").arg(plan));
  });
  connect(&wall, &WallService::timerSkipped, this, [this](int slot) {
    const QString line = tr("定时 %1: 上一次的执行还没有结束, 本次跳过").arg(slot + 1);
    if (TrafficWindow* traffic = window_.trafficWindow()) traffic->note(line);
    window_.showNote(line);
  });
}

void ScheduleController::openDialog() {
  form26_->show();
  form26_->raise();
}

}  // namespace wall
