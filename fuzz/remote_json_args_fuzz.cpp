// The control API's strict reading of a request's JSON: any bytes as a
// body. Properties: a member is refused with a 400 or read within its
// range; a whole number read is exactly the JSON number (1e300, NaN-like
// and huge values included, which must not reach an integer conversion).
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "remote/json_args.h"

using wall::remote::ApiError;
using wall::remote::JsonArgs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wall::fuzz::Input in(data, size);
  const int lo = -static_cast<int>(in.byte()) * 1000;
  const int hi = static_cast<int>(in.byte()) * 1000;
  const std::string rest = in.restText();
  const QJsonObject body = QJsonDocument::fromJson(QByteArray(rest.data(), static_cast<qsizetype>(rest.size()))).object();
  try {
    const JsonArgs a(body, {"units", "code", "value", "name", "on"});
    for (const char* key : {"units", "code", "value"}) {
      try {
        const auto n = a.optInteger(QString::fromLatin1(key), lo, hi);
        if (n && (*n < lo || *n > hi || static_cast<double>(*n) != body.value(QString::fromLatin1(key)).toDouble())) {
          std::abort();
        }
      } catch (const ApiError& e) {
        if (e.status != 400) std::abort();
      }
    }
    try {
      const QString name = a.string(QStringLiteral("name"), 64);
      if (name.size() > 64) std::abort();
    } catch (const ApiError& e) {
      if (e.status != 400) std::abort();
    }
    try {
      (void)a.boolean(QStringLiteral("on"));
    } catch (const ApiError& e) {
      if (e.status != 400) std::abort();
    }
  } catch (const ApiError& e) {
    if (e.status != 400) std::abort();
  }
  return 0;
}
