// wallctl alarm list|show|set|delete|raise|clear: the alarms, and the ones
// the wall's program has raised. The changes are the operation table's rows
// (alarm-set, alarm-raise ...), carried out as every other row is — raising
// and clearing by the program that owns the wall, which keeps the raised
// alarms; the reads ask that program, and read the settings file when no
// program owns the wall.
#include <QJsonArray>
#include <iostream>

#include "cli/cli_registry.h"
#include "cli/operation_verbs.h"
#include "cli/plan_session.h"
#include "cli/usage_error.h"
#include "core/app/session.h"

namespace wall::cli {
namespace {

// The alarms as GET /api/v1/alarms shows them, from the owner or the file.
QJsonObject alarmsView(CliContext& ctx) {
  if (auto view = ownerView(ctx, "alarms")) return *view;
  const auto session = loadSession(ctx);
  QJsonArray list;
  for (int number = 1; number <= kAlarmSlots; ++number) {
    const Alarm& a = session->alarms().at(number);
    if (!a.inUse()) continue;
    QJsonObject o{{"number", number}, {"name", QString::fromStdString(a.name)}, {"priority", a.priority}, {"hold", a.hold}};
    if (a.showsPlan()) {
      o.insert("plan", a.plan);
    } else {
      o.insert("source", QString::fromStdString(a.source));
      o.insert("units", QString::fromStdString(a.units));
      if (a.input > 0) o.insert("input", a.input);
    }
    list.append(o);
  }
  return QJsonObject{{"count", session->alarms().count()}, {"alarms", list}, {"raised", QJsonArray()},
                     {"shown", QJsonValue::Null}};
}

// "plan 4" or "HDMI on 1,1,2,2 (input 3)", and the hold time.
std::string layoutText(const QJsonObject& a) {
  std::string t = a.contains("plan") ? "plan " + std::to_string(a["plan"].toInt())
                                     : a["source"].toString().toStdString() + " on " + a["units"].toString().toStdString();
  if (a.contains("input")) t += " (input " + std::to_string(a["input"].toInt()) + ")";
  t += a["hold"].toInt() > 0 ? ", holds " + std::to_string(a["hold"].toInt()) + " s" : ", until cleared";
  return t;
}

// The raised alarm of that number, or an empty object.
QJsonObject raisedOf(const QJsonObject& view, int number) {
  for (const QJsonValue& r : view["raised"].toArray()) {
    if (r["alarm"].toInt() == number) return r.toObject();
  }
  return {};
}

const OperationSpec& row(const char* name) {
  const OperationSpec* op = findOperation(name);
  if (!op) throw CommandFailure(std::string("no operation ") + name, 2);
  return *op;
}

void install(Verb tool, CliContext& ctx, int& status) {
  Verb alarm = tool.subcommand("alarm", "Alarms: layouts an event puts up, and the wall given back when cleared");
  alarm.requireSubcommand();

  Verb list = alarm.subcommand("list", "One line per alarm: number, name, priority, layout; then the raised ones");
  list.run([&ctx, &status] {
    const QJsonObject view = alarmsView(ctx);
    for (const QJsonValue& a : view["alarms"].toArray()) {
      const QJsonObject r = raisedOf(view, a["number"].toInt());
      std::cout << (r.isEmpty() ? "  " : "! ") << a["number"].toInt() << " " << a["name"].toString().toStdString()
                << " priority " << a["priority"].toInt() << ": " << layoutText(a.toObject())
                << (r.isEmpty() ? "" : " [" + r["state"].toString().toStdString() + "]") << "\n";
    }
    if (view["raised"].toArray().isEmpty()) std::cout << "no alarm is raised\n";
    status = 0;
  });

  Verb show = alarm.subcommand("show", "An alarm's definition, and whether it is raised");
  show.takeTheRest();
  show.footer("usage: wallctl alarm show NAME|N");
  show.run([show, &ctx, &status] {
    const auto words = show.remaining();
    if (words.size() != 1) throw UsageError("alarm show: name one alarm (NAME or N)");
    const QJsonObject view = alarmsView(ctx);
    for (const QJsonValue& a : view["alarms"].toArray()) {
      const std::string name = a["name"].toString().toStdString();
      if (std::to_string(a["number"].toInt()) != words[0] && name != words[0]) continue;
      std::cout << "alarm " << a["number"].toInt() << " " << name << "\n  priority " << a["priority"].toInt()
                << "\n  shows " << layoutText(a.toObject()) << "\n";
      const QJsonObject r = raisedOf(view, a["number"].toInt());
      std::cout << "  " << (r.isEmpty() ? std::string("not raised") : "raised: " + r["state"].toString().toStdString());
      if (r.contains("holdLeft")) std::cout << ", " << r["holdLeft"].toInt() << " s left";
      std::cout << "\n";
      status = 0;
      return;
    }
    std::cerr << "wallctl: alarm show: no alarm \"" << words[0] << "\"\n";
    status = 2;
  });

  // The changes: one row each, words as the row takes them.
  const std::pair<const char*, const char*> rows[] = {
      {"set", "alarm-set"}, {"delete", "alarm-delete"}, {"raise", "alarm-raise"}, {"clear", "alarm-clear"}};
  for (const auto& [word, name] : rows) {
    const OperationSpec& op = row(name);
    Verb verb = alarm.subcommand(word, op.summary);
    verb.takeTheRest();
    std::string usage = usageOf(op);
    usage.replace(0, op.name.size(), std::string("alarm ") + word);
    verb.footer("usage: wallctl " + usage);
    verb.run([verb, &op, &ctx, &status] { status = runOperation(ctx, op, verb.remaining()); });
  }
}

const CommandRegistrar registrar({"alarm", 17, install});

}  // namespace
}  // namespace wall::cli
