/*
 * Turns the raw values each front end collects into checked, typed arguments for one operation
 * row. parseWords maps a list of words onto the row's ArgSpecs, by position or as --name, and
 * yields RawArgs keyed by each spec's main name. checkArgs then refuses unknown or doubled names
 * and converts each given value by its ArgType, checking it against the session's wall size, plan
 * count and source list. It stores the result in an OpArgs. Every refusal is thrown as ArgError
 * through refuse, so a caller gets either a complete OpArgs or one message naming the argument.
 * Units are read from 1 and stored from 0.
 */
#include "core/app/operation_args.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "core/app/session.h"
#include "core/link/command_names.h"
#include "core/matrix/source_list.h"
#include "core/settings/valid_name.h"

namespace wall {

namespace {

// Every refusal in this file goes through here, so callers catch only ArgError. Because it is
// [[noreturn]], the checks below can fall through after calling it without a return.
[[noreturn]] void refuse(std::string message) { throw ArgError{std::move(message)}; }

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// Compares byte by byte with std::tolower. The unsigned char cast keeps bytes above 127 from
// reaching tolower as negative values, which tolower is undefined for. Multibyte UTF-8 letters
// match only when they are identical.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A JSON number or a decimal word as a whole number within lo..hi.
long long wholeNumber(const RawArg& raw, const std::string& name, long long lo, long long hi) {
  long long n = 0;
  // A JSON number must be integral and inside lo..hi before it is cast. With 1..4, 3.0 gives 3,
  // 3.5 is refused as not whole, and 9 is refused with "must be 1..4".
  if (raw.kind == RawArg::Kind::Number) {
    // Checked as a double first: a cast of 1e300 to an integer is undefined.
    if (!std::isfinite(raw.number) || raw.number != std::floor(raw.number)) refuse(quoted(name) + " must be a whole number");
    // The bounds are compared as doubles, so a huge value is refused here rather than wrapping in
    // the cast below.
    if (raw.number < static_cast<double>(lo) || raw.number > static_cast<double>(hi)) {
      refuse(quoted(name) + " must be " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    return static_cast<long long>(raw.number);
  }
  // Any other kind (Boolean, Numbers) is refused. A Word goes through decimalWord, so "07" is 7,
  // while "0x7", "7 " and "1.0" are refused.
  if (raw.kind != RawArg::Kind::Word) refuse(quoted(name) + " must be a number");
  const auto parsed = decimalWord(raw.word);
  // The echoed word is cut to 32 characters so that an overlong input cannot swell the message.
  if (!parsed) refuse(quoted(name) + " must be a whole number, not \"" + raw.word.substr(0, 32) + "\"");
  n = *parsed;
  if (n < lo || n > hi) refuse(quoted(name) + " must be " + std::to_string(lo) + ".." + std::to_string(hi));
  return n;
}

// Accepts a JSON boolean or one of the four words, and the words are case-sensitive: "On" is
// refused.
bool onOff(const RawArg& raw, const std::string& name) {
  if (raw.kind == RawArg::Kind::Boolean) return raw.boolean;
  if (raw.kind == RawArg::Kind::Word) {
    if (raw.word == "on" || raw.word == "true") return true;
    if (raw.word == "off" || raw.word == "false") return false;
  }
  refuse(quoted(name) + " must be on or off");
}

// Only a Word passes. A JSON number is not turned into text, so a bare JSON 5 given for a name is
// refused.
std::string textOf(const RawArg& raw, const std::string& name) {
  if (raw.kind != RawArg::Kind::Word) refuse(quoted(name) + " must be a string");
  return raw.word;
}

// A word goes through unitsWord. In a JSON array, elements at even positions (TOP, BOTTOM, ROW)
// are bounded by rows and those at odd positions by columns, and each becomes 0-based. On a 4 × 4
// wall, [2,1,3,4] gives Selection{1,0,2,3}.
Selection unitsOf(const RawArg& raw, const std::string& name, int rows, int columns) {
  if (raw.kind == RawArg::Kind::Word) return unitsWord(raw.word, rows, columns, name);
  if (raw.kind != RawArg::Kind::Numbers || (raw.numbers.size() != 4 && raw.numbers.size() != 2)) {
    refuse(quoted(name) + " must be [TOP, LEFT, BOTTOM, RIGHT] or [ROW, COL] (from 1) or \"all\"");
  }
  std::vector<int> v;
  const char* const parts[] = {"TOP", "LEFT", "BOTTOM", "RIGHT"};
  for (std::size_t i = 0; i < raw.numbers.size(); ++i) {
    const int limit = (i % 2 == 0) ? rows : columns;
    // Each element is checked as a number of its own, so a fractional or out-of-range element is
    // reported by position, for example "units[2]".
    v.push_back(static_cast<int>(wholeNumber(RawArg::ofNumber(raw.numbers[i]),
                                             name + "[" + std::to_string(i) + "]", 1, limit)) - 1);
    (void)parts;
  }
  if (v.size() == 2) return Selection::unit(v[0], v[1]);
  // The corners must be in order; a single row or column (top == bottom) is allowed.
  if (v[2] < v[0] || v[3] < v[1]) refuse(quoted(name) + ": bottom above top or right left of left");
  return Selection{v[0], v[1], v[2], v[3]};
}

CivilTime timeOf(const RawArg& raw, const std::string& name) {
  const std::string t = textOf(raw, name);
  // "YYYY-MM-DD HH:MM:SS", digits where digits belong.
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  // The length must match the shape exactly, and each 'd' position must hold a digit while every
  // other position must hold the same separator.
  bool ok = t.size() == kShape.size();
  for (std::size_t i = 0; ok && i < t.size(); ++i) {
    ok = kShape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(t[i])) != 0 : t[i] == kShape[i];
  }
  if (!ok) refuse(quoted(name) + " must be \"YYYY-MM-DD HH:MM:SS\"");
  // stoi cannot throw here, because the shape check left only digits in each field.
  auto at = [&](std::size_t pos, std::size_t len) { return std::stoi(t.substr(pos, len)); };
  const CivilTime c{at(0, 4), at(5, 2), at(8, 2), at(11, 2), at(14, 2), at(17, 2)};
  // 30 February is a typing slip, not a time: whatever the repeat kind
  // later takes from it, the time given must be one on the calendar.
  if (!isValidCivil(c)) refuse(quoted(name) + ": " + t + " is no time on the calendar");
  return c;
}

}  // namespace

// Looks only at integers; a text or units argument of the same name also gives nothing.
std::optional<int> OpArgs::optInteger(const std::string& name) const {
  const auto it = ints_.find(name);
  if (it == ints_.end()) return std::nullopt;
  return it->second;
}

// Returns nothing for an empty word, a lone '-', or any non-digit, so '+', spaces and "0x" fail,
// and leading zeros stay decimal ("007" is 7). Refusing more than 18 characters keeps the sum
// below under 10^18, which long long holds without overflow.
std::optional<long long> decimalWord(std::string_view word) {
  if (word.empty() || word.size() > 18) return std::nullopt;
  std::size_t i = 0;
  const bool negative = word[0] == '-';
  if (negative) i = 1;
  if (i == word.size()) return std::nullopt;
  long long n = 0;
  for (; i < word.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return std::nullopt;
    n = n * 10 + (word[i] - '0');
  }
  return negative ? -n : n;
}

// The checks run in order: control characters through validName, then a name of blanks only (only
// spaces count), then the length in code points. A 70-character name holding a tab is therefore
// reported for the control character, not for its length.
std::optional<std::string> nameRefusal(std::string_view name, int max) {
  if (!validName(name)) return std::string("the name holds a control character");
  const auto first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string("the name is empty");
  if (codePoints(name) > static_cast<std::size_t>(max)) {
    return "a name has at most " + std::to_string(max) + " characters";
  }
  return std::nullopt;
}

// Turns 0-based corners back into the 1-based text: Selection{1,0,2,3} gives "2,1,3,4", and
// unitsWord reads that back to the same Selection.
std::string unitsText(const Selection& s) {
  return std::to_string(s.top + 1) + "," + std::to_string(s.left + 1) + "," + std::to_string(s.bottom + 1) + "," +
         std::to_string(s.right + 1);
}

// Only the exact word "all" means the whole wall. Otherwise the word is split on commas and each
// piece is read with decimalWord, so an empty piece ("2,,3" or a trailing comma) is refused. Two
// pieces give one unit and four give a block; any other count is refused after every piece has
// been range-checked.
Selection unitsWord(std::string_view word, int rows, int columns, const std::string& what) {
  if (word == "all") return Selection{0, 0, rows - 1, columns - 1};
  std::vector<int> v;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = word.find(',', start);
    const std::string_view part = word.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const auto n = decimalWord(part);
    if (!n) refuse(quoted(what) + " must be all, ROW,COL or TOP,LEFT,BOTTOM,RIGHT (whole numbers from 1)");
    // The bound alternates by the piece's position: rows for the 1st and 3rd pieces, columns for
    // the 2nd and 4th.
    const int limit = v.size() % 2 == 0 ? rows : columns;
    if (*n < 1 || *n > limit) {
      refuse(quoted(what) + ": " + std::to_string(*n) + " is not on the wall (" + std::to_string(rows) + " × " +
             std::to_string(columns) + ")");
    }
    v.push_back(static_cast<int>(*n) - 1);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (v.size() == 2) return Selection::unit(v[0], v[1]);
  if (v.size() != 4) refuse(quoted(what) + " must be all, ROW,COL or TOP,LEFT,BOTTOM,RIGHT (whole numbers from 1)");
  if (v[2] < v[0] || v[3] < v[1]) refuse(quoted(what) + ": bottom above top or right left of left");
  return Selection{v[0], v[1], v[2], v[3]};
}

// The first pass checks every raw member against every spec's name and aliases before any value is
// read. A misspelt member is therefore reported even when other values are also wrong.
OpArgs checkArgs(const std::vector<ArgSpec>& specs, const RawArgs& raw, const Session& session) {
  for (const auto& member : raw) {
    const std::string& name = member.first;
    if (std::none_of(specs.begin(), specs.end(), [&](const ArgSpec& s) {
          return s.name == name || std::find(s.aliases.begin(), s.aliases.end(), name) != s.aliases.end();
        })) {
      refuse("unknown member " + quoted(name));
    }
  }
  OpArgs out;
  const int rows = session.rows();
  const int columns = session.columns();
  // The second pass walks the specs in row order, so the first bad argument in that order is the
  // one reported.
  for (const ArgSpec& spec : specs) {
    // Whichever of the main name or an alias carried the value, it is stored under spec.name, so
    // plan functions read only main names. Giving two of them at once, or two aliases, is refused.
    auto it = raw.find(spec.name);
    for (const std::string& alias : spec.aliases) {
      const auto a = raw.find(alias);
      if (a == raw.end()) continue;
      if (it != raw.end()) {
        std::string all = quoted(spec.name);
        for (const std::string& other : spec.aliases) all += " or " + quoted(other);
        refuse("give one of " + all);
      }
      it = a;
    }
    // An optional argument that is absent stores nothing: has(name) stays false, and the plan
    // function supplies its own default.
    if (it == raw.end()) {
      if (spec.required) {
        std::string all = quoted(spec.name);
        for (const std::string& other : spec.aliases) all += " or " + quoted(other);
        refuse(all + " is missing");
      }
      continue;
    }
    const RawArg& v = it->second;
    const std::string& name = spec.name;
    switch (spec.type) {
      case ArgType::Units: out.setUnits(name, unitsOf(v, name, rows, columns)); break;
      case ArgType::Unit: {
        const Selection s = unitsOf(v, name, rows, columns);
        // A block of one unit written as four corners ("2,3,2,3") passes as well as "2,3".
        if (s.rows() != 1 || s.columns() != 1) refuse(quoted(name) + " must be one unit");
        out.setUnits(name, s);
        break;
      }
      // Stored from 1, as given. A product with no plans gives the range 1..0, which refuses every
      // number.
      case ArgType::Plan: {
        const int count = session.plans().count();
        out.setInteger(name, static_cast<int>(wholeNumber(v, name, 1, count)));
        break;
      }
      // Stores the 0-based index into sourceList, not the source's code; plan functions look the
      // code up again in the same list. A name matches regardless of case. A word that reads as a
      // decimal is taken as an index and checked against 0..size-1.
      case ArgType::Source: {
        const auto sources = sourceList(session.values().boardSel);
        if (sources.empty()) refuse("product type " + std::to_string(session.values().boardSel) + " has no source list");
        if (v.kind == RawArg::Kind::Word && !decimalWord(v.word)) {
          int index = -1;
          for (std::size_t i = 0; i < sources.size(); ++i) {
            if (equalsIgnoringCase(sources[i].name, v.word)) index = static_cast<int>(i);
          }
          if (index < 0) refuse("no source \"" + v.word.substr(0, 32) + "\" on this product");
          out.setInteger(name, index);
        } else {
          out.setInteger(name, static_cast<int>(wholeNumber(v, name, 0, static_cast<long long>(sources.size()) - 1)));
        }
        break;
      }
      case ArgType::Integer: out.setInteger(name, static_cast<int>(wholeNumber(v, name, spec.min, spec.max))); break;
      case ArgType::Code: {
        // Hexadecimal needs the "0x" prefix, and used must cover every digit, so "0x1G" is
        // refused. When stoul throws (no digits, or too large), used is set to 0 so the value
        // lands on the same refusal.
        if (v.kind == RawArg::Kind::Word && v.word.size() > 2 && v.word[0] == '0' && (v.word[1] == 'x' || v.word[1] == 'X')) {
          std::size_t used = 0;
          unsigned long code = 0;
          try {
            code = std::stoul(v.word.substr(2), &used, 16);
          } catch (...) {
            used = 0;
          }
          if (used != v.word.size() - 2 || code < 1 || code > 0xFF) refuse(quoted(name) + " must be a command name or a code 1..255");
          out.setInteger(name, static_cast<int>(code));
        } else if (v.kind == RawArg::Kind::Word && !decimalWord(v.word)) {
          // commandCode returns 0 for a name it does not know, and 0 is also outside the accepted
          // codes 1..255.
          const std::uint8_t code = commandCode(v.word);
          if (code == 0) refuse("no command named \"" + v.word.substr(0, 32) + "\"");
          out.setInteger(name, code);
        } else {
          out.setInteger(name, static_cast<int>(wholeNumber(v, name, 1, 0xFF)));
        }
        break;
      }
      case ArgType::OnOff: out.setInteger(name, onOff(v, name) ? 1 : 0); break;
      // Only a Boolean passes. parseWords produces one only for a bare "--name", so a flag can
      // never be filled by position. A JSON false makes has() true but flag() false.
      case ArgType::Flag:
        if (v.kind != RawArg::Kind::Boolean) refuse(quoted(name) + " must be true or false");
        out.setInteger(name, v.boolean ? 1 : 0);
        break;
      case ArgType::Name: {
        const std::string t = textOf(v, name);
        if (const auto why = nameRefusal(t, spec.max)) refuse(*why);
        out.setText(name, t);
        break;
      }
      // The length here is counted in bytes, unlike Name, which counts code points.
      case ArgType::Text: {
        const std::string t = textOf(v, name);
        if (t.size() > static_cast<std::size_t>(spec.max)) refuse(quoted(name) + " is longer than " + std::to_string(spec.max));
        out.setText(name, t);
        break;
      }
      // A word must match a choice exactly, case included. A decimal word or JSON number is taken
      // as the index instead: for the repeat row, "day" and "3" both give 3.
      case ArgType::Choice: {
        int index = -1;
        if (v.kind == RawArg::Kind::Word && !decimalWord(v.word)) {
          for (std::size_t i = 0; i < spec.choices.size(); ++i) {
            if (spec.choices[i] == v.word) index = static_cast<int>(i);
          }
          if (index < 0) {
            std::string all;
            for (const std::string& c : spec.choices) all += (all.empty() ? "" : "|") + c;
            refuse(quoted(name) + " must be " + all);
          }
        } else {
          index = static_cast<int>(wholeNumber(v, name, 0, static_cast<long long>(spec.choices.size()) - 1));
        }
        out.setInteger(name, index);
        break;
      }
      case ArgType::Time: out.setTime(name, timeOf(v, name)); break;
    }
  }
  return out;
}

namespace {

// A time typed as two words, "2026-12-16 07:30:00" without quotes (a room
// controller's line), is one value.
std::string timeWords(const std::vector<std::string>& words, std::size_t& i) {
  // The next word is joined only when it has the HH:MM:SS shape. Otherwise the single word is
  // returned and timeOf refuses it. When a word is joined, i is moved past it so the caller's loop
  // skips it.
  std::string w = words[i];
  if (w.size() == 10 && w[4] == '-' && w[7] == '-' && i + 1 < words.size() && words[i + 1].size() == 8 &&
      words[i + 1][2] == ':' && words[i + 1][5] == ':') {
    w += " " + words[++i];
  }
  return w;
}

}  // namespace

// Builds RawArgs keyed by main names only, so checkArgs's alias check never fires for words. next
// moves forward only, so positional words fill the row strictly in order.
RawArgs parseWords(const std::vector<ArgSpec>& specs, const std::vector<std::string>& words) {
  RawArgs raw;
  std::size_t next = 0;  // the next spec a positional word fills
  auto nextPositional = [&]() -> const ArgSpec* {
    while (next < specs.size()) {
      const ArgSpec& s = specs[next++];
      // Flags are never filled by position, and a spec already given as --name is skipped. Naming
      // it again by position is therefore impossible, while naming it after a positional fill is
      // refused as "given twice".
      if (s.type == ArgType::Flag || raw.count(s.name)) continue;
      return &s;
    }
    return nullptr;
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // Needs at least one character after "--"; a bare "--" is treated as a positional word.
    if (w.size() > 2 && w.compare(0, 2, "--") == 0) {
      const std::string name = w.substr(2);
      const auto spec = std::find_if(specs.begin(), specs.end(), [&](const ArgSpec& s) {
        return s.name == name || std::find(s.aliases.begin(), s.aliases.end(), name) != s.aliases.end();
      });
      if (spec == specs.end()) refuse("unknown option " + w.substr(0, 40));
      if (raw.count(spec->name)) refuse(w + " given twice");
      if (spec->type == ArgType::Flag) {
        raw[spec->name] = RawArg::ofBoolean(true);
        continue;
      }
      // The next word is taken as the value even when it starts with "--".
      if (i + 1 >= words.size()) refuse(w + " needs a value");
      ++i;
      raw[spec->name] = RawArg::ofWord(spec->type == ArgType::Time ? timeWords(words, i) : words[i]);
      continue;
    }
    const ArgSpec* spec = nextPositional();
    if (!spec) refuse("too many words: \"" + w.substr(0, 40) + "\"");
    // A free-text argument last in its row takes the rest of the line.
    if ((spec->type == ArgType::Name || spec->type == ArgType::Text) && next == specs.size()) {
      std::string rest = w;
      while (i + 1 < words.size()) rest += " " + words[++i];
      raw[spec->name] = RawArg::ofWord(rest);
      continue;
    }
    raw[spec->name] = RawArg::ofWord(spec->type == ArgType::Time ? timeWords(words, i) : w);
  }
  return raw;
}

}  // namespace wall
