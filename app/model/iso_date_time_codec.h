#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "base/record.h"

// A point in time held as ISO 8601 text in JSON and shown as that text in the text form.
struct IsoDateTimeCodec : qv::Plain {
  static void read(const Json& value, QDateTime& member);
  static void write(Json& object, std::string_view key, const QDateTime& member);
  static void appendText(QString& out, const QDateTime& member);
};

// The same for a point in time that may be absent (null in JSON).
struct OptionalIsoDateTimeCodec : qv::Plain {
  static void read(const Json& value, std::optional<QDateTime>& member);
  static void write(Json& object, std::string_view key, const std::optional<QDateTime>& member);
  static void appendText(QString& out, const std::optional<QDateTime>& member);
};

QString isoDateTimeText(const QDateTime& time);
