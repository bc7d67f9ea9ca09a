#pragma once
// What a command reads as its input: a file, or standard input for "-".

#include <string>

namespace wall::cli {

// The whole text of `file` ("-": standard input). A UsageError saying why
// when it cannot be read (missing, no permission, a folder).
std::string readInputText(const std::string& file);

}  // namespace wall::cli
