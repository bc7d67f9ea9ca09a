#pragma once
// Every change of state as one JSON event, for the WebSocket stream and the
// line protocol's `watch`: made at once from the session's notices (the
// same ones the desktop's views update from), the power the API sent, the
// ports' state, the recall notices and the running scripts' progress.
//
//   {"event":"wall","data":{...GET /api/v1/wall...}}
//   {"event":"plans"|"windows"|"timers"|"ports"|"sources","data":{...}}
//   {"event":"recall","plan":N,"recalled":true|false}   once the recall went out (or not)
//   {"event":"timer","slot":S,"fired":true}             a timer entry fired
//   {"event":"timer","slot":S,"skipped":true}           ...came due while its last run went on
//   {"event":"progress","script":ID,"done":D,"total":T}
//   {"event":"tours","data":{...GET /api/v1/tours...}}     a tour defined or deleted
//   {"event":"tour","tour":N,"state":"started"|"stopped"|"paused"|"resumed"[,"reason":R]}
//   {"event":"tour","tour":N,"step":S,"plan":P,"shown":true}         a step went out
//   {"event":"tour","tour":N,"step":S,"plan":P,"skipped":true,"why":W}
//   {"event":"alarm","alarm":N,"name":A,"state":"raised"|"waiting"|"cleared"|"failed"[,"reason":R]}
//   {"event":"alarms","data":{...GET /api/v1/alarms...}}  after each of those, and when one is defined or deleted
//   {"event":"history","data":{...one row of GET /api/v1/history...}}   a row was recorded

#include <QByteArray>
#include <QObject>

#include "core/app/session_changes.h"

namespace wall {
class Session;
class WallService;
namespace remote {

class WallApi;

class EventHub : public QObject {
  Q_OBJECT
 public:
  EventHub(WallApi& api, QObject* parent = nullptr);
  ~EventHub() override;
  // The running wall's recall notices and timer firings.
  void watchWall(WallService& wall);

  // What a new listener gets first: the wall, the plans, the windows.
  QList<QByteArray> snapshot() const;

 signals:
  void event(const QByteArray& json);

 private:
  void onChanges(Changes c);
  void send(const char* name, const QJsonObject& data);

  WallApi& api_;
  Session& session_;
  int listener_ = 0;
};

}  // namespace remote
}  // namespace wall
