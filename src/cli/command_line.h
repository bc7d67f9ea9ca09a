#pragma once
// wallctl's command line: the verbs, their options and what they run.
// The parser behind it is compiled in command_line.cpp alone; the command
// files see only these small handles, so that adding a command does not
// mean compiling the parser again (it costs a command file about fifteen
// seconds each time it is included).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace wall::cli {

// An option or a positional argument of a verb.
class Arg {
 public:
  // The command line must give it.
  Arg required();
  // Only one of these words is accepted.
  Arg oneOf(std::initializer_list<std::string> words);
  // A number from `lo` to `hi` (the refusal names the bounds as given).
  Arg within(int lo, int hi);
  Arg within(double lo, double hi);
  // Given twice, the last one counts (so a wrapper's default can be
  // overridden).
  Arg lastWins();
  // This one and `other` cannot both be given.
  Arg excludes(Arg other);

 private:
  friend class Verb;
  explicit Arg(CLI::Option* option) : option_(option) {}
  CLI::Option* option_;
};

// A command (the tool itself, `settings`, `settings get`, ...). A handle:
// copies address the same command, which the CommandLine owns.
class Verb {
 public:
  Verb subcommand(const std::string& name, const std::string& help);

  Arg option(const std::string& name, std::string& target, const std::string& help = {});
  Arg option(const std::string& name, std::optional<std::string>& target, const std::string& help = {});
  Arg option(const std::string& name, int& target, const std::string& help = {});
  Arg option(const std::string& name, std::optional<int>& target, const std::string& help = {});
  Arg option(const std::string& name, double& target, const std::string& help = {});
  // The words given are handed to `take` as they come.
  Arg option(const std::string& name, std::function<void(const std::string&)> take, const std::string& help);
  // A number read by wallctl's one number parser (its refusals, hex with
  // 0x), from `min` to `max`.
  Arg number(const std::string& name, int& target, std::int64_t min, std::int64_t max, const std::string& help);
  Arg number(const std::string& name, std::optional<int>& target, std::int64_t min, std::int64_t max,
             const std::string& help);
  Arg flag(const std::string& name, bool& target, const std::string& help);

  // One of the subcommands must be given.
  Verb requireSubcommand();
  // Everything after the verb's own options is left for it (remaining()).
  Verb takeTheRest();
  std::vector<std::string> remaining() const;
  // Text shown after the options in --help.
  Verb footer(const std::string& text);
  Verb footer(std::function<std::string()> text);
  // What the verb does once the whole line is parsed.
  Verb run(std::function<void()> action);
  // Runs once the whole line is parsed, before any subcommand runs (the
  // tool's own checks of its options).
  Verb beforeSubcommands(std::function<void()> check);

 private:
  friend class CommandLine;
  explicit Verb(CLI::App* app) : app_(app) {}
  CLI::App* app_;
};

// The whole command line of the tool.
class CommandLine {
 public:
  explicit CommandLine(const std::string& description);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  Verb tool();

  // Parses and runs the chosen verb. A request for help is printed and its
  // exit status returned; a line the parser refuses is a UsageError. What
  // the verbs throw passes through.
  std::optional<int> parse(int argc, char** argv);

 private:
  std::unique_ptr<CLI::App> app_;
};

}  // namespace wall::cli
