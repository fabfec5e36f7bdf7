#pragma once

#include <QString>
#include <optional>
#include <variant>

struct ChatwootTarget {
  QString baseUrl;
  QString websiteToken;
  bool operator==(const ChatwootTarget&) const = default;
};

struct SalesmartlyTarget {
  QString chatUrl;
  bool operator==(const SalesmartlyTarget&) const = default;
};

struct CrispTarget {
  QString websiteId;
  bool operator==(const CrispTarget&) const = default;
};

using ChatTarget = std::variant<ChatwootTarget, SalesmartlyTarget, CrispTarget>;

// The chat service the remote configuration's chat setting names, or the message to show.
struct CustomerServiceSetting {
  std::optional<ChatTarget> target;
  QString message;

  // Recognises the service by the lower-cased prefix; identifiers keep their case.
  static CustomerServiceSetting of(const std::optional<QString>& setting);
};
