#include "remote/line_words.h"

#include <QStringList>

namespace wall::remote {

bool isLineVerb(const QString& word) {
  static const QStringList own = {"get", "watch", "unwatch", "auth", "help", "quit"};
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

LineRequest parseLine(const QString& line) {
  const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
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
  const OperationSpec* op = findOperation(verb.toStdString());
  qsizetype first = 1;
  // Two words for one row, as a room controller says it: "alarm raise
  // Fire" is "alarm-raise Fire", "tour stop" is "tour-stop".
  if (!op && w.size() >= 2) {
    op = findOperation((verb + QLatin1Char('-') + w[1]).toStdString());
    first = 2;
  }
  if (!op || !(op->frontEnds & kLine)) {
    r.error = QStringLiteral("unknown command \"%1\" (try help)").arg(verb.left(32));
    return r;
  }
  std::vector<std::string> words;
  for (qsizetype i = first; i < w.size(); ++i) words.push_back(w[i].toStdString());
  try {
    r.raw = parseWords(op->args, words);
  } catch (const ArgError& e) {
    r.error = QStringLiteral("%1 (usage: %2)").arg(QString::fromStdString(e.message), QString::fromStdString(usageOf(*op)));
    return r;
  }
  r.op = op;
  return r;
}

}  // namespace wall::remote
