/*
 * Checks the JavaScript text that the chat pages put into a web view: how values are filled into
 * it and whether the results parse. The literal test works on strings alone. The compile test
 * loads the bridge page from the loopback server, waits for it to finish and then hands the
 * scripts to the page's own engine.
 */
#include "chat_web_fixture.h"
#include "pages/support/chat_script_literal.h"
#include "pages/support/chat_storage_script.h"
#include "pages/support/chat_upload_script.h"
#include "pages/support/crisp_setup_script.h"
#include "test_support.h"

namespace {

TEST(ChatScriptLiteralTest, PlacesAreFilledInOnePass) {
  // The value for ONE holds @@TWO@@ itself and must come out as it is; filling one place after
  // another would turn it into '2'. OTHER has no value and stays as written.
  EXPECT_EQ(chatScriptFilled(QStringLiteral("a(@@ONE@@, @@TWO@@, @@OTHER@@)"),
                             {{QStringLiteral("ONE"), QStringLiteral("'@@TWO@@'")},
                              {QStringLiteral("TWO"), QStringLiteral("2")}}),
            QStringLiteral("a('@@TWO@@', 2, @@OTHER@@)"));
  // Escaping < keeps </script> from ending a surrounding script element.
  EXPECT_EQ(chatScriptLiteral(QStringLiteral("</script>\u2028\"")),
            QStringLiteral(R"("\u003c/script>\u2028\"")"));
}

class ChatScriptsTest : public ChatWebTest {};

TEST_F(ChatScriptsTest, EveryGeneratedScriptCompiles) {
  ChatWebViewOptions options;
  options.url = server_.url(QStringLiteral("/bridge"));
  ChatWebView view(options);
  view.load();
  ASSERT_TRUE(valueOnceSet(view, QStringLiteral("document.readyState === 'complete'")).toBool());
  const ChatStorageScript storage{QStringLiteral("sales"), false};
  // Quotes, a script end tag, a placeholder and a line separator sit inside stored keys and
  // values, where careless quoting would break the syntax.
  const Json awkward{{"localStorage", {{"sales\"'</script>@@NEEDLE@@", "v\u2028"}}}};
  const QStringList scripts{
      chatFormUploadPatch(QStringLiteral("_flag")),
      chatUploadInterception({true, QStringLiteral("[Chat]"), false}),
      chatUploadInterception({false, QStringLiteral("📎"), true}),
      storage.collector(),
      storage.restore(awkward),
      QStringLiteral("return ") + storage.capture(),
      CrispSetupScript{QStringLiteral("id\"'</script>@@DATA@@"), QStringLiteral("n"),
                       QStringLiteral("e"), Json::object(),
                       std::optional<Json>(std::in_place, awkward),
                       QUrl(QStringLiteral("https://loader/l.js"))}
          .text(),
  };
  for (const auto& script : scripts) {
    // new Function parses a body without running it, so a syntax error is found with no side
    // effects and comes back as readable text.
    const QString check = QStringLiteral(
                              "(function () { try { new Function(%1); return 'compiles'; } catch "
                              "(e) { return String(e); } })()")
                              .arg(chatScriptLiteral(script));
    EXPECT_EQ(valueOnceSet(view, check).toString(), QStringLiteral("compiles"))
        << script.toStdString();
  }
}

}  // namespace
