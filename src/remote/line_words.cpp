#include "remote/line_words.h"

namespace wall::remote {

namespace {

// The word that parts a take's members: a semicolon standing alone, so that
// a name with a semicolon in it ("plan-rename 2 A;B") stays one word.
const QString kMemberBreak = QStringLiteral(";");

// The pointer a line that names no row gets.
QString tryHelp(const QString& error) {
  return error.startsWith(QLatin1String("unknown command")) ? QStringLiteral(" (try help)") : QString();
}

QString usageText() { return QStringLiteral("usage: take OPERATION ARGS ; OPERATION ARGS ..."); }

// A take's members: the words after "take", parted at ";", each one row's
// words. The first member that is not refuses the whole line.
void parseTake(const QStringList& w, LineRequest& r) {
  if (w.size() < 2) {
    r.error = usageText();
    return;
  }
  std::vector<QStringList> members(1);
  for (qsizetype i = 1; i < w.size(); ++i) {
    if (w[i] == kMemberBreak) {
      members.emplace_back();
    } else {
      members.back().append(w[i]);
    }
  }
  if (members.size() > static_cast<std::size_t>(kMaxTakeMembers)) {
    r.error = QStringLiteral("a take holds at most %1 operations").arg(kMaxTakeMembers);
    return;
  }
  std::vector<LineOperation> take;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const QString where = QStringLiteral("operations[%1]: ").arg(i);
    if (members[i].isEmpty()) {
      r.error = where + QStringLiteral("no operation between the semicolons (") + usageText() + QLatin1Char(')');
      return;
    }
    QString error;
    LineOperation member = parseOperationWords(members[i], kLine, &error);
    if (!member.op) {
      r.error = where + error + tryHelp(error);
      return;
    }
    take.push_back(std::move(member));
  }
  r.take = std::move(take);
}

}  // namespace

bool isLineVerb(const QString& word) {
  static const QStringList own = {"get", "watch", "unwatch", "auth", "help", "quit", "take"};
  if (own.contains(word)) return true;
  const OperationSpec* op = findOperation(word.toStdString());
  if (op && (op->frontEnds & kLine)) return true;
  // The first of two words that name a row ("alarm raise Fire").
  const std::string prefix = word.toStdString() + "-";
  for (const OperationSpec& row : operationTable()) {
    if ((row.frontEnds & kLine) && row.name.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

QStringList lineWords(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

LineOperation parseOperationWords(const QStringList& w, unsigned frontEnd, QString* error) {
  const QString verb = w.value(0);
  const OperationSpec* op = findOperation(verb.toStdString());
  qsizetype first = 1;
  // Two words for one row, as a room controller says it: "alarm raise
  // Fire" is "alarm-raise Fire", "tour stop" is "tour-stop".
  if (!op && w.size() >= 2) {
    op = findOperation((verb + QLatin1Char('-') + w[1]).toStdString());
    first = 2;
  }
  if (!op || !(op->frontEnds & frontEnd)) {
    *error = QStringLiteral("unknown command \"%1\"").arg(verb.left(32));
    return {};
  }
  std::vector<std::string> words;
  for (qsizetype i = first; i < w.size(); ++i) words.push_back(w[i].toStdString());
  LineOperation r;
  try {
    r.raw = parseWords(op->args, words);
  } catch (const ArgError& e) {
    *error = QStringLiteral("%1 (usage: %2)").arg(QString::fromStdString(e.message), QString::fromStdString(usageOf(*op)));
    return {};
  }
  r.op = op;
  return r;
}

LineRequest parseLine(const QString& line) {
  const QStringList w = lineWords(line);
  const QString verb = w.value(0);
  LineRequest r;
  if (verb == QLatin1String("get")) {
    static const QStringList things = {"wall", "plans", "windows", "timers", "ports", "sources", "tours", "alarms", "history"};
    if (w.size() != 2 || !things.contains(w[1])) {
      r.error = QStringLiteral("usage: get wall|plans|windows|timers|ports|sources|tours|alarms|history");
      return r;
    }
    r.path = QStringLiteral("/api/v1/") + w[1];
    return r;
  }
  if (verb == QLatin1String("take")) {
    parseTake(w, r);
    return r;
  }
  LineOperation one = parseOperationWords(w, kLine, &r.error);
  if (!one.op) r.error += tryHelp(r.error);
  r.op = one.op;
  r.raw = std::move(one.raw);
  return r;
}

}  // namespace wall::remote
