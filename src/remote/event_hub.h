#pragma once
// Every change of state as one JSON event, for the WebSocket stream and the
// line protocol's `watch`: made at once from the session's notices (the
// same ones the desktop's views update from), the power the API sent, the
// ports' state, the recall notices and the running scripts' progress.
//
//   {"event":"wall","data":{...GET /api/v1/wall...}}
//   {"event":"plans"|"windows"|"timers"|"ports"|"sources","data":{...}}
//   {"event":"recall","plan":N,"recalled":true|false}
//   {"event":"progress","script":ID,"done":D,"total":T}

#include <QByteArray>
#include <QObject>

#include "core/app/session_changes.h"

namespace wall {
class Session;
namespace remote {

class HeadlessSchedule;
class WallApi;

class EventHub : public QObject {
  Q_OBJECT
 public:
  EventHub(WallApi& api, QObject* parent = nullptr);
  ~EventHub() override;
  void watchSchedule(HeadlessSchedule& schedule);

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
