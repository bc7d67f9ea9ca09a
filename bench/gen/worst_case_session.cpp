/*
 * Writes the worst-case settings text into a new temporary folder and loads a session from it; on
 * destruction, the session is released before its settings file, and then the folder is deleted.
 */
#include "gen/worst_case_session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gen/worst_case_settings.h"

namespace wall::bench {

WorstCaseSession::WorstCaseSession(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (name + ".XXXXXX")).string();
  // mkdtemp replaces the trailing XXXXXX in place, so each session gets a folder of its own.
  dir = mkdtemp(pattern.data());
  path = dir + "/Setting.ini";
  std::ofstream(path, std::ios::binary) << worstCaseSettingsText();
  file = std::make_unique<SettingsFile>(path);
  session = std::make_unique<Session>(*file, dir);
  session->load();
}

WorstCaseSession::~WorstCaseSession() {
  // The session was built on *file, so it goes first; the folder is removed only once both are
  // gone.
  session.reset();
  file.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace wall::bench
