#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <map>
#include <variant>
#include <vector>

class ChannelValue;
using ChannelList = std::vector<ChannelValue>;
using ChannelMap = std::map<ChannelValue, ChannelValue>;

// A value that travels over the engine's channels in the standard encoding: none, a truth
// value, a whole number, a floating-point number, a text, bytes, a list or a map (keys of any
// kind).
class ChannelValue : public std::variant<std::monostate, bool, qint64, double, QString, QByteArray,
                                         ChannelList, ChannelMap> {
 public:
  using variant::variant;

  ChannelValue() = default;
  ChannelValue(int number) : variant(qint64(number)) {}
  ChannelValue(const char* text) : variant(QString::fromUtf8(text)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(*this); }

  // The held value when it is of kind T, otherwise null.
  template <typename T>
  const T* as() const {
    return std::get_if<T>(this);
  }
};
