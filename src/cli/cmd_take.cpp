// wallctl take FILE|-: several of the operator's actions as one take. The
// file (or standard input) holds one operation a line, in the line
// protocol's words ("switch 1,1,2,2 HDMI 3", "plan-recall 2"); blank lines
// and lines starting with '#' are skipped.
//
// Every operation is checked — its words, then the wall's state as the
// operations before it will have left it — before any is sent: one that
// would be refused refuses the whole take and nothing goes out. Then they go out in turn, each planned on what the one
// before it left, so the wall gets exactly what the same verbs one by one
// would have sent; one that does not go out in full ends the take there.
//
// While another program owns the wall the take is carried out there, as
// one request; otherwise on wallctl's own ports, recorded in the history as
// wallctl's rows.
#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <iostream>
#include <set>
#include <sstream>

#include "cli/cli_registry.h"
#include "cli/input_text.h"
#include "cli/operation_verbs.h"
#include "cli/script_sender.h"
#include "cli/usage_error.h"
#include "core/app/session.h"
#include "core/settings/settings_file.h"
#include "io/app_context.h"
#include "io/port_bank.h"
#include "io/take_runner.h"
#include "remote/line_words.h"

namespace wall::cli {
namespace {

// One line of the file that holds an operation.
struct TakeLine {
  std::string at;                  // "FILE:LINE" (from 1), as messages name it
  const OperationSpec* op = nullptr;
  std::vector<std::string> words;  // the words after the row's name
  RawArgs raw;
};

std::vector<TakeLine> readTake(const std::string& file) {
  const std::string source = file == "-" ? std::string("standard input") : file;
  std::istringstream in(readInputText(file));
  std::vector<TakeLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    QString line = QString::fromStdString(text).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const std::string at = source + ":" + std::to_string(number);
    const std::string where = "take: " + at + ": ";
    if (lines.size() == static_cast<std::size_t>(remote::kMaxTakeMembers)) {
      throw UsageError(where + "a take holds at most " + std::to_string(remote::kMaxTakeMembers) + " operations");
    }
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QStringList words = remote::lineWords(line);
    QString error;
    remote::LineOperation member = remote::parseOperationWords(words, kWallctl, &error);
    if (!member.op) {
      if (error.startsWith(QLatin1String("unknown command"))) error += QStringLiteral(" (wallctl op --help lists them)");
      throw UsageError(where + error.toStdString());
    }
    TakeLine t{at, member.op, {}, std::move(member.raw)};
    // The row's name is one word or, said as two ("alarm raise"), two.
    const qsizetype first = words.front().toStdString() == member.op->name ? 1 : 2;
    for (qsizetype i = first; i < words.size(); ++i) t.words.push_back(words[i].toStdString());
    lines.push_back(std::move(t));
  }
  if (lines.empty()) throw UsageError("take: " + source + " holds no operation");
  return lines;
}

// How a take ended, from either route: each member's answer that ran, and
// the failure that refused or ended it.
struct TakeOutcome {
  struct Answer {
    std::string operation;
    std::vector<std::pair<std::string, std::string>> fields;
  };
  std::vector<Answer> answers;
  int status = 200;
  std::string error;  // "operations[i]: why"
  bool ran = false;   // false: refused before anything was sent
  int total = 0;
};

// Prints what each member answered (its fields besides the delivery
// counts, after the row's name) and, for a take that was refused or did not
// go out in full, why, on which line and how far it got. The exit status.
int report(const TakeOutcome& o, const std::vector<TakeLine>& lines) {
  static const std::set<std::string> quiet = {"steps", "done", "sent", "dropped", "cancelled", "operation", "status", "error"};
  for (const TakeOutcome::Answer& a : o.answers) {
    for (const auto& [name, value] : a.fields) {
      if (!quiet.count(name)) std::cout << a.operation << " " << name << " " << value << "\n";
    }
  }
  if (o.status < 300) return 0;
  std::string where;
  static const QRegularExpression member(QStringLiteral("^operations\\[(\\d+)\\]"));
  const QRegularExpressionMatch m = member.match(QString::fromStdString(o.error));
  const int index = m.hasMatch() ? m.captured(1).toInt() : -1;
  if (index >= 0 && index < static_cast<int>(lines.size())) {
    where = lines[static_cast<std::size_t>(index)].at + ": ";
  }
  std::string how = "nothing was sent";
  if (o.ran) {
    const int before = static_cast<int>(o.answers.size()) - 1;
    how = before > 0 ? "the " + std::to_string(before) + " operation(s) before it went out, the rest of the " +
                           std::to_string(o.total) + " were not sent"
                     : "nothing went out";
  }
  std::cerr << "wallctl: take: " << where << o.error << "; " << how << "\n";
  return 2;
}

// --- through the program that owns the wall

TakeOutcome outcomeOf(const QJsonObject& answer) {
  TakeOutcome o;
  o.status = answer["status"].toInt();
  const QJsonObject body = answer["body"].toObject();
  o.error = body["error"].toString().toStdString();
  o.ran = body.contains("operations");
  o.total = body["total"].toInt();
  for (const QJsonValue& v : body["operations"].toArray()) {
    const QJsonObject a = v.toObject();
    TakeOutcome::Answer out{a["operation"].toString().toStdString(), {}};
    for (auto it = a.begin(); it != a.end(); ++it) {
      const QJsonValue f = it.value();
      if (f.isObject() || f.isArray()) continue;
      out.fields.emplace_back(it.key().toStdString(), f.isBool()     ? (f.toBool() ? "true" : "false")
                                                      : f.isDouble() ? std::to_string(f.toInteger())
                                                                     : f.toString().toStdString());
    }
    o.answers.push_back(std::move(out));
  }
  return o;
}

int takeViaOwner(const std::string& settingsPath, const std::string& owner, const std::vector<TakeLine>& lines) {
  QJsonArray members;
  for (const TakeLine& t : lines) members.append(operationRequest(*t.op, t.words));
  return report(outcomeOf(askOwner(settingsPath, owner, QJsonObject{{"take", members}})), lines);
}

// --- on wallctl's own ports

TakeOutcome::Answer answerOf(const std::string& operation, const OpResult& r) {
  TakeOutcome::Answer a{operation, {}};
  for (const auto& [name, value] : r.fields) a.fields.emplace_back(name, fieldText(value));
  return a;
}

TakeOutcome refusal(std::size_t index, const OpResult& r) {
  TakeOutcome o;
  o.status = r.status;
  o.error = "operations[" + std::to_string(index) + "]: " + r.error;
  return o;
}

int takeOnOwnWall(CliContext& ctx, const std::vector<TakeLine>& lines) {
  const auto qapp = ensureCoreApplication();
  // The wall as a running program holds it, for the take's run: its own
  // session, ports, runner and history.
  SettingsFile file(ctx.settingsPath());
  Session session(file, ctx.executableDir);
  session.load();
  AppContext app(file, session);
  const OpCaller caller = wallctlCaller();
  std::vector<TakeMember> members;
  for (const TakeLine& t : lines) members.push_back(TakeMember{t.op, t.raw});
  // A refusal is the history's, as the member's own request would be.
  auto refuse = [&](std::size_t i, const OpResult& r) {
    app.history().finish(app.history().begin(caller, members[i].op->name, members[i].raw), r);
    return report(refusal(i, r), lines);
  };
  // Checked in full before anything is sent.
  if (const auto refused = TakeRunner::check(members, session)) {
    return refuse(static_cast<std::size_t>(refused->first), refused->second);
  }
  std::set<int> devices;
  std::vector<std::set<int>> uses;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const WorkPlan work = planOperation(*members[i].op, session, members[i].raw);
    // Tours and raised alarms live in a program that holds the wall.
    if (work.tour) return refuse(i, OpResult{409, "no program runs this wall: tours run in wallcontrol or wallctl serve", {}});
    if (work.alarm) {
      return refuse(i, OpResult{409, "no program runs this wall: alarms are raised in wallcontrol or wallctl serve", {}});
    }
    uses.push_back(devicesOf(work.script));
    devices.insert(uses.back().begin(), uses.back().end());
  }
  // Every port the take sends to is opened first: one that does not open
  // refuses the take before anything goes out.
  for (int d : devices) {
    try {
      openPortOrFail(app.ports().port(d), session.portSettings(d));
    } catch (const CommandFailure& e) {
      std::size_t first = 0;
      while (!uses[first].count(d)) ++first;
      return refuse(first, OpResult{503, e.what(), {}});
    }
  }

