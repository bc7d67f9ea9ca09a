// wallctl schedule list|add|delete|enable|due: the timer system of the
// desktop program - its list lines, its add buttons, delete, the "ON / OFF"
// master switch - and what a span of time would fire.
#include <cstdio>
#include <iostream>
#include <optional>

#include "cli/cli_registry.h"
#include "cli/usage_error.h"
#include "core/app/schedule_operations.h"
#include "core/app/session.h"
#include "core/settings/settings_file.h"

namespace wall::cli {
namespace {

// One instance is shared by every schedule subcommand through a shared_ptr. repeat defaults to
// "day", and slot stays -1 until SLOT is parsed.
struct ScheduleArgs {
  std::string what;
  std::string plan;
  std::string repeat = "day";
  std::string at;
  std::optional<int> weekday;
  int slot = -1;
  std::string onOff;
  std::string from;
  std::string to;
};

// "YYYY-MM-DD HH:MM:SS", a date and time that exist.
CivilTime parseTime(const std::string& text) {
  CivilTime t;
  char tail = 0;
  // The trailing %c catches any text after the seconds: sscanf then returns 7, not 6, and the
  // input is refused. isValidCivil then rejects dates that do not exist, such as the 31st of a
  // 30-day month.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                  &tail) != 6 ||
      !isValidCivil(t)) {
    throw UsageError("not a date and time that exists (YYYY-MM-DD HH:MM:SS): " + text);
  }
  return t;
}

int repeatKind(const std::string& word) {
  static const char* const kWords[] = {"once", "minute", "hour", "day", "week", "month", "year"};
  // The position in kWords is the kind number: "once" is 0, "day" is 3, "year" is 6.
  for (int k = 0; k < kRepeatKinds; ++k)
    if (word == kWords[k]) return k;
  throw UsageError("unknown repeat kind: " + word + " (once|minute|hour|day|week|month|year)");
}

std::string timeText(CivilSeconds s) {
  const CivilTime t = fromCivilSeconds(s);
  char buf[32];
  // Zero-padded fields in the layout parseTime accepts, so a printed time can be given back as
  // FROM or TO.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

void saveOrFail(CliContext& ctx) {
  ctx.save();
}

std::string refusalText(TimerRefusal r) {
  switch (r) {
    case TimerRefusal::PlanNotSaved: return "没有保存此预案 (Do not save this plan!)";
    case TimerRefusal::PlanOutOfRange: return "no such plan for this product";
    case TimerRefusal::TableFull: return "the timer table is full (50 entries)";
    case TimerRefusal::BadKind: return "unknown repeat kind";
    case TimerRefusal::BadTime: return "not a date and time that exists";
    case TimerRefusal::None: break;
  }
  return {};
}

void install(Verb tool, CliContext& ctx, int& status) {
  auto args = std::make_shared<ScheduleArgs>();
  Verb schedule = tool.subcommand("schedule", "The timer system: list, add, delete, switch on or off, due");
  schedule.requireSubcommand();

  Verb list = schedule.subcommand("list", "One line per slot in use, as the timer dialog lists it");
  list.run([&ctx, &status] {
    Session& s = ctx.session();
    // All kTimerSlots slots are walked and only those in use are printed, with their slot index,
    // which is the number delete takes.
    for (int slot = 0; slot < kTimerSlots; ++slot) {
      if (s.timers().at(slot).inUse())
        std::cout << timerListLine(s.timers().at(slot), slot, s.language(), s.values().cmdForm) << "\n";
    }
    status = 0;
  });

  Verb add = schedule.subcommand(
      "add", "Add an entry for the selection: power-on, power-off or plan N (1-based), in the first free slot");
  add.option("WHAT", args->what, "power-on | power-off | plan").required();
  add.option("N", args->plan, "the plan number, for plan");
  add.option("--repeat", args->repeat, "once|minute|hour|day|week|month|year").required();
  add.option("--at", args->at, "\"YYYY-MM-DD HH:MM:SS\"").required();
  add.option("--weekday", args->weekday, "0..6, 0 = Sunday (default: the date's own)").within(0, 6);
  add.run([args, &ctx, &status] {
    Session& s = ctx.session();
    TimerAddRequest r;
    r.repeatKind = repeatKind(args->repeat);
    r.at = parseTime(args->at);
    // Without --weekday, the weekday is computed from the --at date itself.
    r.dayOfWeek = args->weekday ? *args->weekday : dayOfWeek(toCivilSeconds(r.at));
    r.selection = ctx.selection();
    if (args->what == "power-on") {
      r.command = TimerCommand::PowerOn;
    } else if (args->what == "power-off") {
      r.command = TimerCommand::PowerOff;
    } else if (args->what == "plan") {
      r.command = TimerCommand::Plan;
      int n = 0;
      try {
        // If N cannot be read as a number (no digits, or out of int range), stoi throws, and the
        // error is reported as a usage error.
        n = std::stoi(args->plan);
      } catch (const std::exception&) {
        throw UsageError("plan needs its number N (1.." + std::to_string(s.plans().count()) + ")");
      }
      // N is 1-based, so plan 1 becomes index 0. Whether the plan exists is judged by
      // addTimerEntry, and refusalText gives the message for its refusal.
      r.planIndex = n - 1;
    } else {
      throw UsageError("unknown entry kind: " + args->what + " (power-on|power-off|plan N)");
    }
    const TimerAddOutcome out = addTimerEntry(s, r);
    // A refusal throws before saving, so the settings file is left as it was.
    if (!out.ok()) throw UsageError(refusalText(out.refusal));
    saveOrFail(ctx);
    // out.slot is the slot the entry landed in, so the line printed matches what list shows for
    // it.
    std::cout << timerListLine(s.timers().at(out.slot), out.slot, s.language(), s.values().cmdForm) << "\n";
    status = 0;
  });

  Verb del = schedule.subcommand("delete", "Free slot SLOT (0..49)");
  del.option("SLOT", args->slot).required();
  del.run([args, &ctx, &status] {
    // A slot that is not in use gives a usage error, and nothing is saved.
    if (!deleteTimerEntry(ctx.session(), args->slot))
      throw UsageError("slot " + std::to_string(args->slot) + " is not in use");
    saveOrFail(ctx);
    status = 0;
  });

  Verb enable = schedule.subcommand("enable", "The master switch (\"ON / OFF\")");
  enable.option("ON_OFF", args->onOff).required().oneOf({"on", "off"});
  enable.run([args, &ctx, &status] {
    // oneOf limits ON_OFF to "on" and "off", so anything that is not "on" switches the timer
    // system off.
    setTimerSystem(ctx.session(), args->onOff == "on");
    saveOrFail(ctx);
    status = 0;
  });

  Verb due = schedule.subcommand(
      "due", "For a program started at FROM: every firing at FROM < t <= TO and what it sends (local time)");
  due.option("FROM", args->from, "\"YYYY-MM-DD HH:MM:SS\"").required();
  due.option("TO", args->to, "\"YYYY-MM-DD HH:MM:SS\"").required();
  due.run([args, &ctx, &status] {
    const CivilSeconds from = toCivilSeconds(parseTime(args->from));
    const CivilSeconds to = toCivilSeconds(parseTime(args->to));
    // Unsyncing stdio makes printing a long span of firings faster, and the explicit flush below
    // pushes out the buffered text before the command returns.
    std::ios::sync_with_stdio(false);
    // Called once per firing with FROM < t <= TO: a firing exactly at FROM is left out, one
    // exactly at TO is included. Each prints its time, its slot and the script's text.
    forEachDueFiring(ctx.session(), from, to, [](CivilSeconds at, int slot, const Script& script) {
      std::cout << "@ " << timeText(at) << " slot " << slot << "\n" << script.toText();
    });
    std::cout.flush();
    status = 0;
  });
}

const CommandRegistrar registrar({"schedule", 16, install});

}  // namespace
}  // namespace wall::cli
