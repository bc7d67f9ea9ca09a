#include "cli/cli_context.h"

#include <iostream>

#include "cli/arg_parse.h"
#include "cli/usage_error.h"
#include "core/app/session.h"
#include "io/settings_write_behind.h"

namespace wall::cli {

CliContext::CliContext() = default;

CliContext::~CliContext() {
  session_.reset();
  if (!flush()) {
    std::cerr << "wallctl: could not save " << settings_->path() << ": " << settings_->lastError() << "\n";
  }
  saver_.reset();
}

SettingsFile& CliContext::settings() {
  if (!settings_) {
    settings_ = std::make_unique<SettingsFile>(locateSettingsFile(settingsOption, executableDir));
    saver_ = std::make_unique<SettingsWriteBehind>(*settings_);
  }
  return *settings_;
}

Session& CliContext::session() {
  if (!session_) {
    session_ = std::make_unique<Session>(settings(), executableDir);
    session_->load();
  }
  return *session_;
}

bool CliContext::flush() { return !saver_ || saver_->flush(); }

Selection CliContext::selection() {
  if (selectOption.empty()) return Selection::unit(0, 0);
  const Selection sel = parseSelection(selectOption);
  const int rows = session().rows();
  const int cols = session().columns();
  if (sel.bottom < sel.top || sel.right < sel.left) {
    throw UsageError("--select " + selectOption + ": bottom above top or right left of left");
  }
  if (!sel.fitsWall(rows, cols)) {
    throw UsageError("--select " + selectOption + " is outside the wall of " + std::to_string(rows) + " x " +
                     std::to_string(cols) + " units");
  }
  return sel;
}

int CliContext::cmdForm() {
  if (cmdFormOption) return *cmdFormOption;
  // CmdForm's default follows the product type, as the program reads it.
  return session().values().cmdForm;
}

}  // namespace wall::cli
