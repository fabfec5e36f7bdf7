#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// The action button of a message: its label and what it does.
struct MessageAction {
  QString label;
  std::function<void()> run;
};

// One queued message.
struct CommonMessage {
  QString id;
  QString text;
  std::chrono::milliseconds duration{3000};
  std::optional<MessageAction> action;
};
