/*
 * Reads and replaces the settings file through POSIX calls. A FileStamp (device, inode, size and
 * modification time to the nanosecond) identifies a version of a file, so a caller can compare
 * stamps to tell whether the file changed. Replacement runs in two steps: prepareReplacement
 * writes and flushes a temporary file beside the target, then commitReplacement renames it over
 * the target and flushes the folder, or discardReplacement deletes it. Temporary names of the form
 * ".<name>.<pid>.<counter>.tmp" let removeStaleTemporaryFiles delete the ones left by processes
 * that no longer exist.
 */
#include "core/settings/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace wall {

namespace {

std::string errnoText(const std::string& what, const std::string& path) {
  // strerror(errno) is read here, so this must be called before any other call that may change
  // errno.
  return what + " " + path + ": " + std::strerror(errno);
}

FileStamp stampFrom(const struct stat& st) {
  FileStamp s;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.mtimeSeconds = st.st_mtim.tv_sec;
  s.mtimeNanoseconds = st.st_mtim.tv_nsec;
  return s;
}

// "a/b" gives "a", "/b" gives "/", and "b" gives ".".
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A symbolic link is saved through: the link stays and its target changes.
std::string resolveLink(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  // realpath follows the whole chain of links, so the path written to is that of the final file.
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;  // a dangling link: replaced by the file
  std::string target(real);
  std::free(real);
  return target;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // After a short write only the written part is removed and the loop sends the rest; EINTR
    // retries the write.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string temporaryPrefix(const std::string& name) { return "." + name + "."; }

// A new temporary file beside the target, created with the default
// permissions (0666 less the umask).
int createTemporary(const std::string& folder, const std::string& name, std::string& tempPath) {
  // The pid keeps processes apart, and the atomic counter keeps calls within one process apart.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + "/" + temporaryPrefix(name) + std::to_string(::getpid()) + "." +
               std::to_string(counter.fetch_add(1)) + ".tmp";
    // O_EXCL refuses an existing name, and only that error moves on to the next counter; after 100
    // collisions the result is -1.
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::optional<FileStamp> stampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return stampFrom(st);
}

std::optional<FileContents> readWholeFile(const std::string& path, std::int64_t maxSize, std::string& error) {
  error.clear();
  // O_NONBLOCK keeps open from waiting on a FIFO; anything but a regular file is rejected after
  // fstat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errnoText("cannot open", path);
    return std::nullopt;
  }
  FileContents contents;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error = errnoText("cannot examine", path);
  } else if (!S_ISREG(st.st_mode)) {
    error = "not a regular file: " + path;
  } else if (st.st_size > maxSize) {
    error = "too large to be a settings file: " + path;
  }
  if (!error.empty()) {
    ::close(fd);
    return std::nullopt;
  }
  contents.stamp = stampFrom(st);
  contents.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t used = 0;
  while (true) {
    // Growing the buffer by 64 KiB lets a file that got longer after fstat be read to its end,
    // still capped by the maxSize check below.
    if (used == contents.bytes.size()) contents.bytes.resize(used + 65536);  // the file grew meanwhile
    const ssize_t n = ::read(fd, contents.bytes.data() + used, contents.bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errnoText("cannot read", path);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
    if (static_cast<std::int64_t>(used) > maxSize) {
      error = "too large to be a settings file: " + path;
      ::close(fd);
      return std::nullopt;
    }
  }
  contents.bytes.resize(used);
  ::close(fd);
  return contents;
}

std::optional<PreparedReplacement> prepareReplacement(const std::string& givenPath, std::string_view bytes,
                                                      std::string& error) {
  PreparedReplacement prepared;
  prepared.path = resolveLink(givenPath);
  const std::string folder = folderOf(prepared.path);
  // Creating the temporary file in the target's folder keeps the rename within one file system.
  const int fd = createTemporary(folder, nameOf(prepared.path), prepared.tempPath);
  if (fd < 0) {
    error = errnoText("cannot create a temporary file in", folder);
    return std::nullopt;
  }
  auto fail = [&](const std::string& what) -> std::optional<PreparedReplacement> {
    // The error text is built before close and unlink, so errno still describes the call that
    // failed.
    error = errnoText(what, prepared.tempPath);
    ::close(fd);
    ::unlink(prepared.tempPath.c_str());
    return std::nullopt;
  };
  struct stat old;
  if (::stat(prepared.path.c_str(), &old) == 0) {
    // Keep the file's permissions and, when we may, its owner: a file that
    // an administrator prepared must not become someone else's.
    ::fchmod(fd, old.st_mode & 07777);
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      // The result is ignored: when the change is refused, the file keeps the writer's owner.
      [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    }
  }
  if (!writeAll(fd, bytes)) return fail("cannot write");
  // The data reaches the disk before the rename makes it the target.
  if (::fsync(fd) != 0) return fail("cannot flush");
  struct stat written;
  // rename keeps the inode, size and modification time, so this stamp matches what stampOf returns
  // for the target after the commit.
  if (::fstat(fd, &written) != 0) return fail("cannot examine");
  if (::close(fd) != 0) {
    error = errnoText("cannot close", prepared.tempPath);
    ::unlink(prepared.tempPath.c_str());
    return std::nullopt;
  }
  prepared.stamp = stampFrom(written);
  return prepared;
}

std::optional<FileStamp> commitReplacement(const PreparedReplacement& prepared, std::string& error) {
  // On failure the target is left as it was and the temporary file is deleted.
  if (::rename(prepared.tempPath.c_str(), prepared.path.c_str()) != 0) {
    error = errnoText("cannot rename over", prepared.path);
    ::unlink(prepared.tempPath.c_str());
    return std::nullopt;
  }
  const std::string folder = folderOf(prepared.path);
  if (!syncFolder(folder)) {
    // The new file is in place but may not survive a power loss yet.
    error = errnoText("cannot flush the folder", folder);
    // The caller gets no stamp, although the target has already been replaced.
    return std::nullopt;
  }
  return prepared.stamp;
}

void discardReplacement(const PreparedReplacement& prepared) { ::unlink(prepared.tempPath.c_str()); }

std::optional<FileStamp> replaceFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const auto prepared = prepareReplacement(path, bytes, error);
  if (!prepared) return std::nullopt;
  return commitReplacement(*prepared, error);
}

void removeStaleTemporaryFiles(const std::string& givenPath) {
  // Links are resolved as in prepareReplacement, so the search runs in the folder where the
  // temporary files are created.
  const std::string path = resolveLink(givenPath);
  const std::string folder = folderOf(path);
  const std::string prefix = temporaryPrefix(nameOf(path));
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
    const std::string rest(name.substr(prefix.size()));
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    // Skips names that lack digits followed by a dot after the prefix, or whose pid is out of
    // range.
    if (end == rest.c_str() || *end != '.' || pid <= 0 || pid > INT_MAX) continue;
    // Signal 0 only checks whether the process exists: ESRCH means it is gone. EPERM means it runs
    // under another user, so its file stays, as do the current process's own files.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      ::unlink((folder + "/" + std::string(name)).c_str());
    }
  }
  ::closedir(dir);
}

}  // namespace wall
