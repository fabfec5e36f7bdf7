#pragma once

#include <QString>
#include <chrono>
#include <optional>

// The automatic reloads of a chat page: three, after 2, 4 and 6 seconds; the button that
// starts the count again is offered until the third is used.
class ChatLoadRetry {
 public:
  static constexpr int kLimit = 3;

  // Counts a failure: the wait before the next automatic retry, none once all are used.
  std::optional<std::chrono::seconds> afterFailure();
  bool offersButton() const { return count_ < kLimit; }
  // "Retry (n/3)", n being the retry the button would be.
  QString buttonText() const;
  void reset() { count_ = 0; }
  // No retry can help (no web page can be shown): none comes, and no button is offered.
  void giveUp() { count_ = kLimit; }
  int count() const { return count_; }

 private:
  int count_ = 0;
};
