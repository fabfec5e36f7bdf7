/*
 * Counts failed loads up to the limit and derives the wait and the button label from that count.
 */
#include "pages/support/chat_load_retry.h"

#include "l10n/message_catalogue.h"

std::optional<std::chrono::seconds> ChatLoadRetry::afterFailure() {
  if (count_ >= kLimit) return std::nullopt;
  ++count_;
  return std::chrono::seconds(2 * count_);
}

QString ChatLoadRetry::buttonText() const {
  return appMessages().retryWithCount(count_ + 1, kLimit);
}
