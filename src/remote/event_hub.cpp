/*
 * Turns the session's change notices, script progress, recorded history rows, port state changes
 * and a wall service's signals into compact JSON events sent through the `event` signal. Whole
 * views go out as {"event","data"} pairs through `send`; single happenings such as a recall,
 * timer, tour step or alarm go out as flat objects built in place. The constructor subscribes to
 * the session and the destructor unsubscribes, while a wall service's signals come only after
 * `watchWall` is called for it. `snapshot` gives a new listener the current views before the
 * stream goes on.
 */
#include "remote/event_hub.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "core/app/session.h"
#include "io/app_context.h"
#include "io/operation_history.h"
#include "io/port_bank.h"
#include "io/wall_service.h"
#include "remote/wall_api.h"

namespace wall::remote {

namespace {

// Compact JSON has no line breaks, so each event fits on one line of the line protocol.
QByteArray compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

QJsonObject named(const char* name, const QJsonObject& data) {
  return QJsonObject{{"event", QLatin1String(name)}, {"data", data}};
}

}  // namespace

EventHub::EventHub(WallApi& api, QObject* parent) : QObject(parent), api_(api), session_(api.app().session()) {
  // The returned id is kept for the destructor's `unlisten`; the callback holds `this`, so it must
  // not outlive the hub.
  listener_ = session_.listen([this](Changes c) { onChanges(c); });
  connect(&api_, &WallApi::scriptProgress, this, [this](quint64 id, int done, int total) {
    // The script id is passed as `qint64` because that is the widest integer a `QJsonValue` takes.
    emit event(compact(QJsonObject{{"event", "progress"}, {"script", static_cast<qint64>(id)}, {"done", done}, {"total", total}}));
  });
  // Each history row once it is written.
  connect(&api_.app().history(), &OperationHistory::recorded, this,
          [this](const HistoryEntry& e) { send("history", historyEntryJson(e)); });
  for (int d = kFirstDevice; d <= kLastDevice; ++d) {
    // Any change of state on any port resends the whole ports view, not just that port.
    connect(&api_.app().ports().port(d), &SerialPort::stateChanged, this, [this] { send("ports", api_.portsJson()); });
  }
}

EventHub::~EventHub() { session_.unlisten(listener_); }

void EventHub::watchWall(WallService& wall) {
  connect(&wall, &WallService::recallNotice, this, [this](int plan, bool recalled) {
    emit event(compact(QJsonObject{{"event", "recall"}, {"plan", plan}, {"recalled", recalled}}));
  });
  connect(&wall, &WallService::timerFired, this, [this](int slot) {
    emit event(compact(QJsonObject{{"event", "timer"}, {"slot", slot}, {"fired", true}}));
  });
  connect(&wall, &WallService::timerSkipped, this, [this](int slot) {
    emit event(compact(QJsonObject{{"event", "timer"}, {"slot", slot}, {"skipped", true}}));
  });
  connect(&wall, &WallService::timerHeld, this, [this](int slot, const QString& alarm) {
    // A timer held back by an alarm looks like a skipped timer with the alarm's name added.
    emit event(compact(QJsonObject{{"event", "timer"}, {"slot", slot}, {"skipped", true}, {"alarm", alarm}}));
  });
  connect(&wall, &WallService::tourChanged, this, [this](int tour, const QString& state, const QString& reason) {
    QJsonObject o{{"event", "tour"}, {"tour", tour}, {"state", state}};
    if (!reason.isEmpty()) o.insert("reason", reason);
    emit event(compact(o));
    // The whole view too: a page shows the running tour from it.
    send("tours", api_.toursJson());
  });
  connect(&wall, &WallService::tourStep, this, [this](int tour, int step, int plan) {
    emit event(compact(QJsonObject{{"event", "tour"}, {"tour", tour}, {"step", step}, {"plan", plan}, {"shown", true}}));
    send("tours", api_.toursJson());
  });
  connect(&wall, &WallService::alarmChanged, this,
          [this](int alarm, const QString& name, const QString& state, const QString& reason) {
            QJsonObject o{{"event", "alarm"}, {"alarm", alarm}, {"name", name}, {"state", state}};
            if (!reason.isEmpty()) o.insert("reason", reason);
            emit event(compact(o));
            // The whole picture too, for a page that shows it.
            send("alarms", api_.alarmsJson());
          });
  // Unlike a shown step, a skipped step does not resend the whole tours view.
  connect(&wall, &WallService::tourStepSkipped, this, [this](int tour, int step, int plan, const QString& why) {
    emit event(compact(QJsonObject{
        {"event", "tour"}, {"tour", tour}, {"step", step}, {"plan", plan}, {"skipped", true}, {"why", why}}));
  });
}

QList<QByteArray> EventHub::snapshot() const {
  // Timers and alarms are not in the snapshot; they reach a listener only when they next change.
  return {compact(named("wall", api_.wallJson())), compact(named("sources", api_.sourcesJson())),
          compact(named("plans", api_.plansJson())), compact(named("windows", api_.windowsJson())),
          compact(named("ports", api_.portsJson())), compact(named("tours", api_.toursJson()))};
}

void EventHub::send(const char* name, const QJsonObject& data) { emit event(compact(named(name, data))); }

void EventHub::onChanges(Changes c) {
  // One notice can cause several events, in this order: a notice carrying `Change::product` sends
  // wall, then sources, then plans.
  if (c.any(Change::sources | Change::wallShape | Change::product | Change::colours | Change::power)) send("wall", api_.wallJson());
  if (c.any(Change::product | Change::matrices)) send("sources", api_.sourcesJson());
  if (c.any(Change::plans | Change::product)) send("plans", api_.plansJson());
  if (c.has(Change::windows)) send("windows", api_.windowsJson());
  if (c.has(Change::schedule)) send("timers", api_.timersJson());
  if (c.has(Change::ports)) send("ports", api_.portsJson());
  if (c.has(Change::tours)) send("tours", api_.toursJson());
  if (c.has(Change::alarms)) send("alarms", api_.alarmsJson());
}

}  // namespace wall::remote
