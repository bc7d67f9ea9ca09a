#pragma once
// Only one process drives the wall's ports: the desktop program or
// `wallctl serve`. The owner holds an advisory lock on a file beside the
// settings file ("Setting.ini.lock") that names it (program and pid), so a
// second one is refused with a message naming the owner instead of both
// fighting over the line. The lock goes with the process, even when it
// crashes; the file itself stays and is reused.

#include <optional>
#include <string>

namespace wall {

class PortOwnerLock {
 public:
  PortOwnerLock() = default;
  ~PortOwnerLock();
  PortOwnerLock(const PortOwnerLock&) = delete;
  PortOwnerLock& operator=(const PortOwnerLock&) = delete;

  // The lock file that guards the ports a settings file describes.
  static std::string lockPathFor(const std::string& settingsPath);

  // Takes the lock for `program`. Nothing on success; else the message to
  // show, naming the owner ("wallctl serve (pid 1234)") when known.
  std::optional<std::string> acquire(const std::string& settingsPath, const std::string& program);
  bool held() const { return fd_ >= 0; }
  // Who owns the wall of `settingsPath` now ("wallctl serve (pid 1234)"), or
  // nothing when no program holds its lock. Takes nothing.
  static std::optional<std::string> ownerOf(const std::string& settingsPath);
  // The local socket where the wall's owner takes other programs' requests.
  static std::string socketPathFor(const std::string& settingsPath);
  // After a refusal because another process holds the lock: true, and who
  // it is ("wallctl serve (pid 1234)"; empty when unknown), for a front end
  // that says so in the operator's language.
  bool refusedInUse() const { return refusedInUse_; }
  const std::string& owner() const { return owner_; }
  void release();

 private:
  int fd_ = -1;
  std::string path_;
  bool refusedInUse_ = false;
  std::string owner_;
};

}  // namespace wall
