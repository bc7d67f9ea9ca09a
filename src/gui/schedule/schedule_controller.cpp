#include "gui/schedule/schedule_controller.h"

#include "core/app/schedule_operations.h"
#include "core/app/session.h"
#include "gui/app/main_window.h"
#include "gui/link/traffic_window.h"
#include "gui/schedule/timer_dialog.h"
#include "io/package_queue.h"
#include "io/port_bank.h"
#include "io/script_runner.h"
#include "io/serial_port.h"
#include "io/app_context.h"

namespace wall {

ScheduleController::ScheduleController(AppContext& app, MainWindow& window)
    : QObject(&window), app_(app), window_(window) {
  notices_ = app.ports().port(kWallDevice).tapReceived();
  form26_ = new TimerDialog(app.session(), &window);
  form26_->setWindowFlag(Qt::Window);
}

void ScheduleController::openDialog() {
  form26_->show();
  form26_->raise();
}

void ScheduleController::readNotices() {
  TrafficWindow* traffic = window_.trafficWindow();
  while (auto package = notices_->tryPop()) {
    // Notices are acted on while receive monitoring is on, as the traffic
    // window shows what was received.
    if (!traffic || !traffic->monitoring()) {
      scanner_.reset();
      continue;
    }
    for (int planIndex : scanner_.feed(*package)) {
      RecallNoticeOutcome out = actOnRecallNotice(app_.session(), planIndex);
      if (out.refusal == PlanRefusal::None) {
        app_.runner().submit(out.script, ScriptKind::Sequence);
      } else {
        traffic->note(out.refusal == PlanRefusal::NotSaved
                          ? tr("预案 %1 没有保存: 调用通知已忽略").arg(planIndex + 1)
                          : tr("没有预案 %1: 调用通知已忽略").arg(planIndex + 1));
      }
    }
  }
}

void ScheduleController::tick(const CivilTime& now) {
  readNotices();
  Session& session = app_.session();
  for (int slot : watch_.tick(session.timers(), session.timerSystemEnabled(), toCivilSeconds(now))) {
    app_.runner().submit(fireTimerEntry(session, slot), ScriptKind::Sequence);
  }
}

}  // namespace wall
