/*
 * Checks which links found in content may leave the app and how. A table sorts addresses into web,
 * other app and refused; then openOutsideLink runs against a real overlay window with an opener
 * that only records the address, so no test starts a browser. The last test takes the same path
 * from a click in a RichContentView.
 */
#include "controls/outside_link.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "controls/consent_dialog.h"
#include "controls/rich_content_view.h"
#include "overlay_fixture.h"
#include "test_support.h"

namespace {

TEST(OutsideLink, WebGoesToTheBrowserOtherAppsAskAndLocalAddressesNever) {
  const std::pair<const char*, OutsideLinkKind> cases[] = {
      {"https://example.com/a?b#c", OutsideLinkKind::web},
      {"HTTP://example.com", OutsideLinkKind::web},
      {"http:///path", OutsideLinkKind::refused},
      {"ssh://git@host.example:2222/repo", OutsideLinkKind::otherApp},
      {"tg://resolve?domain=support", OutsideLinkKind::otherApp},
      {"mailto:help@example.com", OutsideLinkKind::otherApp},
      {"alipays://platformapi/startapp", OutsideLinkKind::otherApp},
      {"file:///etc/passwd", OutsideLinkKind::refused},
      {"JavaScript:alert(1)", OutsideLinkKind::refused},
      {"data:text/html,x", OutsideLinkKind::refused},
      {"#top", OutsideLinkKind::refused},
      {"relative/page", OutsideLinkKind::refused},
      {"", OutsideLinkKind::refused},
  };
  for (const auto& [link, kind] : cases)
    EXPECT_EQ(outsideLinkKindOf(QUrl(QString::fromUtf8(link))), kind) << link;
}

// Another app's link in panel content opens only once the user agreed in the dialog, which names
// the scheme and the address; a web link opens at once; nothing opens outside any window.
TEST(OutsideLink, AnotherAppsLinkOpensOnlyOnceTheUserAgreed) {
  OverlayFixture fixture;
  QList<QUrl> opened;
  // Stands in for the real opener: it notes the address and reports success.
  const UrlOpener open = [&](const QUrl& url) {
    opened.append(url);
    return true;
  };
  const QUrl telegram(QStringLiteral("tg://resolve?domain=support"));
  // Refusing comes first and agreeing second, so the single recorded address after the loop shows
  // that the refusal opened nothing.
  for (const char* button : {"consentRefuse", "consentAgree"}) {
    auto asking = openOutsideLink(telegram, fixture.route, open);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<ConsentDialog*>(fixture.topContent()); }));
    QWidget* dialog = fixture.topContent();
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("consentExplanation"))->text(),
              QStringLiteral("“tg:” links are opened by another app on this computer. The "
                             "address:"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("consentSubject"))->accessibleName(),
              telegram.toString());
    dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    // The task finishes only once a button is pressed, and its result says whether the link was
    // opened.
    EXPECT_EQ(await(std::move(asking)), QByteArray(button) == "consentAgree") << button;
  }
  EXPECT_EQ(opened, QList<QUrl>{telegram});

  EXPECT_TRUE(
      await(openOutsideLink(QUrl(QStringLiteral("https://example.com")), fixture.route, open)));
  EXPECT_EQ(fixture.overlays->routeCount(), 0);
  // A widget without an overlay host has nowhere to show the question, so the answer is no. The
  // count stays at 2: the agreed link and the web link.
  QWidget alone;
  EXPECT_FALSE(await(openOutsideLink(telegram, &alone, open)));
  EXPECT_EQ(opened.size(), 2);
}

// A link clicked in panel content follows the same rule.
TEST(OutsideLink, PanelContentLinksAskFirst) {
  OverlayFixture fixture;
  auto* content = new RichContentView(QStringLiteral("[Telegram group](tg://resolve?domain=x)"),
                                      RichContentProfile::article, fixture.route);
  // The signal is emitted directly, which spares the test from finding the link's place in the
  // laid-out text.
  emit content->anchorClicked(QUrl(QStringLiteral("tg://resolve?domain=x")));
  EXPECT_TRUE(waitUntil([&] { return qobject_cast<ConsentDialog*>(fixture.topContent()); }));
}

}  // namespace
