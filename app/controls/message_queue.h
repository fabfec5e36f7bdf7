#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

#include "controls/common_message.h"

// Messages shown one at a time, in the order they came, each for its time. A message goes with
// its owner, when it has one: still queued it is dropped, shown it is dismissed.
class MessageQueue : public QObject {
  Q_OBJECT

 public:
  explicit MessageQueue(std::chrono::milliseconds showFor = std::chrono::seconds(3),
                        QObject* parent = nullptr);

  // Queues the text for the queue's time and logs it; returns the message's id.
  QString enqueue(const QString& text, std::optional<MessageAction> action, QObject* owner);
  // Queues the message for its own time (a new id is given) and logs it; returns the id.
  QString enqueue(CommonMessage message, QObject* owner);
  // A message that stays until it is dismissed (its action, a swipe, dismiss()):
  // what the user must read, not merely notice.
  QString enqueueUntilDismissed(const QString& text, MessageAction action);
  // Ends the message with the id, queued or shown.
  void dismiss(const QString& id);
  // The action of the shown message: it is dismissed first, then the action runs.
  void runAction();

  // The message on show, or null.
  const CommonMessage* shown() const { return shown_ ? &shown_->message : nullptr; }
  int pendingCount() const { return pending_.size(); }

 signals:
  void shownChanged();

 private:
  struct Entry {
    CommonMessage message;
    const QObject* owner = nullptr;  // compared only, never used
  };

  void showNext();
  void dropOwnedBy(const QObject* owner);

  const std::chrono::milliseconds showFor_;
  QList<Entry> pending_;
  std::optional<Entry> shown_;
  QTimer timer_;
};
