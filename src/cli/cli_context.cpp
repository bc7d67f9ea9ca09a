/*
 * Builds the settings file and the session lazily for one command-line run. On first use it
 * decides whether changes may be written: when the port owner lock names another owner, changes
 * are held, then discarded and refused at flush; otherwise a write-behind saver stores them.
 * session() goes through settings(), so this decision comes before any load. The destructor
 * flushes last and prints a failure unless it was a refusal.
 */
#include "cli/cli_context.h"

#include "io/port_owner_lock.h"

#include <iostream>

#include "cli/arg_parse.h"
#include "cli/usage_error.h"
#include "core/app/session.h"
#include "io/settings_write_behind.h"

namespace wall::cli {

CliContext::CliContext() = default;

CliContext::~CliContext() {
  session_.reset();
  if (!flush() && !refusedWrites_) std::cerr << "wallctl: " << flushError() << "\n";
  saver_.reset();
}

SettingsFile& CliContext::settings() {
  if (!settings_) {
    settings_ = std::make_unique<SettingsFile>(locateSettingsFile(settingsOption, executableDir));
    // When holdsTheLock is set, the owner is not looked up and the saver is built.
    if (!holdsTheLock) owner_ = PortOwnerLock::ownerOf(settings_->path());
    if (owner_) {
      // Changes stay pending, never saved: flush() refuses them.
      settings_->setSaveRequest([] {});
    } else {
      saver_ = std::make_unique<SettingsWriteBehind>(*settings_);
    }
  }
  return *settings_;
}

std::string CliContext::settingsPath() const {
  // Gives the path without creating the settings object.
  return settings_ ? settings_->path() : locateSettingsFile(settingsOption, executableDir);
}

Session& CliContext::session() {
  if (!session_) {
    session_ = std::make_unique<Session>(settings(), executableDir);
    session_->load();
  }
  return *session_;
}

bool CliContext::flush() {
  // Once a refusal happens, refusedWrites_ stays set, so every later flush fails even with nothing
  // pending.
  if (owner_ && settings_ && settings_->hasUnsavedChanges()) {
    settings_->discardUnsaved();
    refusedWrites_ = true;
  }
  if (refusedWrites_) return false;
  return !saver_ || saver_->flush();
}

std::string CliContext::flushError() {
  if (refusedWrites_) {
    return *owner_ + " owns the wall: this change was not made, so that nothing is written behind its back. "
                     "Use the verbs it carries out (wallctl op --help), or stop it first";
  }
  return "could not save " + settings().path() + ": " + settings().lastError();
}

void CliContext::save() {
  // The second argument is 2 for a refusal and 1 for a failed save.
  if (!flush()) throw CommandFailure(flushError(), refusedWrites_ ? 2 : 1);
}

Selection CliContext::selection() {
  // Without --select, the command works on the single unit at row 0, column 0.
  if (selectOption.empty()) return Selection::unit(0, 0);
  const Selection sel = parseSelection(selectOption);
  const int rows = session().rows();
  const int cols = session().columns();
  // For example, "3,0,1,0" is refused because its bottom row 1 lies above top row 3.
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
