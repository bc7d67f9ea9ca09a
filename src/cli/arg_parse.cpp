/*
 * Reads command-line text: numbers within a range, a four-part selection, and an operation's words
 * sorted into positional arguments, value options and flags. Every number passes through
 * parseNumber, whether it comes from parseSelection, OpArgs::number or OpArgs::optionNumber, and
 * the refusals here are UsageErrors that name the argument. OpArgs does all its sorting in the
 * constructor, and its accessors only look up what was stored.
 */
#include "cli/arg_parse.h"

#include <algorithm>
#include <charconv>

#include "cli/usage_error.h"

namespace wall::cli {

namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::int64_t parseNumber(std::string_view text, std::int64_t min, std::int64_t max, std::string_view what) {
  // Decimal with an optional '-' (leading zeros are decimal too: 010 is
  // ten), or "0x" and hexadecimal digits only. No '+', no blanks, no sign
  // after "0x".
  std::string_view digits = text;
  int base = 10;
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    base = 16;
  }
  // from_chars would accept a '-' after "0x", so hexadecimal must start with a digit: "0x-1" is
  // not a number, and "0x" alone leaves nothing to read.
  const bool wellFormed = !digits.empty() && (base == 16 ? isHexDigit(digits[0])
                                                          : (digits[0] != '+' && digits != "-"));
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // Only well-formed text is reported as out of range. For example, "99999999999999999999"
  // overflows int64 and gets the same message as a value outside [min, max].
  if (ec == std::errc::result_out_of_range && wellFormed) {
    throw UsageError(std::string(what) + " " + std::string(text) + " is out of range (" + std::to_string(min) +
                     " to " + std::to_string(max) + ")");
  }
  // The end pointer check refuses trailing text: "12ab" reads 12 but stops at 'a', so it is not a
  // number.
  if (!wellFormed || ec != std::errc() || ptr != digits.data() + digits.size()) {
    throw UsageError(std::string(what) + ": not a number: '" + std::string(text) + "'");
  }
  if (value < min || value > max) {
    throw UsageError(std::string(what) + " " + std::string(text) + " is out of range (" + std::to_string(min) +
                     " to " + std::to_string(max) + ")");
  }
  return value;
}

// Each comma-separated part is checked as 0 to 1000 before the count is checked. So "1,2,x" fails
// on 'x', "1,2,3,4," fails on its empty fifth part, and empty text fails as one empty part.
Selection parseSelection(std::string_view text) {
  std::vector<int> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    std::string_view part = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    parts.push_back(static_cast<int>(parseNumber(part, 0, 1000, "--select")));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (parts.size() != 4) throw UsageError("--select needs TOP,LEFT,BOTTOM,RIGHT");
  // Parts map in the order TOP, LEFT, BOTTOM, RIGHT. Their order relative to each other is not
  // checked here.
  return Selection{parts[0], parts[1], parts[2], parts[3]};
}

OpArgs::OpArgs(std::vector<std::string> words, std::vector<std::string> valueOptions,
               std::vector<std::string> flagOptions) {
  auto known = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // Only words longer than "--" count as options, so "--" and "-x" stay positional.
    if (w.size() > 2 && w.rfind("--", 0) == 0) {
      std::string name = w;
      std::optional<std::string> value;
      // "--name=value" splits at the first '=', and "--name=" gives an empty value.
      if (auto eq = w.find('='); eq != std::string::npos) {
        name = w.substr(0, eq);
        value = w.substr(eq + 1);
      }
      // Flags are matched first, so a name in both lists is a flag when given bare. A flag written
      // with '=' is taken as a value option only if it is listed as one; otherwise it is unknown.
      if (known(flagOptions, name) && !value) {
        flags_.push_back(name);
      } else if (known(valueOptions, name)) {
        if (!value) {
          if (i + 1 >= words.size()) throw UsageError(name + " needs a value");
          // The next word is taken as the value whatever it is, even if it starts with "--".
          value = words[++i];
        }
        // Repeated options are all kept in order; option() returns the first one.
        options_.emplace_back(name, *value);
      } else {
        throw UsageError("unknown option " + name);
      }
    } else {
      positional_.push_back(w);
    }
  }
}

void OpArgs::expect(std::size_t n, std::string_view usage) const { expectBetween(n, n, usage); }

void OpArgs::expectBetween(std::size_t min, std::size_t max, std::string_view usage) const {
  if (positional_.size() < min || positional_.size() > max) throw UsageError("usage: " + std::string(usage));
}

std::int64_t OpArgs::number(std::size_t i, std::int64_t min, std::int64_t max, std::string_view what) const {
  return parseNumber(at(i), min, max, what);
}

std::optional<std::string> OpArgs::option(std::string_view name) const {
  for (const auto& [n, v] : options_) {
    if (n == name) return v;
  }
  return std::nullopt;
}

std::optional<std::int64_t> OpArgs::optionNumber(std::string_view name, std::int64_t min, std::int64_t max) const {
  auto v = option(name);
  if (!v) return std::nullopt;
  // The option's name becomes the message's subject, e.g. "--count: not a number: 'x'".
  return parseNumber(*v, min, max, name);
}

bool OpArgs::flag(std::string_view name) const {
  return std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

}  // namespace wall::cli
