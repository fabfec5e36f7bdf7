#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include "controls/external_link.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/refused_web_address.h"
#include "controls/web_engine.h"
#include "fake_panel.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/store/payment_navigation.h"
#include "pages/store/payment_success_url.h"
#include "pages/store/payment_web_page.h"
#include "state/provider_container.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// Set before the web engine comes: it runs without its sandbox, which needs an unprivileged user.
const bool webEngineReady = [] {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  return true;
}();

TEST(PaymentSuccessUrl, MarkersArePlainSubstringsOfTheLowerCasedAddress) {
  const std::pair<const char*, bool> cases[] = {
      {"https://pay.example/Pay/Success?x=1", true},
      {"https://pay.example/cb?success=10", true},
      {"https://pay.example/cb?TRADE_STATUS=TRADE_SUCCESS", true},
      {"https://pay.example/payment/success", true},
      {"https://pay.example/pay/page", false},
      {"", false},
  };
  for (const auto& [url, success] : cases)
    EXPECT_EQ(isPaymentSuccessUrl(QString::fromUtf8(url)), success) << url;
}

TEST(ExternalUrl, OpensOnlyWebAndMailAddresses) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/a#b", true},
      {"http://example.com", true},
      {"mailto:help@example.com", true},
      {"", false},
      {"/x", false},
      {"#top", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"alipays://pay", false},
      {"http://exa mple.com", false},
  };
  for (const auto& [link, opens] : cases) {
    QList<QUrl> opened;
    openExternalLink(QString::fromUtf8(link), [&](const QUrl& url) {
      opened.append(url);
      return true;
    });
    EXPECT_EQ(opened.size(), opens ? 1 : 0) << link;
  }
  // A failing opener shows nothing and throws nothing.
  openExternalLink(QStringLiteral("https://example.com"),
                   [](const QUrl&) -> bool { throw std::runtime_error("no opener"); });
}

// A request the page gets for a script, file or data address is refused, never handed to the
// system's opener, also when it comes from a click in the main frame.
TEST(PaymentNavigation, ScriptFileAndDataAddressesNeverGoOutside) {
  struct Case {
    const char* url;
    bool linkClicked;
    bool mainFrame;
    PaymentNavigation expected;
  };
  const Case cases[] = {
      {"https://pay.example/page", false, true, PaymentNavigation::load},
      {"http://127.0.0.1/pay", true, false, PaymentNavigation::load},
      {"about:blank", false, true, PaymentNavigation::load},
      {"alipays://pay", true, true, PaymentNavigation::openOutside},
      {"alipays://pay", false, true, PaymentNavigation::refuse},
      {"alipays://pay", true, false, PaymentNavigation::refuse},
      {"javascript:alert(1)", true, true, PaymentNavigation::refuse},
      {"JavaScript:alert(1)", true, true, PaymentNavigation::refuse},
      {"file:///etc/hostname", true, true, PaymentNavigation::refuse},
      {"data:text/html,x", true, true, PaymentNavigation::refuse},
  };
  for (const Case& c : cases)
    EXPECT_EQ(paymentNavigationFor(QUrl(QString::fromLatin1(c.url)), c.linkClicked, c.mainFrame),
              c.expected)
        << c.url;
}

TEST(WebViewSetup, RefusesLocalAndScriptAddresses) {
  for (const char* url : {"file:///etc/hostname", "data:text/html,x", "JavaScript:alert(1)"})
    EXPECT_TRUE(isRefusedWebAddress(QUrl(QString::fromUtf8(url)))) << url;
  EXPECT_FALSE(isRefusedWebAddress(QUrl(QStringLiteral("https://pay.example"))));
}

// The payment web page pushed over a window, on the stand-in panel's loopback payment page.
class PaymentWebPageTest : public testing::Test {
 protected:
  PaymentWebPageTest() {
    Q_UNUSED(webEngineReady);
    loadMessages(*parseLocale(QStringLiteral("en")));
    window.resize(900, 700);
    window.show();
  }

  PaymentWebPage* open(const QString& url) {
    auto* page = new PaymentWebPage(
        url,
        [this]() -> QCoro::Task<std::optional<LeaveAction>> {
          ++leaveQuestions;
          co_return leaveAnswer;
        },
        [this](const QUrl& outside) {
          openedOutside.append(outside);
          return true;
        });
    results.push_back(navigator.push<bool>(page));
    return page;
  }

  bool loadedPath(PaymentWebPage* page, const QString& path) {
    if (!page->view()) {
      ADD_FAILURE() << "no web engine: " << page->errorText().value_or(QString()).toStdString();
      return false;
    }
    const bool reached = waitUntil(
        [&] { return page->view()->url().path() == path && !page->view()->isLoading(); }, 20s);
    if (!reached)
      ADD_FAILURE() << page->view()->url().toString().toStdString() << " loading "
                    << page->view()->isLoading() << " error "
                    << page->errorText().value_or(QString()).toStdString();
    return reached;
  }

  void run(PaymentWebPage* page, const QString& script) { page->view()->runJavaScript(script); }

  // Answers the dialog of the name once it is on top, with the button of the name.
  bool answerDialog(const QString& dialog, const QString& button) {
    if (!waitUntil([&] {
          return overlays.topRoute() && overlays.topRoute()->content()->objectName() == dialog;
        }))
      return false;
    overlays.topRoute()->content()->findChild<QPushButton*>(button)->click();
    return waitUntil([&] { return overlays.routeCount() == 0; });
  }

  std::optional<bool> resultOf(size_t index) {
    if (!waitUntil([&] { return results[index].isReady(); }, 20s)) return std::nullopt;
    return await(std::move(results[index]));
  }

