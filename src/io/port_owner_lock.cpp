/*
 * Keeps one process at a time as owner of a wall's ports by taking an exclusive, non-blocking
 * flock on the settings path plus ".lock", and writing "program (pid N)" into that file as a
 * label. A second process whose lock is refused reads the label to name the owner. ownerOf probes
 * with a shared lock and takes no ownership. The descriptor stays open for as long as the lock is
 * held; release empties the label, unlocks and closes it.
 */
#include "io/port_owner_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wall {

namespace {

std::string readOwner(int fd) {
  char buffer[256] = {};
  // Reads from offset 0 whatever the file position is, at most 255 bytes. An empty file or a
  // failed read gives an empty label.
  const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return {};
  std::string text(buffer, static_cast<std::size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

PortOwnerLock::~PortOwnerLock() { release(); }

std::string PortOwnerLock::lockPathFor(const std::string& settingsPath) { return settingsPath + ".lock"; }

std::optional<std::string> PortOwnerLock::acquire(const std::string& settingsPath, const std::string& program) {
  // flock locks belong to each open file description, so a lock this object still held would
  // refuse its own second open; releasing first avoids that.
  release();
  refusedInUse_ = false;
  owner_.clear();
  const std::string path = lockPathFor(settingsPath);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot open the lock file " + path + ": " + std::strerror(errno);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    std::string owner = readOwner(fd);
    ::close(fd);
    // Only EWOULDBLOCK means a live holder; any other error is reported with its own text, and
    // refusedInUse_ stays false.
    if (err != EWOULDBLOCK) return "cannot lock " + path + ": " + std::strerror(err);
    refusedInUse_ = true;
    owner_ = owner;
    if (owner.empty()) owner = "another process";
    return "the wall's ports are in use by " + owner + " (lock " + path + "); stop it first";
  }
  const std::string text = program + " (pid " + std::to_string(getpid()) + ")\n";
  // Truncating first matters because a shorter label, such as "(pid 9)", would otherwise leave the
  // tail of a longer old one behind it.
  if (ftruncate(fd, 0) != 0 || pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
    // The lock holds without its label; a second process names no owner.
  }
  fd_ = fd;
  path_ = path;
  return std::nullopt;
}

std::optional<std::string> PortOwnerLock::ownerOf(const std::string& settingsPath) {
  const std::string path = lockPathFor(settingsPath);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;  // no lock file: nobody ever owned it
  std::optional<std::string> owner;
  // A shared probe: it fails only while an owner holds the lock exclusively.
  if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
    std::string label = readOwner(fd);
    owner = label.empty() ? std::string("another process") : label;
  } else {
    // The probe's shared lock is dropped at once, so it never makes a concurrent acquire fail.
    flock(fd, LOCK_UN);
  }
  ::close(fd);
  return owner;
}

std::string PortOwnerLock::socketPathFor(const std::string& settingsPath) { return settingsPath + ".owner"; }

void PortOwnerLock::release() {
  if (fd_ < 0) return;
  // Emptied first, so a file left behind names nobody.
  if (ftruncate(fd_, 0) != 0) {
  }
  flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace wall
