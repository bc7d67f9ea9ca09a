#include "io/app_context.h"

#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "io/history_store.h"
#include "io/operation_history.h"
#include "io/port_bank.h"
#include "io/script_runner.h"
#include "io/settings_write_behind.h"
#include "io/text_lookup.h"
#include "io/wall_service.h"

namespace wall {

AppContext::AppContext(SettingsFile& file, Session& session)
    : file_(file),
      session_(session),
      saver_(std::make_unique<SettingsWriteBehind>(file)),
      ports_(std::make_unique<PortBank>()) {
  installTextLookup();
  for (int d = kFirstDevice; d <= kLastDevice; ++d) ports_->port(d).setSettings(session_.portSettings(d));
  runner_ = std::make_unique<ScriptRunner>(*ports_);
}

AppContext::~AppContext() {
  // No tour step may follow the cancels below.
  if (wall_) wall_->tourRequest(TourRequest{TourAction::Stop, 0});
  if (wall_) wall_->forgetAlarms();
  // Rows still queued are written before the database closes.
  history_.reset();
  runner_.reset();  // cancels what runs and waits for its thread
  ports_.reset();
  wall_.reset();    // after the ports: its demo wall stands behind them
  saver_.reset();   // flushes
}

WallService& AppContext::wall() {
  if (!wall_) wall_ = std::make_unique<WallService>(*this);
  return *wall_;
}

OperationHistory& AppContext::history() {
  if (!history_) {
    // [History] RetentionDays: how long rows are kept (0: for ever).
    const int days = file_.readInt("History", "RetentionDays", HistoryStore::kDefaultRetentionDays);
    history_ = std::make_unique<OperationHistory>(*this, HistoryStore::pathBeside(QString::fromStdString(file_.path())), days);
  }
  return *history_;
}

bool AppContext::shutDown() {
  runner_->cancelAll();
  return saver_->flush();
}

}  // namespace wall
