#pragma once

#include <QString>
#include <concepts>

// One argument of a message: a text goes in unchanged, a whole number in decimal digits.
struct MessageArgument {
  QString text;

  MessageArgument(const QString& value) : text(value) {}
  MessageArgument(const char* value) : text(QString::fromUtf8(value)) {}
  template <std::integral Integer>
  requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>)
      MessageArgument(Integer value)
      : text(QString::number(value)) {}
};
