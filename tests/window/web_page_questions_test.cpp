#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "fake_panel.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/store/payment_web_page.h"
#include "pages/support/chat_web_view.h"
#include "state/provider_container.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// Set before the web engine comes: root is shown web pages only with the sandbox off, and the
// engine offers stand-in devices where the machine has none.
const bool webEngineReady = [] {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--use-fake-device-for-media-stream");
  return true;
}();

// Web pages in a real window with its overlays, served by the stand-in panel: what a page asks
// of the user comes as a dialog in front of it.
class WebPageQuestions : public testing::Test {
 protected:
  WebPageQuestions() {
    Q_UNUSED(webEngineReady);
    loadMessages(*parseLocale(QStringLiteral("en")));
    window.resize(900, 700);
    window.show();
  }

  // Serves the HTML at the path.
  QString serve(const QString& path, const char* html) {
    panel.script(Json::array({{{"method", "GET"},
                               {"path", path.toStdString()},
                               {"headers", {{"Content-Type", "text/html"}}},
                               {"body", html}}}));
    return panel.url(path);
  }

  // The dialog of the name in front of everything, once it opened; null after the wait.
  QWidget* dialogInFront(const QString& name) {
    QWidget* found = nullptr;
    waitUntil([&] {
      OverlayRoute* top = overlays.topRoute();
      found = top && top->content()->objectName() == name ? top->content() : nullptr;
      return found && found->isVisible();
    });
    return found;
  }

  // Clicks the dialog's button as the pointer would, once it is what lies under the pointer.
  void answer(QWidget* dialog, const QString& button) {
    auto* pressed = dialog->findChild<QPushButton*>(button);
    ASSERT_NE(pressed, nullptr);
    const QPoint centre = pressed->mapToGlobal(pressed->rect().center());
    ASSERT_TRUE(waitUntil([&] { return QApplication::widgetAt(centre) == pressed; }))
        << "the dialog's button is not in front";
    QTest::mouseClick(pressed, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return overlays.routeCount() == 0; }));
  }

  // Clicks the page at the point until its document has counted the click: the renderer drops
  // input that comes before its first frame, however long after the load that is. A click it
  // counted is never repeated, so one click leads to one question.
  static void clickPage(WebView& view, QPoint at) {
    QWidget* surface = view.widget()->focusProxy();
    ASSERT_NE(surface, nullptr);
    const auto clicksSeen = [&view] {
      // Shared: an answer may come after the wait gave up.
      const auto seen = std::make_shared<std::optional<int>>();
      view.runJavaScript(QStringLiteral("window.clicksSeen || 0"),
                         [seen](const QVariant& value) { *seen = value.toInt(); });
      waitUntil([&] { return seen->has_value(); });
      return seen->value_or(0);
    };
    const int before = clicksSeen();
    for (int attempt = 0; attempt < 10; ++attempt) {
      QTest::mouseClick(surface, Qt::LeftButton, {}, at);
      if (waitUntil([&] { return clicksSeen() > before; }, 2s)) return;
    }
    FAIL() << "the page never saw the click";
  }

  static QString labelText(QWidget* dialog, const QString& name) {
    const auto* label = dialog->findChild<QLabel*>(name);
    return label ? label->text() : QString();
  }

  FakePanel panel;
  QWidget window;
  ProviderContainer container;
  OverlayHost overlays{&window, container};
  Navigator navigator{overlays};
};

