// The one place wallctl's parser is compiled.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <utility>

#include "cli/arg_parse.h"
#include "cli/usage_error.h"

namespace wall::cli {

// Arg wraps only a CLI::Option pointer, so returning *this by value lets calls chain onto the same
// option.
Arg Arg::required() {
  option_->required();
  return *this;
}

// The accepted words are copied into a CLI11 IsMember validator attached to the option.
Arg Arg::oneOf(std::initializer_list<std::string> words) {
  option_->check(CLI::IsMember(std::vector<std::string>(words)));
  return *this;
}

// CLI11's Range validator refuses values outside lo..hi; the double overload below does the same
// for real numbers.
Arg Arg::within(int lo, int hi) {
  option_->check(CLI::Range(lo, hi));
  return *this;
}

Arg Arg::within(double lo, double hi) {
  option_->check(CLI::Range(lo, hi));
  return *this;
}

// With TakeLast, "--x 1 --x 2" leaves 2 in the target.
Arg Arg::lastWins() {
  option_->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  return *this;
}

Arg Arg::excludes(Arg other) {
  option_->excludes(other.option_);
  return *this;
}

// The new subcommand is owned by CLI11 inside its parent App; the returned Verb only points at it.
Verb Verb::subcommand(const std::string& name, const std::string& help) {
  return Verb(app_->add_subcommand(name, help));
}

Arg Verb::option(const std::string& name, std::string& target, const std::string& help) {
  return Arg(app_->add_option(name, target, help));
}

Arg Verb::option(const std::string& name, std::optional<std::string>& target, const std::string& help) {
  return Arg(app_->add_option(name, target, help));
}

Arg Verb::option(const std::string& name, int& target, const std::string& help) {
  return Arg(app_->add_option(name, target, help));
}

Arg Verb::option(const std::string& name, std::optional<int>& target, const std::string& help) {
  return Arg(app_->add_option(name, target, help));
}

Arg Verb::option(const std::string& name, double& target, const std::string& help) {
  return Arg(app_->add_option(name, target, help));
}

// CLI11 passes the given text to take, so the caller decides how it is read and stored.
Arg Verb::option(const std::string& name, std::function<void(const std::string&)> take, const std::string& help) {
  return Arg(app_->add_option_function<std::string>(name, std::move(take), help));
}

// Both number overloads route the text through parseNumber with min, max and the option's name for
// its refusals, then narrow the result to int. The target is captured by reference, so it must
// outlive parse().
Arg Verb::number(const std::string& name, int& target, std::int64_t min, std::int64_t max, const std::string& help) {
  return option(
      name, [&target, name, min, max](const std::string& text) { target = static_cast<int>(parseNumber(text, min, max, name)); },
      help);
}

Arg Verb::number(const std::string& name, std::optional<int>& target, std::int64_t min, std::int64_t max,
                 const std::string& help) {
  return option(
      name, [&target, name, min, max](const std::string& text) { target = static_cast<int>(parseNumber(text, min, max, name)); },
      help);
}

Arg Verb::flag(const std::string& name, bool& target, const std::string& help) {
  return Arg(app_->add_flag(name, target, help));
}

// Exactly one subcommand is required, so leaving it out is a ParseError that parse() turns into a
// UsageError.
Verb Verb::requireSubcommand() {
  app_->require_subcommand(1);
  return *this;
}

// prefix_command keeps everything after the verb's own options, unknown options included, for
// remaining() rather than refusing it.
Verb Verb::takeTheRest() {
  app_->prefix_command();
  return *this;
}

std::vector<std::string> Verb::remaining() const { return app_->remaining(); }

Verb Verb::footer(const std::string& text) {
  app_->footer(text);
  return *this;
}

Verb Verb::footer(std::function<std::string()> text) {
  app_->footer(std::move(text));
  return *this;
}

// The callback runs inside parse(), so what the action throws leaves parse() unchanged.
Verb Verb::run(std::function<void()> action) {
  app_->callback(std::move(action));
  return *this;
}

Verb Verb::beforeSubcommands(std::function<void()> check) {
  app_->parse_complete_callback(std::move(check));
  return *this;
}

// Requiring one subcommand would refuse "wallctl --version", but the version flag ends parsing
// with CallForVersion first, so no subcommand is needed.
CommandLine::CommandLine(const std::string& description) : app_(std::make_unique<CLI::App>(description)) {
  app_->set_help_all_flag("--help-all", "Help for every command");
  // As wallcontrol answers it: no subcommand needed.
  app_->set_version_flag("--version", std::string("wallctl ") + WALL_VERSION, "Print the version and end");
  app_->require_subcommand(1);
}

CommandLine::~CommandLine() = default;

Verb CommandLine::tool() { return Verb(app_.get()); }

// CLI11 reports help and version requests as exceptions; exit() prints them and returns their
// status. Any other ParseError becomes a UsageError carrying CLI11's message. nullopt means a verb
// ran, and the caller uses the status that verb set.
std::optional<int> CommandLine::parse(int argc, char** argv) {
  try {
    app_->parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app_->exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app_->exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app_->exit(e);
  } catch (const CLI::ParseError& e) {
    throw UsageError(e.what());
  }
  return std::nullopt;
}

}  // namespace wall::cli
