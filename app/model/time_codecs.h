// Field codecs for the platform time values of records: a point in time as ISO-8601 text and a
// duration as whole microseconds, in JSON and in the text form.
#pragma once

#include <QDateTime>
#include <chrono>
#include <optional>

#include "startup/log/record.h"

// Plain and optional members share the three conversion functions at the top, so JSON and text
// forms cannot drift apart between the two kinds.
struct IsoDateTimeCodec : qv::Plain {
  static QDateTime readDateTime(const Json& value);
  static Json dateTimeJson(const QDateTime& value);
  static QString dateTimeText(const QDateTime& value);

  static void read(const Json& value, QDateTime& member) { member = readDateTime(value); }
  // The result of readDateTime is assigned directly, so the optional holds a value once this
  // returns, even if that value is a null QDateTime.
  static void read(const Json& value, std::optional<QDateTime>& member) {
    member = readDateTime(value);
  }
  static void write(Json& object, std::string_view key, const QDateTime& member) {
    qv::appendJsonMember(object, std::string(key), dateTimeJson(member));
  }
  // An empty optional does not skip the key: it is appended with a default-constructed Json as its
  // value.
  static void write(Json& object, std::string_view key, const std::optional<QDateTime>& member) {
    qv::appendJsonMember(object, std::string(key), member ? dateTimeJson(*member) : Json());
  }
  static void appendText(QString& out, const QDateTime& member) { out += dateTimeText(member); }
  static void appendText(QString& out, const std::optional<QDateTime>& member) {
    out += member ? dateTimeText(*member) : QStringLiteral("null");
  }
};

// The JSON number carries no unit, so both sides must agree on microseconds: 1500 is written as
// 1500 and shown in text as "1500us".
struct MicrosecondsCodec : qv::Plain {
  static void read(const Json& value, std::chrono::microseconds& member) {
    member = std::chrono::microseconds(qv::readInteger<qint64>(value));
  }
  static void write(Json& object, std::string_view key, const std::chrono::microseconds& member) {
    qv::appendJsonMember(object, std::string(key), Json(qint64(member.count())));
  }
  static void appendText(QString& out, const std::chrono::microseconds& member) {
    out += QString::number(member.count()) + QStringLiteral("us");
  }
};