  TakeRunner runner(app);
  std::optional<TakeReport> taken;
  QEventLoop loop;
  runner.start(std::move(members), caller, [&](const TakeReport& r) {
    taken = r;
    loop.quit();
  });
  if (!taken) loop.exec();
  // The last bytes leave the line before the ports close.
  const bool written = waitForWriteOut(app.ports(), devices);
  std::uint64_t lost = 0;
  for (int d : devices) lost += app.ports().port(d).lostBytes() + (written ? 0 : app.ports().port(d).pendingBytes());

  TakeOutcome o;
  o.ran = true;
  o.total = taken->total;
  for (const auto& [name, r] : taken->answers) o.answers.push_back(answerOf(name, r));
  if (taken->failure) {
    o.status = taken->failure->status;
    o.error = "operations[" + std::to_string(taken->done) + "]: " + taken->failure->error;
  }
  const int status = report(o, lines);
  if (status == 0 && lost > 0) {
    throw CommandFailure(std::to_string(lost) + " bytes not written: " +
                         (written ? "a port went away while the take ran"
                                  : "the line stalled (the device stopped reading, or flow control held it)"));
  }
  return status;
}

int take(CliContext& ctx, const std::string& file) {
  const std::vector<TakeLine> lines = readTake(file);
  const std::string path = ctx.settingsPath();
  return onTheWall(
      ctx, "wallctl take", [&](const std::string& owner) { return takeViaOwner(path, owner, lines); },
      [&] { return takeOnOwnWall(ctx, lines); });
}

void install(Verb tool, CliContext& ctx, int& status) {
  auto file = std::make_shared<std::string>();
  Verb cmd = tool.subcommand("take", "Carry out several operations as one take, all checked before any is sent");
  cmd.option("FILE", *file, "The operations, one a line, or - for standard input").required();
  cmd.footer(
      "One operation a line, in the words of its verb (wallctl op --help lists them) as the line protocol\n"
      "takes them: no quotes, a time is two words. Blank lines and lines starting with # are skipped; at most 64.\n"
      "  switch 1,1,2,2 HDMI --input 3\n"
      "  plan-recall 2\n"
      "  power on all\n"
      "Every line is checked first, each on the wall as the lines before it will have left it: a line that\n"
      "would be refused refuses the take and nothing is sent. Then each goes out in turn, exactly as the same\n"
      "verbs one by one would send it; one that does not go out in full ends the take there. What each\n"
      "answers is printed after its verb (\"timer-add slot 3\"). Exit status 0 when all went out, 2 when the\n"
      "take was refused or ended early (the line and the reason on standard error), 1 when bytes handed to\n"
      "a port did not leave it (the port went away, or the line stalled).");
  cmd.run([file, &ctx, &status] { status = take(ctx, *file); });
}

const CommandRegistrar registrar({"take", 13, install});

}  // namespace
}  // namespace wall::cli
