// wallctl tour list|show|set|delete|start|stop|pause|resume|timers|timer-add|
// timer-delete: the tours, the timer entries that start and stop them, and
// the one the wall's program runs. The changes are the operation table's
// rows (tour-set, tour-start ...), carried out as every other row is; the
// reads ask the program that owns the wall, which knows the running tour,
// and read the settings file when no program does.
#include <QJsonArray>
#include <iostream>

#include "cli/cli_registry.h"
#include "cli/operation_verbs.h"
#include "cli/plan_session.h"
#include "cli/usage_error.h"
#include "core/app/session.h"
#include "remote/wall_api.h"

namespace wall::cli {
namespace {

// The tours as GET /api/v1/tours shows them, from the owner or the file.
QJsonObject toursView(CliContext& ctx) {
  // The owner's "tours" view is used whenever a program owns the wall; otherwise the same view is
  // built from a session loaded from the settings file.
  if (auto view = ownerView(ctx, "tours")) return *view;
  return remote::tourDefinitionsJson(*loadSession(ctx));
}

// Joins the steps as PLAN:DWELL pairs separated by single spaces. For example, steps {plan 3,
// dwell 10} and {plan 5, dwell 20} give "3:10 5:20". An empty array gives an empty string, and a
// missing field reads as 0.
std::string stepsText(const QJsonArray& steps) {
  std::string t;
  for (const QJsonValue& s : steps) {
    if (!t.empty()) t += ' ';
    t += std::to_string(s["plan"].toInt()) + ":" + std::to_string(s["dwell"].toInt());
  }
  return t;
}

// A "running" value that is absent or not an object means no tour runs. The state "paused" picks
// the "paused: " prefix; any other state prints "running: ".
void printRunning(const QJsonObject& view) {
  const QJsonValue running = view["running"];
  if (!running.isObject()) {
    std::cout << "no tour runs\n";
    return;
  }
  const QJsonObject r = running.toObject();
  std::cout << (r["state"].toString() == QLatin1String("paused") ? "paused: " : "running: ") << "tour "
            << r["tour"].toInt() << " " << r["name"].toString().toStdString() << ", step " << r["step"].toInt()
            << " (plan " << r["plan"].toInt() << "), next step " << r["nextStep"].toInt() << " (plan "
            << r["nextPlan"].toInt() << ")\n";
}

// A row name missing from the operation table throws while the verbs are being installed, before
// the command line is parsed, with exit status 2.
const OperationSpec& row(const char* name) {
  const OperationSpec* op = findOperation(name);
  if (!op) throw CommandFailure(std::string("no operation ") + name, 2);
  return *op;
}

// requireSubcommand makes a bare "wallctl tour" a parse error instead of a silent success.
void install(Verb tool, CliContext& ctx, int& status) {
  Verb tour = tool.subcommand("tour", "Tours: plans that follow one another on their own");
  tour.requireSubcommand();

  Verb list = tour.subcommand("list", "One line per tour: number, name, steps (PLAN:SECONDS); * marks the running one");
  list.run([&ctx, &status] {
    const QJsonObject view = toursView(ctx);
    // The running tour's number, or 0 when none runs; the list line whose number equals it gets
    // the "*" mark.
    const int running = view["running"].isObject() ? view["running"]["tour"].toInt() : 0;
    for (const QJsonValue& t : view["tours"].toArray()) {
      std::cout << (t["number"].toInt() == running ? "* " : "  ") << t["number"].toInt() << " "
                << t["name"].toString().toStdString() << " " << stepsText(t["steps"].toArray()) << "\n";
    }
    printRunning(view);
    status = 0;
  });

  Verb show = tour.subcommand("show", "A tour's steps, one a line, and whether it runs");
  show.takeTheRest();
  show.footer("usage: wallctl tour show NAME|N");
  // The Verb is captured by value, which is fine because it is a handle: remaining() still reads
  // the words parsed for this subcommand.
  show.run([show, &ctx, &status] {
    const auto words = show.remaining();
    if (words.size() != 1) throw UsageError("tour show: name one tour (NAME or N)");
    const QJsonObject view = toursView(ctx);
    for (const QJsonValue& t : view["tours"].toArray()) {
      const std::string name = t["name"].toString().toStdString();
      // A word matches either the number's decimal text or the exact name, and the first matching
      // tour wins. So "3" finds tour 3, but "03" does not, because std::to_string(3) is "3".
      if (std::to_string(t["number"].toInt()) != words[0] && name != words[0]) continue;
      std::cout << "tour " << t["number"].toInt() << " " << name << "\n";
      int k = 0;
      for (const QJsonValue& s : t["steps"].toArray()) {
        std::cout << "  step " << ++k << ": plan " << s["plan"].toInt() << ", " << s["dwell"].toInt() << " s\n";
      }
      if (view["running"].isObject() && view["running"]["tour"].toInt() == t["number"].toInt()) printRunning(view);
      status = 0;
      return;
    }
    // Reporting through status instead of throwing lets main still flush and then return 2.
    std::cerr << "wallctl: tour show: no tour \"" << words[0] << "\"\n";
    status = 2;
  });

  Verb timers = tour.subcommand("timers", "The timer entries that start or stop a tour, one a line");
  timers.run([&ctx, &status] {
    const QJsonObject view = toursView(ctx);
    // Each timer is printed as its stored "line" text, unchanged.
    for (const QJsonValue& t : view["timers"].toArray()) std::cout << t["line"].toString().toStdString() << "\n";
    status = 0;
  });

  // The changes: one row each, words as the row takes them.
  const std::pair<const char*, const char*> rows[] = {
      {"set", "tour-set"},   {"delete", "tour-delete"}, {"start", "tour-start"},
      {"stop", "tour-stop"}, {"pause", "tour-pause"},   {"resume", "tour-resume"},
      {"timer-add", "tour-timer-add"}, {"timer-delete", "tour-timer-delete"}};
  // Each word becomes a subcommand whose help is the row's summary. Its words are passed to
  // runOperation unparsed, so the row itself checks them.
  for (const auto& [word, name] : rows) {
    const OperationSpec& op = row(name);
    Verb verb = tour.subcommand(word, op.summary);
    verb.takeTheRest();
    std::string usage = usageOf(op);
    // Assumes usageOf begins with the row's name and swaps that prefix for the spoken words. For
    // example, "tour-set ..." becomes "tour set ...".
    usage.replace(0, op.name.size(), std::string("tour ") + word);
    verb.footer("usage: wallctl " + usage);
    // The lambda holds a reference to the table row found above, and the row's exit status becomes
    // the tool's status.
    verb.run([verb, &op, &ctx, &status] { status = runOperation(ctx, op, verb.remaining()); });
  }
}

// main stable-sorts the commands by this order number (16) before installing them, so it decides
// where "tour" is installed relative to the other commands.
const CommandRegistrar registrar({"tour", 16, install});

}  // namespace
}  // namespace wall::cli
