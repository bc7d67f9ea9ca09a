#pragma once
// The arguments of an operator action, as one vocabulary for every front
// end. A front end turns its own syntax into raw values — wallctl's and the
// line protocol's words, the API's JSON members — and `checkArgs` turns
// those into typed values against the operation's row: the same ranges, the
// same defaults and the same refusal texts whichever front end asked.
//
// Units count from 1 everywhere: "all", "ROW,COL" or "TOP,LEFT,BOTTOM,RIGHT".
// Numbers are decimal (a leading zero is not octal); a command code may also
// be written 0x.. in hexadecimal, as the code tables print them.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/selection.h"
#include "core/schedule/civil_time.h"

namespace wall {

class Session;

enum class ArgType {
  Units,    // a block of units on the wall
  Unit,     // exactly one unit
  Plan,     // a plan number, 1..the product's plan count
  Source,   // a source of the product, by name or by index in its list
  Integer,  // a whole number within min..max
  Code,     // a control-panel command, by name or by code 1..255
  OnOff,    // on|off (true|false in JSON)
  Flag,     // present or not (a word `--name`, a JSON true)
  Name,     // a name an operator gives: no control characters, at most max characters
  Text,     // free text, at most max characters (raw scripts)
  Choice,   // one word of `choices`, or its index
  Time,     // "YYYY-MM-DD HH:MM:SS"
};

struct ArgSpec {
  std::string name;  // the JSON member, the option `--name`, the placeholder in usage
  ArgType type = ArgType::Integer;
  bool required = true;
  int min = 0;
  int max = 0;
  std::vector<std::string> choices;  // Choice
  std::string help;
  // Other names a caller may give it by (the API's "name" and "code" of a
  // command); at most one of them in one request.
  std::vector<std::string> aliases;
};

// A value as a front end's syntax gave it.
struct RawArg {
  enum class Kind { Word, Number, Boolean, Numbers } kind = Kind::Word;
  std::string word;              // Word: the text as typed, or a JSON string
  double number = 0;             // Number: a JSON number
  bool boolean = false;          // Boolean: a JSON true/false, or a bare flag
  std::vector<double> numbers;   // Numbers: a JSON array of numbers

  static RawArg ofWord(std::string w) { return RawArg{Kind::Word, std::move(w), 0, false, {}}; }
  static RawArg ofNumber(double n) { return RawArg{Kind::Number, {}, n, false, {}}; }
  static RawArg ofBoolean(bool b) { return RawArg{Kind::Boolean, {}, 0, b, {}}; }
  static RawArg ofNumbers(std::vector<double> n) { return RawArg{Kind::Numbers, {}, 0, false, std::move(n)}; }
};
using RawArgs = std::map<std::string, RawArg>;

// A refusal of the arguments: the text names the argument.
struct ArgError {
  std::string message;
};

// The checked values of one request.
class OpArgs {
 public:
  bool has(const std::string& name) const { return ints_.count(name) || texts_.count(name) || units_.count(name) || times_.count(name); }
  int integer(const std::string& name) const { return ints_.at(name); }
  std::optional<int> optInteger(const std::string& name) const;
  bool flag(const std::string& name) const { return has(name) && ints_.at(name) != 0; }
  const std::string& text(const std::string& name) const { return texts_.at(name); }
  const Selection& units(const std::string& name) const { return units_.at(name); }
  const CivilTime& time(const std::string& name) const { return times_.at(name); }

  void setInteger(const std::string& name, int v) { ints_[name] = v; }
  void setText(const std::string& name, std::string v) { texts_[name] = std::move(v); }
  void setUnits(const std::string& name, const Selection& v) { units_[name] = v; }
  void setTime(const std::string& name, const CivilTime& v) { times_[name] = v; }

 private:
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, Selection> units_;
  std::map<std::string, CivilTime> times_;
};

// Checks `raw` against `specs` for the wall the session holds. Throws
// ArgError on an unknown argument, a missing required one, a wrong type or
// a value out of range, before anything is sent or written.
OpArgs checkArgs(const std::vector<ArgSpec>& specs, const RawArgs& raw, const Session& session);

// Words as wallctl and the line protocol take them: required arguments by
// position, in the row's order; optional ones by position after them or as
// `--name VALUE` anywhere (a Flag as `--name` alone). Throws ArgError.
RawArgs parseWords(const std::vector<ArgSpec>& specs, const std::vector<std::string>& words);

// A decimal whole number, strictly (no sign games, no octal, no trailing
// text); nothing when the word is not one.
std::optional<long long> decimalWord(std::string_view word);

// A name an operator gives: refused when it holds a control character
// (NUL, CR, LF, TAB ...), is empty after trimming, or is longer than `max`
// characters (counted as UTF-8 code points). The message says why.
std::optional<std::string> nameRefusal(std::string_view name, int max);

// "all" | "ROW,COL" | "TOP,LEFT,BOTTOM,RIGHT" (from 1), as a Selection (from
// 0) on a wall of rows × columns. Throws ArgError naming `what`.
Selection unitsWord(std::string_view word, int rows, int columns, const std::string& what);
// "2,1,3,4": a block as the operation table's units take it (from 1).
std::string unitsText(const Selection& s);

}  // namespace wall