  FakePanel panel;
  QWidget window;
  ProviderContainer container;
  OverlayHost overlays{&window, container};
  Navigator navigator{overlays};
  std::vector<QCoro::Task<std::optional<bool>>> results;
  int leaveQuestions = 0;
  std::optional<LeaveAction> leaveAnswer;
  QList<QUrl> openedOutside;
};

TEST_F(PaymentWebPageTest, HistoryBackThenAskToLeaveThenSuccessCloses) {
  PaymentWebPage* page = open(panel.url(QStringLiteral("/pay/page?trade_no=Q1")));
  ASSERT_TRUE(loadedPath(page, QStringLiteral("/pay/page")));
  // Loaded by the browser side: a scripted click without a user gesture leaves an entry that
  // the engine skips on back.
  page->view()->load(QUrl(panel.url(QStringLiteral("/pay/step?trade_no=Q1"))));
  ASSERT_TRUE(loadedPath(page, QStringLiteral("/pay/step")));

  // Back with web history goes back in the page and asks nothing.
  navigator.back();
  ASSERT_TRUE(loadedPath(page, QStringLiteral("/pay/page")));
  EXPECT_EQ(leaveQuestions, 0);

  // Back on the first page asks; "Continue payment" stays.
  leaveAnswer = LeaveAction::cancel;
  navigator.back();
  ASSERT_TRUE(waitUntil([&] { return leaveQuestions == 1; }));
  spinFor(50ms);
  EXPECT_EQ(navigator.depth(), 1);

  // Addresses of the file system, data and scripts never load; other apps' go outside.
  run(page, QStringLiteral("location.href='file:///etc/hostname'"));
  run(page, QStringLiteral("location.href='data:text/html,<p>x</p>'"));
  spinFor(300ms);
  EXPECT_EQ(page->view()->url().path(), QStringLiteral("/pay/page"));
  EXPECT_TRUE(openedOutside.isEmpty());

  // "Pay" redirects to the success page: the page closes with true.
  run(page, QStringLiteral("document.getElementById('next').click()"));
  ASSERT_TRUE(loadedPath(page, QStringLiteral("/pay/step")));
  run(page, QStringLiteral("document.getElementById('pay').click()"));
  EXPECT_EQ(resultOf(0), true);
}

// A device permission is the user's to give, and links the user clicks to scripts, files or
// data never reach the system's opener; another app's link does once the user agreed.
TEST_F(PaymentWebPageTest, AsksForPermissionsAndKeepsScriptFileAndDataLinksFromTheOpener) {
  const char* links =
      "<html><body style='margin:0'>"
      "<a href='javascript:void(0)' style='display:block;height:100px'>script</a>"
      "<a href='file:///etc/hostname' style='display:block;height:100px'>file</a>"
      "<a href='data:text/html,x' style='display:block;height:100px'>data</a>"
      "<a href='alipays://pay' style='display:block;height:100px'>app</a></body></html>";
  panel.script(Json::array({{{"method", "GET"},
                             {"path", "/pay/links"},
                             {"headers", {{"Content-Type", "text/html"}}},
                             {"body", links}}}));
  PaymentWebPage* page = open(panel.url(QStringLiteral("/pay/links")));
  ASSERT_TRUE(loadedPath(page, QStringLiteral("/pay/links")));
  run(page,
      QStringLiteral("Notification.requestPermission().then(p => document.title = 'asked ' + p)"));
  ASSERT_TRUE(answerDialog(QStringLiteral("webPermissionDialog"), QStringLiteral("consentRefuse")));
  const auto title = std::make_shared<QString>();
  EXPECT_TRUE(waitUntil(
      [&] {
        page->view()->runJavaScript(QStringLiteral("document.title"),
                                    [title](const QVariant& value) { *title = value.toString(); });
        return *title == QStringLiteral("asked denied");
      },
      5s))
      << title->toStdString();

  QWidget* surface = page->view()->widget()->focusProxy();
  ASSERT_TRUE(surface);
  for (const int y : {50, 150, 250}) QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(30, y));
  spinFor(500ms);
  EXPECT_TRUE(openedOutside.isEmpty()) << openedOutside.first().toString().toStdString();
  // The link to another app goes outside once the user agreed: the clicks reach the page.
  QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(30, 350));
  ASSERT_TRUE(answerDialog(QStringLiteral("otherAppLinkDialog"), QStringLiteral("consentAgree")));
  ASSERT_TRUE(waitUntil([&] { return !openedOutside.isEmpty(); }));
  EXPECT_EQ(openedOutside, QList<QUrl>{QUrl(QStringLiteral("alipays://pay"))});
  EXPECT_EQ(page->view()->url().path(), QStringLiteral("/pay/links"));
}

TEST_F(PaymentWebPageTest, MainFrameErrorShowsRetryAndBackStillWorks) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  PaymentWebPage* page = open(QStringLiteral("http://127.0.0.1:%1/pay/page").arg(port));
  ASSERT_TRUE(waitUntil([&] { return page->errorText().has_value(); }, 20s));
  EXPECT_TRUE(page->errorText()->startsWith(QStringLiteral("ConnectionErrorDomain: ")))
      << page->errorText()->toStdString();
  page->findChild<QPushButton*>(QStringLiteral("retry"))->click();
  EXPECT_FALSE(page->errorText().has_value());
  ASSERT_TRUE(waitUntil([&] { return page->errorText().has_value(); }, 20s));

  leaveAnswer = LeaveAction::leave;
  navigator.back();
  EXPECT_EQ(resultOf(0), false);
}

}  // namespace