// A link to another app on the payment page asks first, naming its scheme and address; Cancel
// opens nothing and keeps the page, Open hands the address to the system's opener.
TEST_F(WebPageQuestions, AnotherAppsLinkOnThePaymentPageAsksFirst) {
  const QString url = serve(
      QStringLiteral("/pay/links"),
      "<html><body style='margin:0' onclick='window.clicksSeen = (window.clicksSeen || 0) + 1'>"
      "<a href='ssh://git@host.example:2222/repo' style='display:block;height:300px'>ssh</a>"
      "</body></html>");
  QList<QUrl> opened;
  auto* page = new PaymentWebPage(
      url, []() -> QCoro::Task<std::optional<LeaveAction>> { co_return std::nullopt; },
      [&](const QUrl& outside) {
        opened.append(outside);
        return true;
      });
  auto result = navigator.push<bool>(page);
  ASSERT_NE(page->view(), nullptr) << page->errorText().value_or(QString()).toStdString();
  ASSERT_TRUE(waitUntil(
      [&] {
        return page->view()->url().path() == QStringLiteral("/pay/links") &&
               !page->view()->isLoading();
      },
      20s));
  for (const QString& choice : {QStringLiteral("consentRefuse"), QStringLiteral("consentAgree")}) {
    ASSERT_NO_FATAL_FAILURE(clickPage(*page->view(), QPoint(40, 100)));
    QWidget* dialog = dialogInFront(QStringLiteral("otherAppLinkDialog"));
    ASSERT_NE(dialog, nullptr) << choice.toStdString();
    EXPECT_EQ(labelText(dialog, QStringLiteral("dialogTitle")),
              QStringLiteral("Open this link in another app?"));
    EXPECT_TRUE(labelText(dialog, QStringLiteral("consentExplanation")).startsWith(u"“ssh:”"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("consentSubject"))->accessibleName(),
              QStringLiteral("ssh://git@host.example:2222/repo"));
    ASSERT_NO_FATAL_FAILURE(answer(dialog, choice));
    spinFor(300ms);
    EXPECT_EQ(page->view()->url().path(), QStringLiteral("/pay/links"));
    if (choice == QStringLiteral("consentRefuse")) {
      EXPECT_TRUE(opened.isEmpty());
    }
  }
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("ssh://git@host.example:2222/repo"))});
}

// A chat page's microphone request asks, naming the site and the device. Deny refuses it, and
// the page is not asked again while it lives; a new page asks anew, and Allow grants it.
TEST_F(WebPageQuestions, AChatPagesMicrophoneRequestAsksAndKeepsTheAnswerForThePagesLife) {
  const QString url = serve(QStringLiteral("/chat/media"), "<html><body>chat</body></html>");
  const QString site = QUrl(url).adjusted(QUrl::RemovePath).toString();
  const QString request = QStringLiteral(
      "window.result = ''; navigator.mediaDevices.getUserMedia({audio: true})"
      ".then(() => window.result = 'granted', e => window.result = e.name); true");
  // The request's outcome once the page has one.
  const auto outcome = [](ChatWebView& view) {
    QString result;
    waitUntil(
        [&] {
          auto answer = std::make_shared<QString>();
          view.evaluate(QStringLiteral("window.result"),
                        [answer](const QVariant& value) { *answer = value.toString(); });
          waitUntil([&] { return !answer->isEmpty(); }, 500ms);
          result = *answer;
          return !result.isEmpty();
        },
        15s);
    return result;
  };
  for (const bool allow : {false, true}) {
    ChatWebViewOptions options;
    options.url = QUrl(url);
    auto view = std::make_unique<ChatWebView>(options, &window);
    view->resize(window.size());
    view->show();
    bool loaded = false;
    QObject::connect(view.get(), &ChatWebView::loadStopped, [&] { loaded = true; });
    view->load();
    ASSERT_TRUE(waitUntil([&] { return loaded; }, 20s));

    view->evaluate(request, [](const QVariant&) {});
    QWidget* dialog = dialogInFront(QStringLiteral("webPermissionDialog"));
    ASSERT_NE(dialog, nullptr) << allow;
    EXPECT_EQ(labelText(dialog, QStringLiteral("dialogTitle")),
              QStringLiteral("Allow this site to use your microphone?"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("consentSubject"))->accessibleName(), site);
    ASSERT_NO_FATAL_FAILURE(
        answer(dialog, allow ? QStringLiteral("consentAgree") : QStringLiteral("consentRefuse")));
    EXPECT_EQ(outcome(*view),
              allow ? QStringLiteral("granted") : QStringLiteral("NotAllowedError"));
    if (allow) continue;
    // Asked again on the same page: the answer stands, no dialog comes.
    view->evaluate(request, [](const QVariant&) {});
    EXPECT_EQ(outcome(*view), QStringLiteral("NotAllowedError"));
    EXPECT_EQ(overlays.routeCount(), 0);
  }
}

}  // namespace
