#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "base/record.h"
#include "model/duration_codec.h"

// An action a message offers: its label and what it does.
struct MessageAction {
  QString label;
  std::function<void()> callback;

  friend bool operator==(const MessageAction& a, const MessageAction& b) {
    return a.label == b.label;
  }
  friend size_t qHash(const MessageAction& action, size_t seed = 0) {
    return qHash(action.label, seed);
  }
  QString textForm() const { return QStringLiteral("MessageAction(label: ") + label + u')'; }
};

// One app message (toast).
struct CommonMessage {
  QString id;
  QString text;
  std::chrono::microseconds duration{3000000};
  std::optional<MessageAction> actionState;

  QUORVANE_RECORD_OWN_HASH(CommonMessage, id, text, (duration, "duration", DurationCodec),
                           actionState)
  friend size_t qHash(const CommonMessage& m, size_t seed = 0) {
    return qHashMulti(seed, m.id, m.text, qint64(m.duration.count()));
  }
};

// 36 characters: 16 random bytes as lower-case hexadecimal in groups of 8-4-4-4-12, version 4
// and variant bits set.
QString makeUuidV4();
