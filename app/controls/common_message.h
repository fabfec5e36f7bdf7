#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

// The action button of a message: its label and what it does.
struct MessageAction {
  QString label;
  std::function<void()> run;
};

// The colours of a bar at the foot of a page: the theme's own, green for a success, red for a
// failure, or the theme's error colour.
enum class MessageTone { plain, success, failure, error };

// One queued message, shown for its duration or until it is dismissed. A bar at the foot of a
// page also takes its tone, whether it floats above the content (else it lies along the page's
// foot), its corners and the page it belongs to.
struct CommonMessage {
  QString id;
  QString text;
  std::chrono::milliseconds duration{3000};
  bool untilDismissed = false;  // then the duration does not count
  std::optional<MessageAction> action;
  MessageTone tone = MessageTone::plain;
  bool floating = false;
  int cornerRadius = 0;
  QPointer<const QWidget> page;
};

// A message for a bar at the foot of a page: the text for the time, in the tone.
inline CommonMessage pageMessage(QString text, std::chrono::milliseconds duration,
                                 MessageTone tone = MessageTone::plain) {
  CommonMessage message;
  message.text = std::move(text);
  message.duration = duration;
  message.tone = tone;
  return message;
}

// One that floats above the page's content.
inline CommonMessage floatingMessage(QString text, std::chrono::milliseconds duration) {
  CommonMessage message = pageMessage(std::move(text), duration);
  message.floating = true;
  return message;
}
