/*
 * Builds the home page with real session, panel and overlay objects and drives it through
 * container state alone. One test switches between the wide and narrow shells and checks that the
 * page widgets survive; the other follows the More item as the remote configuration is loaded,
 * cleared and replaced. Page factories written for the tests decide which labels have a page, so
 * no real page is needed.
 */
#include "shell/home_page.h"

#include "shell/home_pages.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>

#include "controls/overlay_host.h"
#include "fake_panel.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "panel/remote_config_state.h"
#include "panel/session_store.h"
#include "panel_test_support.h"
#include "platform/memory_secret_store.h"
#include "platform/preferences_store.h"
#include "state/provider_container.h"
#include "test_support.h"

namespace {

// Pages that keep what is typed into them: a line edit per label.
class TypedPages : public HomePages {
 public:
  // The object name is the label's member name. The counter is mutable because makePage is const,
  // and it lets a test see whether a page was built twice.
  QWidget* makePage(PageLabel label, QWidget* parent) const override {
    auto* page = new QLineEdit(parent);
    page->setObjectName(QString::fromLatin1(enumMemberName(label).data()));
    ++made;
    return page;
  }
  // Only these three labels have a page; the test relies on "more" being left out.
  bool hasPage(PageLabel label) const override {
    return label == PageLabel::dashboard || label == PageLabel::plans ||
           label == PageLabel::profile;
  }
  bool hasSettingsPage() const override { return false; }

  mutable int made = 0;
};

TEST(HomePage, PagesKeepTheirStateAcrossTheWideAndNarrowShells) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  QTemporaryDir dir;
  ProviderContainer container;
  container.setStartValue(viewSizeProvider, Size{1000, 700});
  PreferencesStore preferences(dir.filePath(QStringLiteral("p.json")));
  MemorySecretStore secrets;
  PanelApiClient panel{PanelClientOptions{}};
  SessionStore session(panel, secrets, preferences, container);
  TypedPages pages;
  QWidget window;
  OverlayHost overlays(&window, container);
  // The home page holds on to objects declared above it, so it comes last and is destroyed first.
  // It also leaves its parent window then, so the window does not delete it a second time.
  HomePage home(
      container, pages,
      HomeSync::Services{container,
                         session,
                         panel,
                         [](Profile profile) -> QCoro::Task<Profile> { co_return profile; },
                         ProfileActions{},
                         {}},
      overlays, &window);
  window.resize(1000, 700);
  home.resize(1000, 700);
  window.show();

  EXPECT_EQ(home.viewMode(), ViewMode::desktop);
  EXPECT_TRUE(home.findChild<QWidget*>(QStringLiteral("sideNavigation"))->isVisible());
  // This pointer is compared again after the shells have changed, to prove that it is the same
  // widget and not a new one with the text copied over.
  auto* dashboard = qobject_cast<QLineEdit*>(home.pageOf(PageLabel::dashboard));
  ASSERT_NE(dashboard, nullptr);
  dashboard->setText(QStringLiteral("typed on the wide shell"));

  container.notifier(currentPageLabelProvider).setState(PageLabel::plans);
  EXPECT_EQ(home.shownPage(), PageLabel::plans);
  // The view mode follows this provider and not the widget's real size: the window stays 1000
  // wide. The shell is swapped through the event loop, hence the wait.
  container.notifier(viewSizeProvider).setState(Size{500, 700});
  EXPECT_TRUE(waitUntil([&] { return home.viewMode() == ViewMode::mobile; }));
  EXPECT_FALSE(home.findChild<QWidget*>(QStringLiteral("sideNavigation"))->isVisible());
  EXPECT_TRUE(home.findChild<QWidget*>(QStringLiteral("bottomNavigation"))->isVisible());
  EXPECT_EQ(home.shownPage(), PageLabel::plans);

  container.notifier(currentPageLabelProvider).setState(PageLabel::dashboard);
  EXPECT_EQ(home.pageOf(PageLabel::dashboard), dashboard);
  EXPECT_EQ(dashboard->text(), QStringLiteral("typed on the wide shell"));
  // Pages are built when first shown and then kept: dashboard and plans make 2, although the
  // dashboard was shown twice, and profile was never opened.
  EXPECT_EQ(pages.made, 2);
  // A label without a page is ignored.
  container.notifier(currentPageLabelProvider).setState(PageLabel::more);
  // The label state now says "more", but the home page stays on the last page it could show.
  EXPECT_EQ(home.shownPage(), PageLabel::dashboard);
}

