/*
 * Checks with stat whether a path can serve as the settings file and, when it cannot, builds a
 * message naming the kind of file that is there.
 */
#include "core/settings/settings_path.h"

#include <sys/stat.h>

namespace wall {

std::string settingsPathRefusal(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};  // not there yet: it is created at the first save
  // stat follows symbolic links, so a link to a regular file is accepted here.
  if (S_ISREG(st.st_mode)) return {};
  const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                     : S_ISFIFO(st.st_mode) ? "a FIFO"
                     : S_ISCHR(st.st_mode)  ? "a character device"
                     : S_ISBLK(st.st_mode)  ? "a block device"
                     : S_ISSOCK(st.st_mode) ? "a socket"
                                            : "not a regular file";
  return path + " is " + what + ", not a settings file (a regular file is needed)";
}

}  // namespace wall
