// The server against its description in docs/openapi.json: every documented
// operation is called with the description's own example, answers one of
// its documented statuses, and a success's body has the documented shape;
// and the description against the operation table: the same routes, the
// same members, the same required ones.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

#include "core/app/operation_table.h"
#include "serve_fixture.h"

namespace wall::test {
namespace {

class SchemaCheck {
 public:
  explicit SchemaCheck(const QJsonObject& doc) : schemas_(doc["components"].toObject()["schemas"].toObject()) {}

  // The first mismatch as "where: what", or empty.
  std::string check(const QJsonValue& value, const QJsonObject& schema, const std::string& where) const {
    if (schema.contains("$ref")) {
      const QString name = schema["$ref"].toString().section('/', -1);
      if (!schemas_.contains(name)) return where + ": unknown schema " + name.toStdString();
      return check(value, schemas_[name].toObject(), where);
    }
    if (schema.contains("oneOf")) {
      for (const QJsonValue& s : schema["oneOf"].toArray()) {
        if (check(value, s.toObject(), where).empty()) return {};
      }
      return where + ": matches no choice";
    }
    // OpenAPI 3.0 says "may be null" with nullable, not with a type list.
    if (value.isNull() && schema["nullable"].toBool()) return {};
    if (schema.contains("type")) {
      const QJsonValue t = schema["type"];
      if (t.isArray()) return where + ": a type list is not OpenAPI 3.0 (use nullable)";
      const QJsonArray types = t.isArray() ? t.toArray() : QJsonArray{t};
      bool any = false;
      for (const QJsonValue& name : types) any = any || hasType(value, name.toString());
      if (!any) return where + ": not of type " + QJsonDocument(types).toJson(QJsonDocument::Compact).toStdString();
    }
    if (schema.contains("enum") && !schema["enum"].toArray().contains(value)) return where + ": not in its enum";
    if (value.isObject()) {
      const QJsonObject o = value.toObject();
      for (const QJsonValue& r : schema["required"].toArray()) {
        if (!o.contains(r.toString())) return where + ": missing " + r.toString().toStdString();
      }
      const QJsonObject props = schema["properties"].toObject();
      // An object that says any member may come (a history entry's arguments).
      if (schema["additionalProperties"].toBool()) return {};
      for (auto it = o.begin(); it != o.end(); ++it) {
        if (!props.contains(it.key())) {
          // A schema that says so takes members it does not name (a take's
          // answers carry each operation's own fields).
          if (schema["additionalProperties"].toBool()) continue;
          return where + ": undocumented member " + it.key().toStdString();
        }
        if (auto e = check(it.value(), props[it.key()].toObject(), where + "." + it.key().toStdString()); !e.empty()) return e;
      }
    }
    if (value.isArray() && schema.contains("items")) {
      const QJsonArray a = value.toArray();
      for (qsizetype i = 0; i < a.size(); ++i) {
        if (auto e = check(a[i], schema["items"].toObject(), where + "[" + std::to_string(i) + "]"); !e.empty()) return e;
      }
    }
    return {};
  }

