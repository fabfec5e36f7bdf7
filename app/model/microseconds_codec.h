#pragma once

#include <chrono>

#include "startup/log/record.h"

// A duration held as whole microseconds in JSON and in the text form.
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
