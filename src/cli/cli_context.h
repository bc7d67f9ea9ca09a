#pragma once
// What every wallctl command shares: the global options, the settings file
// they point at and the same session the desktop program builds over it
// (so that one file behaves the same in both), opened on first use. Writes
// go out through the write-behind saver and are flushed when the command
// ends.

#include <memory>
#include <optional>
#include <string>

#include "core/link/selection.h"
#include "core/settings/settings_file.h"

namespace wall {
class Session;
class SettingsWriteBehind;
}  // namespace wall

namespace wall::cli {

class CliContext {
 public:
  // Global options, filled in by the command-line parser.
  std::string settingsOption;          // --settings FILE
  std::string selectOption;            // --select TOP,LEFT,BOTTOM,RIGHT
  std::optional<int> cmdFormOption;    // --cmd-form N
  std::string executableDir;           // where wallctl lives, ending in '/'
  // Set while this run holds the wall's lock itself: the owner the lock
  // then names is this run, whose writes are its own to save.
  bool holdsTheLock = false;

  CliContext();
  ~CliContext();
  CliContext(const CliContext&) = delete;
  CliContext& operator=(const CliContext&) = delete;

  SettingsFile& settings();
  // The settings file's path, without reading the file: what a command
  // handed to the wall's owner needs (a worst-case file takes a while to read).
  std::string settingsPath() const;
  // The session over the settings file, loaded as the program loads it
  // (Row and Col held to 1..30, the product's defaults ...).
  Session& session();
  // Saves what the command changed, now. False when the file could not be
  // written (settings().lastError() says why).
  bool flush();
  // Why the last flush failed, as wallctl says it.
  std::string flushError();
  bool writesRefused() const { return refusedWrites_; }
  // flush(), or a CommandFailure saying why not: exit 2 when another program
  // owns the wall and the change was refused, 1 when the disk failed.
  void save();
  // The selection: --select, checked against the wall the session holds;
  // unit (0,0) when not given.
  Selection selection();
  // The command format: --cmd-form, else CmdForm of the settings.
  int cmdForm();

 private:
  std::unique_ptr<SettingsFile> settings_;
  std::unique_ptr<SettingsWriteBehind> saver_;
  std::unique_ptr<Session> session_;
  // The program that owned the wall when the file was opened: wallctl then
  // writes nothing behind its back.
  std::optional<std::string> owner_;
  bool refusedWrites_ = false;
};

}  // namespace wall::cli
