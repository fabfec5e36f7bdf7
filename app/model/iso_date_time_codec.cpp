/*
 * Turns points in time into ISO 8601 text with milliseconds and back. The JSON and text forms both
 * go through isoDateTimeText, so they agree, and reading parses with the same Qt format.
 */
#include "model/iso_date_time_codec.h"

void IsoDateTimeCodec::read(const Json& value, QDateTime& member) {
  const QString text = qv::jsonRead<QString>(value);
  const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  // Text that does not parse, the empty text included, is refused before the member is touched, so
  // a failed read leaves the old value in place.
  if (!time.isValid())
    throw Json::other_error::create(502, "not an ISO 8601 time: " + qv::jsonExcerpt(value), &value);
  member = time;
}

void IsoDateTimeCodec::write(Json& object, std::string_view key, const QDateTime& member) {
  qv::appendJsonMember(object, std::string(key), Json(isoDateTimeText(member)));
}

void IsoDateTimeCodec::appendText(QString& out, const QDateTime& member) {
  out += isoDateTimeText(member);
}

void IsoDateTimeCodec::read(const Json& value, std::optional<QDateTime>& member) {
  QDateTime time;
  read(value, time);
  member = time;
}

void IsoDateTimeCodec::write(Json& object, std::string_view key,
                             const std::optional<QDateTime>& member) {
  qv::appendJsonMember(object, std::string(key), member ? Json(isoDateTimeText(*member)) : Json());
}

void IsoDateTimeCodec::appendText(QString& out, const std::optional<QDateTime>& member) {
  out += member ? isoDateTimeText(*member) : QStringLiteral("null");
}

QString isoDateTimeText(const QDateTime& time) { return time.toString(Qt::ISODateWithMs); }
