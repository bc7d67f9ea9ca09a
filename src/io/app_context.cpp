#include "io/app_context.h"

#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "io/port_bank.h"
#include "io/script_runner.h"
#include "io/settings_write_behind.h"
#include "io/text_lookup.h"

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
  runner_.reset();  // cancels what runs and waits for its thread
  ports_.reset();
  saver_.reset();   // flushes
}

bool AppContext::shutDown() {
  runner_->cancelAll();
  return saver_->flush();
}

}  // namespace wall
