#include "cli/input_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/usage_error.h"

namespace wall::cli {

std::string readInputText(const std::string& file) {
  std::stringstream text;
  if (file == "-") {
    text << std::cin.rdbuf();
    return text.str();
  }
  // A folder opens as a stream that yields nothing: that would read as an
  // empty input and report success.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw UsageError("cannot read " + file + ": it is a folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UsageError("cannot read " + file + ": " + std::strerror(errno));
  text << in.rdbuf();
  if (in.bad()) throw UsageError("cannot read " + file);
  return text.str();
}

}  // namespace wall::cli
