#pragma once
// What may be the settings file: a regular file, or a path where one will be
// created. A FIFO would block the read; a device or a folder is no text.

#include <string>

namespace wall {

// Why `path` cannot be the settings file: it exists and is not a regular
// file. Empty when it is a regular file, a link to one, or not there yet.
std::string settingsPathRefusal(const std::string& path);

}  // namespace wall
