// wallctl history [--since T] [--until T] [--front-end F] [--result R] [--json]
// and wallctl history undo ID: the operation history kept beside the settings
// file. The rows are read from the database itself (a program that owns the
// wall writes it as it goes; readers do not disturb it); an undo is a change,
// carried out by the owner when one runs.
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <iostream>

#include "cli/cli_registry.h"
#include "cli/operation_verbs.h"
#include "cli/script_sender.h"
#include "cli/usage_error.h"
#include "io/history_store.h"
#include "io/operation_history.h"

namespace wall::cli {
namespace {

// How long, in milliseconds, the listing waits for the history database to open before failing
// with exit status 2.
constexpr int kOpenMs = 10000;

// Shared through make_shared, so the run callback sees the values the parser fills in. An empty
// string means that filter is not applied.
struct HistoryOptions {
  std::string since;
  std::string until;
  std::string frontEnd;
  std::string result;
  int limit = 1000;
  bool json = false;
};

// Any text historyTimeOf cannot read becomes a usage error that names the option, such as
// "history: --since: not a time ...".
qint64 timeOption(const std::string& text, const char* what) {
  const auto at = historyTimeOf(QString::fromStdString(text));
  if (!at) throw UsageError(std::string("history: ") + what + ": not a time (YYYY-MM-DD HH:MM:SS, ISO 8601 or ms)");
  return *at;
}

// "2030-06-03 08:00:01 api token 3f.. switch {...} sent 14 B 3 ms"
std::string lineOf(const HistoryEntry& e) {
  const QString time = QDateTime::fromMSecsSinceEpoch(e.timeMs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // The fields in order: entry number, local time, front end, caller ("-" when none), operation,
  // arguments and result.
  QString line = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(e.id)
                     .arg(time, e.frontEnd, e.who.isEmpty() ? QStringLiteral("-") : e.who, e.operation, e.args, e.result);
  line += QStringLiteral(" %1 B %2 ms").arg(e.bytesSent).arg(e.durationMs);
  if (!e.detail.isEmpty()) line += QStringLiteral(" (%1)").arg(e.detail);
  // An undoOf above zero names the entry this row undid.
  if (e.undoOf > 0) line += QStringLiteral(" undoes %1").arg(e.undoOf);
  // The mark appears only when the entry kept a before-state and its operation changes the layout.
  if (!e.before.isEmpty() && changesLayout(e.operation)) line += QStringLiteral(" [undo]");
  return line.toStdString();
}

// Turns the options into a HistoryQuery; an empty --since or --until leaves that bound unset.
// Returns 0 on success, or throws CommandFailure with status 2 when the store does not open.
int list(CliContext& ctx, const HistoryOptions& o) {
  HistoryQuery q;
  if (!o.since.empty()) q.sinceMs = timeOption(o.since, "--since");
  if (!o.until.empty()) q.untilMs = timeOption(o.until, "--until");
  q.frontEnd = QString::fromStdString(o.frontEnd);
  q.result = QString::fromStdString(o.result);
  q.limit = o.limit;
  // Held in app until list returns, so the application exists for as long as the store is used.
  const auto app = ensureCoreApplication();  // Qt SQL's driver is a plugin
  HistoryStore store(HistoryStore::pathBeside(QString::fromStdString(ctx.settingsPath())));
  QString why;
  // The direct connection records the reason as soon as unavailable fires, so it is ready when
  // waitOpen fails; when no reason came, "no answer" is reported.
  QObject::connect(&store, &HistoryStore::unavailable, &store, [&why](const QString& w) { why = w; }, Qt::DirectConnection);
  store.open();
  if (!store.waitOpen(kOpenMs)) {
    throw CommandFailure("the history cannot be read: " + (why.isEmpty() ? std::string("no answer") : why.toStdString()), 2);
  }
  const std::vector<HistoryEntry> rows = store.query(q);
  // --json prints one compact object with "kept" set to true around the entries, instead of one
  // text line per row.
  if (o.json) {
    QJsonArray entries;
    for (const HistoryEntry& e : rows) entries.append(historyEntryJson(e));
    std::cout << QJsonDocument(QJsonObject{{"kept", true}, {"entries", entries}}).toJson(QJsonDocument::Compact).toStdString()
              << "\n";
  } else {
    for (const HistoryEntry& e : rows) std::cout << lineOf(e) << "\n";
  }
  return 0;
}

void install(Verb tool, CliContext& ctx, int& status) {
  auto o = std::make_shared<HistoryOptions>();
  Verb history = tool.subcommand("history", "The operation history (oldest first); `history undo ID` puts back what an entry changed");
  history.option("--since", o->since, "From this time on (YYYY-MM-DD HH:MM:SS local, ISO 8601 or ms since 1970)");
  history.option("--until", o->until, "Up to this time");
  history.option("--front-end", o->frontEnd, "Only this front end: desktop, wallctl, api, line, timer, tour, alarm");
  history.option("--result", o->result, "Only this result: sent, refused, dropped, cancelled, partly sent, done");
  history.number("--limit", o->limit, 1, 1000000, "At most this many rows, the newest (default 1000)");
  history.flag("--json", o->json, "One JSON object, as GET /api/v1/history answers");
  history.takeTheRest();
  history.footer("usage: wallctl history [--since T] [--json] | wallctl history undo ID");
  // history is captured by value so remaining() can be read when the command runs, after parsing.
  history.run([history, o, &ctx, &status] {
    const std::vector<std::string> words = history.remaining();
    if (words.empty()) {
      status = list(ctx, *o);
      return;
    }
    // Extra words are accepted only as exactly "undo ID"; anything else is a usage error.
    if (words[0] != "undo" || words.size() != 2) throw UsageError("history: usage: history [--since T] [--json] | history undo ID");
    const auto id = decimalWord(words[1]);
    // A non-decimal, zero or negative ID is refused before any history is read.
    if (!id || *id <= 0) throw UsageError("history undo: ID must be an entry's number");
    // runUndo hands the undo to the wall's owner when one runs, and otherwise carries it out on
    // wallctl's own ports.
    status = runUndo(ctx, *id);
  });
}

const CommandRegistrar registrar({"history", 17, install});

}  // namespace
}  // namespace wall::cli
