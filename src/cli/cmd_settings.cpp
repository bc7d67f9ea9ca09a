// wallctl settings get|set: read a key as the program reads it, write one
// through the atomic save.
#include <iostream>

#include "cli/arg_parse.h"
#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "core/settings/ini_document.h"

namespace wall::cli {
namespace {

// Escapes line breaks as the two characters backslash-n or backslash-r, so a refusal message stays
// on one line and shows where the break was; "a\nb" is printed as a\nb.
std::string shown(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// Why the settings file cannot store this key, or nothing when it can.
std::optional<std::string> refusedSetting(std::string_view section, std::string_view key, std::string_view value) {
  if (IniDocument::canStore(section, key, value)) return std::nullopt;
  // Blames one part at a time by asking again with the later parts made harmless: the section is
  // checked first, so a bad section is reported even when the key and value are bad too.
  if (!IniDocument::canStore(section, "k", "")) {
    return "section '" + shown(section) + "' cannot be stored: it must not be empty or hold ']' or a line break";
  }
  // Reached only once the section passed; if the key with an empty value also passes, the value is
  // what canStore refused.
  if (!IniDocument::canStore(section, key, "")) {
    return "key '" + shown(key) + "' cannot be stored: it must not be empty, start with '[' or ';', or hold '=' or a line break";
  }
  return "the value of " + shown(key) + " cannot be stored: it must not hold a line break";
}

// One set of parsed arguments serves both subcommands; only the one that runs fills it. The
// defaults are optional so that a given option can be told apart from an absent one.
struct SettingsArgs {
  std::string section;
  std::string key;
  std::string value;
  std::optional<std::string> intDefault;
  std::optional<std::string> boolDefault;
  std::optional<std::string> stringDefault;
};

void install(Verb tool, CliContext& ctx, int& status) {
  // Shared, so both run lambdas keep it alive after install returns.
  auto args = std::make_shared<SettingsArgs>();
  Verb settings = tool.subcommand("settings", "Read or write a key of the settings file");
  settings.requireSubcommand();

  Verb get = settings.subcommand("get", "Print a key's value as the program reads it");
  get.option("SECTION", args->section).required();
  get.option("KEY", args->key).required();
  Arg asInt = get.option("--int", args->intDefault, "Read as an integer with this default");
  Arg asBool = get.option("--bool", args->boolDefault, "Read as a boolean (printed 1 or 0) with this default");
  Arg asString = get.option("--string", args->stringDefault, "Read as text with this default");
  // Paired exclusions make the three read modes exclusive of each other: int with bool, int with
  // string, and bool with string.
  asInt.excludes(asBool).excludes(asString);
  asBool.excludes(asString);
  get.run([args, &ctx, &status] {
    SettingsFile& file = ctx.settings();
    if (args->intDefault) {
      const auto def = static_cast<std::int32_t>(parseNumber(*args->intDefault, INT32_MIN, INT32_MAX, "--int"));
      std::cout << file.readInt(args->section, args->key, def) << "\n";
    } else if (args->boolDefault) {
      // The boolean default is parsed as a number: any nonzero value is true, so "--bool 5" gives
      // a default of true.
      const bool def = parseNumber(*args->boolDefault, INT32_MIN, INT32_MAX, "--bool") != 0;
      std::cout << (file.readBool(args->section, args->key, def) ? 1 : 0) << "\n";
    } else if (args->stringDefault) {
      std::cout << file.readString(args->section, args->key, *args->stringDefault) << "\n";
    } else if (file.hasKey(args->section, args->key)) {
      std::cout << file.readString(args->section, args->key, "") << "\n";
    } else {
      throw CommandFailure("[" + args->section + "] " + args->key + " is not set");
    }
    // Status is set only when nothing threw.
    status = 0;
  });

  Verb set = settings.subcommand("set", "Write a key (saved at once by an atomic replace)");
  set.option("SECTION", args->section).required();
  set.option("KEY", args->key).required();
  set.option("VALUE", args->value).required();
  set.run([args, &ctx, &status] {
    // Names and values the file cannot hold are refused before the file is
    // touched, with the reason: a silent exit 0 would read as "saved".
    if (auto why = refusedSetting(args->section, args->key, args->value)) throw UsageError(*why);
    SettingsFile& file = ctx.settings();
    // A false return means the save failed; when lastError is empty, the message ends at the path.
    if (!file.writeString(args->section, args->key, args->value)) {
      const std::string why = file.lastError();
      throw CommandFailure("could not save " + file.path() + (why.empty() ? "" : ": " + why));
    }
    ctx.save();
    status = 0;
  });
}

const CommandRegistrar registrar({"settings", 10, install});

}  // namespace
}  // namespace wall::cli
