/*
 * Messages wait in pending_ until isShowing_ is clear; showNext then moves the front one to shown_
 * and starts its timer, and dismissMessage takes it out and calls showNext again. Three messages
 * queued together therefore appear at about 0, 3 and 6 s.
 */
#include "shell/app_message_queue.h"

#include "base/app_logger.h"

AppMessageQueue::AppMessageQueue(QObject* parent) : QObject(parent) {}

void AppMessageQueue::showMessage(const QString& text, std::optional<MessageAction> action) {
  pending_.push_back(
      CommonMessage{makeUuidV4(), text, std::chrono::microseconds(3000000), std::move(action)});
  appLog(QStringLiteral("message: ") + text);
  showNext();
}

void AppMessageQueue::showNext() {
  if (isShowing_ || pending_.empty()) return;
  isShowing_ = true;
  const CommonMessage message = pending_.front();
  pending_.pop_front();
  shown_.append(message);
  auto timer = std::make_shared<QTimer>();
  timer->setSingleShot(true);
  const QString id = message.id;
  connect(timer.get(), &QTimer::timeout, this, [this, id] { dismissMessage(id); });
  timer->start(kShowTime);
  timers_.insert(id, std::move(timer));
  emit shownChanged();
}

void AppMessageQueue::dismissMessage(const QString& id) {
  if (const auto timer = timers_.value(id)) timer->stop();
  shown_.removeIf([&](const CommonMessage& message) { return message.id == id; });
  isShowing_ = false;
  emit shownChanged();
  showNext();
}

void AppMessageQueue::dismissOverlayMessage(const QString& id) {
  // A message still waiting has no timer yet, so removing it here leaves the one on screen alone.
  std::erase_if(pending_, [&](const CommonMessage& message) { return message.id == id; });
  if (timers_.contains(id)) dismissMessage(id);
}

void AppMessageQueue::runAction(const QString& id) {
  // The callback is copied out first, because the dismissal removes the message that holds it.
  std::function<void()> callback;
  for (const CommonMessage& message : shown_)
    if (message.id == id && message.actionState) callback = message.actionState->callback;
  dismissOverlayMessage(id);
  if (callback) callback();
}
