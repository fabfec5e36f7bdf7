/*
 * Converts date-times to and from ISO 8601 text with milliseconds, for JSON fields and plain
 * strings.
 */
#include "model/time_codecs.h"

QDateTime IsoDateTimeCodec::readDateTime(const Json& value) {
  if (!value.is_string()) qv::throwWrongKind(value, "a date-time text");
  const QDateTime parsed = QDateTime::fromString(
      QString::fromStdString(value.get_ref<const std::string&>()), Qt::ISODateWithMs);
  // Parsing reports failure through an invalid result, so it is turned into a JSON exception here.
  if (!parsed.isValid())
    throw Json::other_error::create(501, "invalid date-time " + qv::jsonExcerpt(value), &value);
  return parsed;
}

Json IsoDateTimeCodec::dateTimeJson(const QDateTime& value) {
  return Json(dateTimeText(value).toStdString());
}

QString IsoDateTimeCodec::dateTimeText(const QDateTime& value) {
  return value.toString(Qt::ISODateWithMs);
}
