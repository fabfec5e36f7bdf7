#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>
#include <deque>
#include <memory>
#include <optional>

#include "shell/common_message.h"

// The app messages: queued in order, shown one at a time for 3 s each, dismissed by their
// timer, a swipe or their action.
class AppMessageQueue : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kShowTime{3000};

  explicit AppMessageQueue(QObject* parent = nullptr);

  // Queues the text (logged now, shown when its turn comes).
  void showMessage(const QString& text, std::optional<MessageAction> action = std::nullopt);
  void dismissMessage(const QString& id);
  // The message card's own dismissal: drops it from the queue as well.
  void dismissOverlayMessage(const QString& id);
  // The action button: dismisses, then runs the action.
  void runAction(const QString& id);

  const QList<CommonMessage>& shown() const { return shown_; }
  qsizetype pendingCount() const { return qsizetype(pending_.size()); }

 signals:
  void shownChanged();

 private:
  void showNext();

  QList<CommonMessage> shown_;
  std::deque<CommonMessage> pending_;
  QHash<QString, std::shared_ptr<QTimer>> timers_;
  bool isShowing_ = false;
};