 private:
  static bool hasType(const QJsonValue& v, const QString& type) {
    if (type == "object") return v.isObject();
    if (type == "array") return v.isArray();
    if (type == "string") return v.isString();
    if (type == "boolean") return v.isBool();
    if (type == "null") return v.isNull();
    if (type == "number") return v.isDouble();
    if (type == "integer") return v.isDouble() && v.toDouble() == static_cast<double>(v.toInteger());
    return false;
  }
  QJsonObject schemas_;
};

// The paths in the order the description lists them (a JSON object's own
// order is lost once read): the examples build on one another as a reader
// would try them, a tour defined before it is started and paused.
QStringList pathsInOrder(const QByteArray& text) {
  QStringList order;
  static const QRegularExpression pathLine(QStringLiteral("^  \"(/api/v1/[^\"]*)\": \\{$"),
                                           QRegularExpression::MultilineOption);
  for (auto it = pathLine.globalMatch(QString::fromUtf8(text)); it.hasNext();) order.append(it.next().captured(1));
  return order;
}

TEST(OpenApi, TheServerAnswersAsDescribed) {
  QFile file(QStringLiteral(OPENAPI_PATH));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  const QJsonObject doc = QJsonDocument::fromJson(text).object();
  const QJsonObject paths = doc["paths"].toObject();
  ASSERT_FALSE(paths.isEmpty());
  const QStringList order = pathsInOrder(text);
  ASSERT_EQ(order.size(), paths.size()) << "every path is on a line of its own";
  const SchemaCheck schemas(doc);

  TempDir dir;
  // Every example is made as an admin would (the raw script form needs one).
  const RunResult admin = runWallctl({"--settings", dir.file("Setting.ini"), "remote", "token", "new", "--role", "admin"});
  ASSERT_EQ(admin.status, 0) << admin.err;
  std::string token = admin.out;
  while (!token.empty() && token.back() == '\n') token.pop_back();
  token = token.substr(token.rfind('\n') + 1);
  const QList<std::pair<QByteArray, QByteArray>> asAdmin{{"Authorization", "Bearer " + QByteArray::fromStdString(token)}};
  Served served(dir);
  ASSERT_TRUE(served.running());
  // The examples recall and delete what this makes first.
  ASSERT_EQ(served.post("/api/v1/plans/1/save", {}).status, 200);
  ASSERT_EQ(served.http("PUT", "/api/v1/tours/2", R"({"steps":"1:4"})", asAdmin).status, 201);
  ASSERT_EQ(served.http("PUT", "/api/v1/alarms/2", R"({"priority":5,"source":0})", asAdmin).status, 201);

  int called = 0;
  for (const QString& key : order) {
    for (const QString& method :
         {QStringLiteral("get"), QStringLiteral("put"), QStringLiteral("post"), QStringLiteral("delete")}) {
      const QJsonObject op = paths[key].toObject()[method].toObject();
      if (op.isEmpty()) continue;
      QString path = key;
      for (const QJsonValue& param : op["parameters"].toArray()) {
        const QJsonObject o = param.toObject();
        int value = o["example"].toInt();
        if (o["name"].toString() == QLatin1String("entry")) {
          // A history entry that can be undone, made here: a switch that
          // changed what the wall showed (its number depends on how many
          // requests the examples before made).
          EXPECT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", 0}}).status, 200);
          EXPECT_EQ(served.post("/api/v1/switch", {{"units", "all"}, {"source", 1}}).status, 200);
          value = 0;
          for (const QJsonValue& e : served.http("GET", "/api/v1/history").json["entries"].toArray()) {
            if (e["operation"].toString() == "switch" && e["result"].toString() == "sent") value = std::max(value, e["id"].toInt());
          }
        }
        path.replace("{" + o["name"].toString() + "}", QString::number(value));
      }
      const QJsonObject example = op["requestBody"]["content"]["application/json"]["example"].toObject();
      const QByteArray body = example.isEmpty() ? QByteArray() : QJsonDocument(example).toJson(QJsonDocument::Compact);
      const HttpResult r = served.http(method.toUpper().toLatin1(), path, body, asAdmin);
      ++called;
      const std::string where = method.toUpper().toStdString() + " " + path.toStdString();
      const QJsonObject responses = op["responses"].toObject();
      ASSERT_TRUE(responses.contains(QString::number(r.status))) << where << " answered an undocumented " << r.status
                                                                   << ": " << r.body.toStdString();
      EXPECT_GE(r.status, 200) << where;
      EXPECT_LT(r.status, 300) << where << ": the example itself is refused: " << r.body.toStdString();
      const QJsonObject schema =
          responses[QString::number(r.status)]["content"]["application/json"]["schema"].toObject();
      EXPECT_EQ(schemas.check(QJsonDocument::fromJson(r.body).object(), schema, where), "");
    }
  }
  EXPECT_GE(called, static_cast<int>(paths.size()));
}

// "/plans/{n}/recall" and "/plans/{plan}/recall" are one route.
QString routeShape(const QString& path) {
  static const QRegularExpression param(QStringLiteral("\\{[^}]*\\}"));
  QString shape = path;
  return shape.replace(param, QStringLiteral("{}"));
}

TEST(OpenApi, TheDescriptionAndTheOperationTableNameTheSameRoutesAndMembers) {
  QFile file(QStringLiteral(OPENAPI_PATH));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject doc = QJsonDocument::fromJson(file.readAll()).object();
  const QJsonObject paths = doc["paths"].toObject();
  const QJsonObject schemas = doc["components"].toObject()["schemas"].toObject();
  auto resolve = [&](QJsonObject schema) {
    while (schema.contains("$ref")) schema = schemas[schema["$ref"].toString().section('/', -1)].toObject();
    return schema;
  };
  // Each documented route that changes something, by method and shape.
  std::map<std::string, QJsonObject> documented;
  for (auto p = paths.begin(); p != paths.end(); ++p) {
    const QJsonObject methods = p.value().toObject();
    for (auto m = methods.begin(); m != methods.end(); ++m) {
      if (m.key() == "get") continue;  // the views: not rows of the table
      documented[m.key().toUpper().toStdString() + " " + routeShape(p.key()).toStdString()] = m.value().toObject();
    }
  }
  std::set<std::string> rows;
  for (const OperationSpec& op : operationTable()) {
    if (!(op.frontEnds & kApi)) continue;
    const std::string route = op.method + " " + routeShape(QStringLiteral("/api/v1") + QString::fromStdString(op.path)).toStdString();
    SCOPED_TRACE(op.name + ": " + route);
    rows.insert(route);
    const auto it = documented.find(route);
    ASSERT_NE(it, documented.end()) << "the row's route is not described";
    // The members the body may carry: the row's arguments that are not in
    // its path, each by its name or one of its aliases.
    std::set<QString> described;
    std::set<QString> describedRequired;
    const QJsonObject body =
        resolve(it->second["requestBody"].toObject()["content"].toObject()["application/json"].toObject()["schema"].toObject());
    const QJsonObject props = body["properties"].toObject();
    for (auto m = props.begin(); m != props.end(); ++m) described.insert(m.key());
    for (const QJsonValue& r : body["required"].toArray()) describedRequired.insert(r.toString());
    std::set<QString> names;
    for (const ArgSpec& a : op.args) {
      if (op.path.find("{" + a.name + "}") != std::string::npos) continue;
      std::vector<std::string> all{a.name};
      all.insert(all.end(), a.aliases.begin(), a.aliases.end());
      bool any = false;
      for (const std::string& n : all) {
        names.insert(QString::fromStdString(n));
        any = any || described.count(QString::fromStdString(n));
      }
      EXPECT_TRUE(any) << "\"" << a.name << "\" is not described";
      if (a.required && a.aliases.empty()) {
        EXPECT_TRUE(describedRequired.count(QString::fromStdString(a.name))) << "\"" << a.name << "\" is not required";
      }
    }
    for (const QString& d : described) EXPECT_TRUE(names.count(d)) << "described member \"" << d.toStdString() << "\" is no argument";
    for (const QString& r : describedRequired) {
      const auto spec = std::find_if(op.args.begin(), op.args.end(), [&](const ArgSpec& a) { return a.name == r.toStdString(); });
      EXPECT_TRUE(spec != op.args.end() && spec->required) << "\"" << r.toStdString() << "\" is required only in the description";
    }
  }
  // A take carries rows, not one of its own.
  rows.insert("POST /api/v1/take");
  for (const auto& [route, _] : documented) EXPECT_TRUE(rows.count(route)) << route << " is described but no row carries it";
}

}  // namespace
}  // namespace wall::test