// Every page, the More page included.
class AllPages : public HomePages {
 public:
  QWidget* makePage(PageLabel, QWidget* parent) const override { return new QWidget(parent); }
  bool hasPage(PageLabel) const override { return true; }
  bool hasSettingsPage() const override { return false; }
};

// The remote configuration reaches the navigation on every path: loaded on the login screen
// before the home page exists (and while nothing watches it), loaded after the home page is
// shown, and changed while the app runs.
TEST(HomePage, TheMoreItemFollowsTheRemoteConfigurationOnEveryPath) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  FakePanel fakePanel;
  Json withLinks = configListing({fakePanel.url() + QStringLiteral("/")});
  withLinks["More"] = "links.quorvane.test";
  Json withoutLinks = configListing({fakePanel.url() + QStringLiteral("/")});
  // The carousel has an entry, but its picture is empty, so it must not count as a reason to keep
  // the More item.
  withoutLinks["Carousel"] = Json::array({{{"Carouselimages", ""}, {"Carouseladdress", "x"}}});
  fakePanel.script(Json::array({{{"path", "/config.json"}, {"json", withLinks}}}));
  QTemporaryDir dir;
  ProviderContainer container;
  container.setStartValue(viewSizeProvider, Size{1000, 700});
  PreferencesStore preferences(dir.filePath(QStringLiteral("p.json")));
  MemorySecretStore secrets;
  PanelApiClient panel(optionsFor({fakePanel.url(QStringLiteral("/config.json"))}, fakePanel));
  SessionStore session(panel, secrets, preferences, container);
  // This link is set up before the first load and before any home page exists, so the state
  // already holds the configuration when a page is built.
  followRemoteConfigInState(panel.resolver(), container);
  const AllPages pages;
  QWidget window;
  OverlayHost overlays(&window, container);
  window.resize(1000, 700);
  window.show();
  // Each call builds a fresh home page on the same container and session, as a new start of the
  // page would. The caller owns the result and must drop it before the window goes, which the
  // order of declaration ensures.
  const auto makeHome = [&] {
    auto home = std::make_unique<HomePage>(
        container, pages,
        HomeSync::Services{container,
                           session,
                           panel,
                           [](Profile profile) -> QCoro::Task<Profile> { co_return profile; },
                           ProfileActions{},
                           {}},
        overlays, &window);
    home->resize(1000, 700);
    home->show();
    return home;
  };
  // The item is searched for by name each time instead of being kept as a pointer, because it
  // comes and goes with the configuration.
  const auto hasMore = [](const HomePage& home) {
    return home.findChild<QWidget*>(QStringLiteral("nav_more")) != nullptr;
  };

  // A fresh sign-in: the login screen loads the configuration, the event loop turns, home opens.
  EXPECT_TRUE(await(panel.resolver().resolveApiHost()));
  spinFor(50ms);
  auto signedIn = makeHome();
  EXPECT_TRUE(hasMore(*signedIn));
  signedIn.reset();

  // A stored session: home is shown before the configuration arrives.
  panel.resolver().resetApiUrl();
  // The reset cleared what the earlier load had put into the state, so this page starts without
  // the item even though the container is the same.
  auto restored = makeHome();
  EXPECT_FALSE(hasMore(*restored));
  EXPECT_TRUE(await(panel.resolver().resolveApiHost()));
  EXPECT_TRUE(waitUntil([&] { return hasMore(*restored); }));

  // A new configuration without links and without a carousel picture drops the item.
  fakePanel.script(Json::array({{{"path", "/config.json"}, {"json", withoutLinks}}}));
  // Without the reset the resolver could keep its earlier answer; clearing it makes the next call
  // fetch the newly scripted configuration.
  panel.resolver().resetApiUrl();
  EXPECT_TRUE(await(panel.resolver().resolveApiHost()));
  EXPECT_TRUE(waitUntil([&] { return !hasMore(*restored); }));
}

}  // namespace
