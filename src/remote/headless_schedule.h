#pragma once
// What the desktop program's window keeps running, without a window: the
// timer system's 100 ms tick (due entries fired through the script runner),
// the processor's recall notices on the wall port, and roll polling when
// its switch was left on. Everything it sends goes through the runner as a
// sequence, so the API's commands go out between its steps.

#include <QObject>
#include <QTimer>
#include <memory>

#include "core/matrix/roll_poller.h"
#include "core/schedule/recall_notice.h"
#include "core/schedule/timer_watch.h"

namespace wall {

class AppContext;
class PackageQueue;

namespace remote {

class HeadlessSchedule : public QObject {
  Q_OBJECT
 public:
  explicit HeadlessSchedule(AppContext& app, QObject* parent = nullptr);

  void start();
  bool rolling() const { return roll_.running(); }

 signals:
  // A recall notice from the processor: the plan (from 1) and whether it
  // was acted on (a plan never saved, or beyond the count, is ignored).
  void recallNotice(int plan, bool recalled);
  // A timer entry fired.
  void timerFired(int slot);

 private:
  void tick();
  void rollTick();

  AppContext& app_;
  TimerWatch watch_;
  RecallNoticeScanner scanner_;
  std::shared_ptr<PackageQueue> notices_;
  RollPoller roll_;
  QTimer tick_;
  QTimer rollTimer_;
};

}  // namespace remote
}  // namespace wall
