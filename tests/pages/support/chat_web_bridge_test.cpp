/*
 * Checks traffic between page script and C++ in both directions: handlers that the page calls by
 * name, and script bodies that C++ runs for a result. Answers arrive through the event loop, so
 * the tests poll the page or wait for a callback before comparing. The origin test first shows
 * that the bridge works, then moves the same view to another origin.
 */
#include "pages/support/chat_web_bridge.h"

#include "chat_web_fixture.h"
#include "test_support.h"

namespace {

class ChatWebBridgeTest : public ChatWebTest {
 protected:
  // A view made for the loopback origin, showing the imitation bridge page.
  std::unique_ptr<ChatWebView> bridgePageView() {
    ChatWebViewOptions options;
    options.url = server_.url(QStringLiteral("/bridge"));
    return std::make_unique<ChatWebView>(options);
  }
};

TEST_F(ChatWebBridgeTest, PageGetsHandlerResultAsJsonThroughItsPromise) {
  auto view = bridgePageView();
  Json received;
  // Added before load() because the page calls echo by itself.
  view->bridge().addHandler(QStringLiteral("echo"), [&](const Json& arguments) {
    received = arguments;
    return Json{{"count", arguments.size()}, {"text", "a \"quoted\" </script> line"}};
  });
  view->load();
  const QVariant answer = valueOnceSet(*view, QStringLiteral("window.answer"));
  // The page's arguments arrive as one JSON array, so three arguments give a count of 3.
  EXPECT_EQ(received, Json::parse(R"([7, "seven", {"nested": true}])"));
  EXPECT_EQ(answer.toString(),
            QStringLiteral(R"({"count":3,"text":"a \"quoted\" </script> line"})"));
}

TEST_F(ChatWebBridgeTest, PageOfAnotherOriginGetsNothing) {
  auto owned = bridgePageView();
  ChatWebView& view = *owned;
  bool called = false;
  view.bridge().addHandler(QStringLiteral("echo"), [&](const Json&) {
    called = true;
    return Json("answer");
  });
  view.load();
  // Proves that the handler answers its own origin; without this, the silence checked below could
  // come from a bridge that never worked.
  ASSERT_EQ(valueOnceSet(view, QStringLiteral("window.answer")).toString(),
            QStringLiteral(R"("answer")"));
  // Dumping the address as a JSON string gives a quoted and escaped script literal.
  view.evaluate(
      QStringLiteral("location.href = %1")
          .arg(QString::fromStdString(
              Json(server_.url(QStringLiteral("/bridge"), true).toString().toStdString()).dump())),
      [](const QVariant&) {});
  // The first page has already set this; from here on a call counts against the new origin.
  called = false;
  ASSERT_TRUE(valueOnceSet(view, QStringLiteral("location.hostname === 'localhost' && "
                                                "document.readyState === 'complete'"))
                  .toBool());
  // A call that must not happen cannot be waited for, so the page gets a fixed time in which to
  // try.
  spinFor(1500ms);
  EXPECT_FALSE(called);
  EXPECT_TRUE(valueOnceSet(view, QStringLiteral("window.answer === null"), 1s).toBool());
}

TEST_F(ChatWebBridgeTest, AsynchronousRunnerGivesValuesAndErrors) {
  auto owned = bridgePageView();
  ChatWebView& view = *owned;
  view.load();
  ASSERT_TRUE(valueOnceSet(view, QStringLiteral("document.readyState === 'complete'")).toBool());
  // A missing value means that the script failed, while a JSON null is a successful result.
  struct Case {
    QString body;
    std::optional<Json> value;
    QString error;
  };
  // A bare return gives JSON null. A thrown Error gives its message without the "Error: " prefix,
  // and a rejected string is passed on unchanged.
  const QList<Case> cases{
      {QStringLiteral("await new Promise(r => setTimeout(r, 50)); return {a: [1, 'b']};"),
       Json::parse(R"({"a": [1, "b"]})"),
       {}},
      {QStringLiteral("return;"), Json(), {}},
      {QStringLiteral("throw new Error('broken');"), std::nullopt, QStringLiteral("broken")},
      {QStringLiteral("await Promise.reject('refused');"), std::nullopt, QStringLiteral("refused")},
  };
  for (const auto& c : cases) {
    // The callback writes to this local by reference, so the loop waits for it before going on.
    std::optional<ChatScriptOutcome> outcome;
    view.bridge().runAsync(c.body, [&](const ChatScriptOutcome& o) { outcome = o; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }, 10s)) << c.body.toStdString();
    EXPECT_EQ(outcome->value, c.value) << c.body.toStdString();
    EXPECT_EQ(outcome->error, c.error) << c.body.toStdString();
  }
}

}  // namespace
