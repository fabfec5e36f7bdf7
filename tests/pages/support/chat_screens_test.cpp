#include <gtest/gtest.h>

#include <QDir>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/support/chat_load_retry.h"
#include "pages/support/chat_status_view.h"

namespace {

// QUORVANE_SCREENSHOTS=docs renders the chat pages' own screens (the chat itself is outside
// content): the loading cover and the error after a first failure.
TEST(ChatScreensTest, Renders) {
  const QString directory = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
  if (directory.isEmpty()) GTEST_SKIP() << "QUORVANE_SCREENSHOTS names no folder";
  loadMessages(AppLocale{QStringLiteral("en"), std::nullopt, std::nullopt});
  ChatStatusView view;
  view.resize(360, 420);
  view.showProgress(appMessages().loading());
  EXPECT_TRUE(view.grab().save(QDir(directory).filePath(QStringLiteral("chat-loading.png"))));
  ChatLoadRetry retry;
  retry.afterFailure();
  view.showError(
      appMessages().loadingFailed() + QStringLiteral(": net::ERR_CONNECTION_REFUSED"),
      retry.buttonText(), [] {}, true);
  EXPECT_TRUE(view.grab().save(QDir(directory).filePath(QStringLiteral("chat-error.png"))));
}

}  // namespace
