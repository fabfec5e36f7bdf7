#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "startup/log/record.h"

// A point in time held as ISO 8601 text in JSON and shown as that text in the text form; an
// absent one is null.
struct IsoDateTimeCodec : qv::Plain {
  static void read(const Json& value, QDateTime& member);
  static void write(Json& object, std::string_view key, const QDateTime& member);
  static void appendText(QString& out, const QDateTime& member);

  static void read(const Json& value, std::optional<QDateTime>& member);
  static void write(Json& object, std::string_view key, const std::optional<QDateTime>& member);
  static void appendText(QString& out, const std::optional<QDateTime>& member);
};

QString isoDateTimeText(const QDateTime& time);
