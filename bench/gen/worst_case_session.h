#pragma once
// A session loaded from the worst-case Setting.ini, in a temporary folder
// of its own that goes with it.

#include <memory>
#include <string>

#include "core/app/session.h"
#include "core/settings/settings_file.h"

namespace wall::bench {

struct WorstCaseSession {
  // `name` tells the folder apart ("plansbench" ...).
  explicit WorstCaseSession(const std::string& name);
  ~WorstCaseSession();
  WorstCaseSession(const WorstCaseSession&) = delete;
  WorstCaseSession& operator=(const WorstCaseSession&) = delete;

  std::string dir;
  std::string path;  // dir + "/Setting.ini"
  std::unique_ptr<SettingsFile> file;
  std::unique_ptr<Session> session;
};

}  // namespace wall::bench
