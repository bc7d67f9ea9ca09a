#pragma once
// Numeric options of wallctl's commands, read by the one number parser
// (parseNumber) rather than CLI11's own, so that every number on the command
// line follows the same rules and refusals.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "cli/arg_parse.h"

namespace wall::cli {

inline CLI::Option* addNumberOption(CLI::App* app, const std::string& name, int& target, std::int64_t min,
                                    std::int64_t max, const std::string& help) {
  return app->add_option_function<std::string>(
      name, [&target, name, min, max](const std::string& text) { target = static_cast<int>(parseNumber(text, min, max, name)); },
      help);
}

inline CLI::Option* addNumberOption(CLI::App* app, const std::string& name, std::optional<int>& target,
                                    std::int64_t min, std::int64_t max, const std::string& help) {
  return app->add_option_function<std::string>(
      name, [&target, name, min, max](const std::string& text) { target = static_cast<int>(parseNumber(text, min, max, name)); },
      help);
}

}  // namespace wall::cli
