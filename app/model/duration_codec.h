#pragma once

#include <QString>
#include <chrono>

#include "base/record.h"

// A duration held as whole microseconds in JSON and shown as "H:MM:SS.micros".
struct DurationCodec : qv::Plain {
  static void read(const Json& value, std::chrono::microseconds& member) {
    member = std::chrono::microseconds(qv::jsonRead<qint64>(value));
  }
  static void write(Json& object, std::string_view key, const std::chrono::microseconds& member) {
    qv::appendJsonMember(object, std::string(key), Json(qint64(member.count())));
  }
  static void appendText(QString& out, const std::chrono::microseconds& member);
};
