#pragma once

#include <QString>

#include "platform/channel_value.h"

// One call arriving on a method channel: the method's name and its argument (null when none).
struct MethodCall {
  QString method;
  ChannelValue arguments;

  bool operator==(const MethodCall&) const = default;
};
