#pragma once

#include <gtest/gtest.h>

#include <QVariant>

#include "chat_page_server.h"
#include "pages/support/chat_web_view.h"

// Web-view tests: the imitation pages on loopback and a way to read values from a page.
class ChatWebTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  // Lets released web sessions go before the next test.
  void TearDown() override;

  // The expression's value once it is truthy, or the last value after the timeout.
  static QVariant valueOnceSet(ChatWebView& view, const QString& expression,
                               std::chrono::milliseconds timeout = std::chrono::seconds(15));

  ChatPageServer server_;
};
