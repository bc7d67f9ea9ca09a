#pragma once
// Strict reading of a request's JSON object: every member must be one the
// request knows, of the right type and within its range; anything else is a
// 400 with a message that names the member, before anything happens.

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <optional>

#include "remote/wall_api.h"

namespace wall::remote {

class JsonArgs {
 public:
  JsonArgs(const QJsonObject& body, const QStringList& known) : body_(body) {
    for (auto it = body.begin(); it != body.end(); ++it) {
      if (!known.contains(it.key())) throw ApiError{400, QStringLiteral("unknown member \"%1\"").arg(it.key())};
    }
  }

  bool has(const QString& key) const { return body_.contains(key); }
  const QJsonValue value(const QString& key) const { return body_.value(key); }

  // A whole number within lo..hi (JSON numbers are doubles: 2.5 is refused).
  std::optional<int> optInteger(const QString& key, int lo, int hi) const {
    if (!has(key)) return std::nullopt;
    return integerOf(body_.value(key), key, lo, hi);
  }
  int integer(const QString& key, int lo, int hi) const {
    if (!has(key)) throw ApiError{400, QStringLiteral("\"%1\" is missing").arg(key)};
    return integerOf(body_.value(key), key, lo, hi);
  }
  bool boolean(const QString& key) const {
    const QJsonValue v = body_.value(key);
    if (!v.isBool()) throw ApiError{400, QStringLiteral("\"%1\" must be true or false").arg(key)};
    return v.toBool();
  }
  QString string(const QString& key, int maxLength) const {
    const QJsonValue v = body_.value(key);
    if (!v.isString()) throw ApiError{400, QStringLiteral("\"%1\" must be a string").arg(key)};
    const QString s = v.toString();
    if (s.size() > maxLength) throw ApiError{400, QStringLiteral("\"%1\" is longer than %2").arg(key).arg(maxLength)};
    return s;
  }

  static int integerOf(const QJsonValue& v, const QString& key, int lo, int hi) {
    if (!v.isDouble()) throw ApiError{400, QStringLiteral("\"%1\" must be a number").arg(key)};
    const double d = v.toDouble();
    // Checked as a double: converting 1e300 to an integer first would be
    // undefined.
    if (!std::isfinite(d) || d != std::trunc(d)) {
      throw ApiError{400, QStringLiteral("\"%1\" must be a whole number").arg(key)};
    }
    if (d < lo || d > hi) throw ApiError{400, QStringLiteral("\"%1\" must be %2..%3").arg(key).arg(lo).arg(hi)};
    return static_cast<int>(d);
  }

 private:
  QJsonObject body_;
};

}  // namespace wall::remote
