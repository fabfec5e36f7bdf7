/*
 * Keeps waiting messages in pending_ and at most one in shown_. Enqueuing ends in showNext(),
 * which fills a free slot and starts the timer; a timeout, an action or the loss of the shown
 * message's owner goes through dismiss(), which empties the slot and calls showNext() again.
 */
#include "controls/message_queue.h"

#include <QUuid>
#include <algorithm>

#include "base/app_logger.h"

MessageQueue::MessageQueue(std::chrono::milliseconds showFor, QObject* parent)
    : QObject(parent), showFor_(showFor) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (shown_) dismiss(shown_->message.id);
  });
}

QString MessageQueue::enqueue(const QString& text, std::optional<MessageAction> action,
                              QObject* owner) {
  CommonMessage message;
  message.text = text;
  message.duration = showFor_;
  message.action = std::move(action);
  return enqueue(std::move(message), owner);
}

QString MessageQueue::enqueueUntilDismissed(const QString& text, MessageAction action) {
  CommonMessage message;
  message.text = text;
  message.untilDismissed = true;
  message.action = std::move(action);
  return enqueue(std::move(message), nullptr);
}

QString MessageQueue::enqueue(CommonMessage message, QObject* owner) {
  message.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString id = message.id;
  appLog(QStringLiteral("message: ") + message.text);
  pending_.append(Entry{std::move(message), owner});
  if (owner) connect(owner, &QObject::destroyed, this, [this, owner] { dropOwnedBy(owner); });
  showNext();
  return id;
}

void MessageQueue::dismiss(const QString& id) {
  pending_.removeIf([&id](const Entry& entry) { return entry.message.id == id; });
  // An id that was only waiting, or is unknown, ends here, so the shown message and its timer
  // carry on.
  if (!shown_ || shown_->message.id != id) return;
  timer_.stop();
  // The id may refer into shown_, as it does when the timer or runAction() calls, so it must not
  // be read after this reset.
  shown_.reset();
  emit shownChanged();
  showNext();
}

void MessageQueue::runAction() {
  if (!shown_ || !shown_->message.action) return;
  // Copied out first, because dismiss() destroys the shown entry that holds the function.
  const std::function<void()> run = shown_->message.action->run;
  dismiss(shown_->message.id);
  if (run) run();
}

void MessageQueue::showNext() {
  if (shown_ || pending_.isEmpty()) return;
  shown_ = pending_.takeFirst();
  if (!shown_->message.untilDismissed) timer_.start(shown_->message.duration);
  emit shownChanged();
}

void MessageQueue::dropOwnedBy(const QObject* owner) {
  pending_.removeIf([owner](const Entry& entry) { return entry.owner == owner; });
  if (shown_ && shown_->owner == owner) dismiss(shown_->message.id);
}
