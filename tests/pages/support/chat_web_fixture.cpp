/*
 * Reads values from a live page by asking repeatedly while the event loop runs.
 */
#include "chat_web_fixture.h"

#include <memory>

#include "test_support.h"

// Must be set before the web engine starts, which reads it then.
void ChatWebTest::SetUpTestSuite() { qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"); }

void ChatWebTest::TearDown() { spinFor(200ms); }

QVariant ChatWebTest::valueOnceSet(ChatWebView& view, const QString& expression,
                                   std::chrono::milliseconds timeout) {
  QElapsedTimer clock;
  clock.start();
  QVariant last;
  // A round can wait 2 s for its answer, so the call may outlast the timeout.
  while (clock.elapsed() < timeout.count()) {
    // Shared: an answer may come after this round stopped waiting for it.
    auto answer = std::make_shared<std::optional<QVariant>>();
    view.evaluate(expression, [answer](const QVariant& value) { *answer = value; });
    waitUntil([&] { return answer->has_value(); }, 2s);
    if (answer->has_value()) {
      last = **answer;
      // Null, false and an empty string mean "not yet".
      const bool truthy = last.isValid() && !last.isNull() && last != QVariant(false) &&
                          last != QVariant(QString());
      if (truthy) return last;
    }
    spinFor(50ms);
  }
  return last;
}
