#pragma once
// The application object: what main makes once and hands to the feature
// controllers — the settings file and the session over it, the write-behind
// saver that keeps every save off the user-interface thread, the five
// serial ports, the script runner and the running wall. The desktop
// program, wallctl's port commands and the remote service all run on one of
// these; one per wall, so a process could hold several.

#include <memory>

namespace wall {

class PortBank;
class ScriptRunner;
class Session;
class SettingsFile;
class SettingsWriteBehind;
class WallService;
class OperationHistory;

class AppContext {
 public:
  // The ports take the session's port settings (they are opened later, by
  // the port-opening procedure). The file and the session must outlive this.
  AppContext(SettingsFile& file, Session& session);
  // Stops the runner (running scripts cancelled), closes the ports, then
  // saves what is still pending.
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  SettingsFile& file() { return file_; }
  Session& session() { return session_; }
  PortBank& ports() { return *ports_; }
  ScriptRunner& runner() { return *runner_; }
  SettingsWriteBehind& saver() { return *saver_; }
  // The running wall on these ports (made at first use; it runs nothing
  // until its host starts it).
  WallService& wall();
  // The operation history, kept beside the settings file (made at first
  // use; its database opens when first written or read).
  OperationHistory& history();

  // At close: cancels every script and saves what is pending now, on the
  // calling thread. True when nothing is left unsaved.
  bool shutDown();

 private:
  SettingsFile& file_;
  Session& session_;
  std::unique_ptr<SettingsWriteBehind> saver_;
  std::unique_ptr<PortBank> ports_;
  std::unique_ptr<ScriptRunner> runner_;
  std::unique_ptr<WallService> wall_;
  std::unique_ptr<OperationHistory> history_;
};

}  // namespace wall
