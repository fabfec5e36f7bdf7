/*
 * Converts log entries to and from JSON and supplies the timestamp they carry.
 */
#include "base/log.h"

#include <QDateTime>

QString logTimestampNow() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void to_json(Json& j, const Log& log) {
  j = Json{{"LogLevel", log.logLevel}, {"Payload", log.payload}, {"dateTime", log.dateTime}};
}

void from_json(const Json& j, Log& log) {
  if (!j.is_object()) throw Json::type_error::create(302, "expected an object", &j);
  // Filled apart and moved over last, so a level that fails to read leaves the target unchanged.
  Log read;
  if (const auto it = j.find("LogLevel"); it != j.end() && !it->is_null()) it->get_to(read.logLevel);
  if (const auto it = j.find("Payload"); it != j.end() && !it->is_null()) it->get_to(read.payload);
  read.dateTime = logTimestampNow();
  log = std::move(read);
}
