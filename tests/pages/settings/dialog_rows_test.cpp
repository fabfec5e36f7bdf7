/*
 * Checks the settings rows that open a dialog or an editor: which inputs they accept, what they
 * store, and what dismissing them does. A test opens a page, clicks a row, acts on whatever is
 * then on top and reads the provider back. Many tests end by comparing a whole settings object
 * with an expected one, so a row that writes a second field fails too. Routes are counted with the
 * page's own sheet included: 1 means only the page is open, 2 means a dialog lies over it.
 */
#include "controls/list_editor_page.h"
#include "controls/map_editor_page.h"
#include "controls/overlay_route.h"
#include "model/settings_providers.h"
#include "pages/settings/host_mask.h"
#include "settings_page_fixture.h"

namespace {

using DialogRowsTest = SettingsPageTest;

TEST_F(DialogRowsTest, GuardIntervalShowsOnlyWithTheGuardAndStoresItsInput) {
  QWidget* page = open(SettingsPage::network);
  // The pointer is taken while the row is shown. row() skips hidden items, so a lookup after the
  // guard is switched off would give null.
  ListItem* interval = row("Guard interval", page);
  ASSERT_NE(interval, nullptr);
  click(row("Proxy guard", page));
  EXPECT_TRUE(interval->isHidden());
  click(row("Proxy guard", page));
  EXPECT_FALSE(interval->isHidden());

  click(interval);
  // 601 is refused and the dialog stays open over the page, hence two routes. The next text goes
  // into that same dialog, and 600 is accepted as the upper end.
  submitText("601");
  EXPECT_EQ(overlays->routeCount(), 2);
  submitText("600");
  EXPECT_TRUE(
      waitUntil([&] { return container.read(networkSettingProvider).proxyGuardDuration == 600; }));
  EXPECT_EQ(interval->findChild<QLabel*>("rowSubtitle")->text(), "600 Seconds");

  click(interval);
  click(button("Reset"));
  EXPECT_TRUE(
      waitUntil([&] { return container.read(networkSettingProvider).proxyGuardDuration == 30; }));
  // The guard was toggled twice and the interval went 30, 600, 30, so the whole object must equal
  // a default one again.
  NetworkProps expected;
  EXPECT_EQ(container.read(networkSettingProvider), expected);
}

TEST_F(DialogRowsTest, OptionRowsStoreTheChoiceAndKeepTheValueWhenDismissed) {
  QWidget* network = open(SettingsPage::network);
  click(row("Stack mode", network));
  choose("gvisor");
  EXPECT_TRUE(waitUntil(
      [&] { return container.read(patchClashConfigProvider).tun.stack == TunStack::gvisor; }));
  click(row("Stack mode", network));
  // Dismissing an option dialog stores nothing: gvisor from the first choice stays.
  overlays->back();
  ASSERT_TRUE(waitForOverlays(1));
  EXPECT_EQ(container.read(patchClashConfigProvider).tun.stack, TunStack::gvisor);
  // The sheet is closed before the next page opens, so that the route counts start from 0 again.
  overlays->back();
  ASSERT_TRUE(waitForOverlays(0));

  QWidget* dns = open(SettingsPage::dns);
  click(row("DNS mode", dns));
  choose("redirHost");
  EXPECT_TRUE(waitUntil([&] {
    return row("DNS mode", dns)->findChild<QLabel*>("rowSubtitle")->text() == "redirHost";
  }));
  // The expected value gathers the choices of both pages, which shows that the DNS choice left the
  // stack mode alone.
  ClashConfig expected;
  expected.tun.stack = TunStack::gvisor;
  expected.dns.enhancedMode = DnsMode::redirHost;
  EXPECT_EQ(container.read(patchClashConfigProvider), expected);
  overlays->back();
  ASSERT_TRUE(waitForOverlays(0));

  QWidget* developer = open(SettingsPage::developerOptions);
  click(row("LogLevel", developer));
  choose("debug");
  EXPECT_TRUE(waitUntil(
      [&] { return container.read(patchClashConfigProvider).logLevel == LogLevel::debug; }));
}

TEST_F(DialogRowsTest, BasicConfigurationInputsWriteTheirOwnField) {
  ClashConfig withUa;
  withUa.globalUa = QStringLiteral("Agent/1");
  container.notifier(patchClashConfigProvider).setState(withUa);
  QWidget* page = open(SettingsPage::basicConfig);
  EXPECT_EQ(row("UA", page)->findChild<QLabel*>("rowSubtitle")->text(), "Agent/1");
  click(row("UA", page));
  // Here going back is itself a choice: it clears the stored text, and the row falls back to
  // "Default". The stack mode row keeps its value in the same situation.
  overlays->back();
  EXPECT_TRUE(waitUntil([&] { return !container.read(patchClashConfigProvider).globalUa; }));
  EXPECT_EQ(row("UA", page)->findChild<QLabel*>("rowSubtitle")->text(), "Default");

  click(row("Tcp keep alive interval", page));
  submitText("-1");
  EXPECT_TRUE(
      waitUntil([&] { return container.read(patchClashConfigProvider).keepAliveInterval == -1; }));

  click(row("Test url", page));
  // A scheme other than http is accepted. This row writes to the app settings, so the config
  // compared below differs from the default by the keep alive interval alone.
  submitText("ftp://check.example/generate_204");
  EXPECT_TRUE(waitUntil([&] {
    return container.read(appSettingProvider).testUrl == "ftp://check.example/generate_204";
  }));
  ClashConfig expected;
  expected.keepAliveInterval = -1;
  EXPECT_EQ(container.read(patchClashConfigProvider), expected);
}

TEST_F(DialogRowsTest, DnsTextRowsRefuseAnEmptyTextAndStoreBlanksAsTyped) {
  QWidget* page = open(SettingsPage::dns);
  click(row("Listen", page));
  // The empty text is refused with an error and the dialog stays open, so the two blanks are typed
  // into the same field. They are neither trimmed nor treated as empty.
  submitText("");
  EXPECT_EQ(top()->findChild<QLabel*>("fieldError")->text(), "Listen cannot be empty");
  submitText("  ");
  EXPECT_TRUE(
      waitUntil([&] { return container.read(patchClashConfigProvider).dns.listen == "  "; }));

  click(row("Geoip code", page));
  submitText("US");
  EXPECT_TRUE(waitUntil([&] {
    return container.read(patchClashConfigProvider).dns.fallbackFilter.geoipCode == "US";
  }));
  Dns expected;
  expected.listen = QStringLiteral("  ");
  expected.fallbackFilter.geoipCode = QStringLiteral("US");
  EXPECT_EQ(container.read(patchClashConfigProvider).dns, expected);
}

TEST_F(DialogRowsTest, EditorsOpenAsTheRowSaysAndWriteTheListTheyCloseWith) {
  QWidget* page = open(SettingsPage::dns);
  // This editor opens as a page on the navigator, which raises its depth to 1, while the default
  // nameserver editor below opens as an overlay and leaves the depth at 0.
  click(row("Fakeip filter", page));
  ASSERT_EQ(navigator->depth(), 1);
  EXPECT_NE(qobject_cast<ListEditorPage*>(navigator->topPage()), nullptr);
  // The page is closed through its own widget. The settings sheet must still be open afterwards,
  // as the next row is looked up in it.
  OverlayRoute::back(navigator->topPage());
  EXPECT_TRUE(waitUntil([&] { return navigator->depth() == 0; }));
  ASSERT_EQ(overlays->routeCount(), 1);

  click(row("Default nameserver", page));
  ASSERT_EQ(navigator->depth(), 0);
  auto* editor = qobject_cast<ListEditorPage*>(top());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->state().items(), QStringList{"223.5.5.5"});
  overlays->back();
  ASSERT_TRUE(waitForOverlays(1));
  // Both editors were closed without an edit, so the lists they hand back must equal the defaults
  // they opened with.
  EXPECT_EQ(container.read(patchClashConfigProvider).dns, Dns{});
}

TEST_F(DialogRowsTest, ResetDnsAfterConfirmOnlyReplacesTheDnsSection) {
  ClashConfig patch;
  // The port lies outside the DNS section and is there to show what a reset must leave alone.
  patch.mixedPort = 7000;
  patch.dns.listen = QStringLiteral("127.0.0.1:53");
  patch.dns.enhancedMode = DnsMode::normal;
  patch.dns.fallbackFilter.geoipCode = QStringLiteral("US");
  container.notifier(patchClashConfigProvider).setState(patch);
  QWidget* page = open(SettingsPage::dns);
  auto* reset = page->findChild<QToolButton*>("dnsReset");
  ASSERT_NE(reset, nullptr);

  click(reset);
  click(button("Cancel"));
  ASSERT_TRUE(waitForOverlays(1));
  // Both ways out of the question, Cancel and going back, are tried before the patch is compared.
  click(reset);
  overlays->back();
  ASSERT_TRUE(waitForOverlays(1));
  EXPECT_EQ(container.read(patchClashConfigProvider), patch);

  click(reset);
  click(button("Confirm"));
  // Port 7000 survives, while listen, mode and geoip code return to the values of a fresh Dns.
  ClashConfig expected = patch;
  expected.dns = Dns{};
  EXPECT_TRUE(waitUntil([&] { return container.read(patchClashConfigProvider) == expected; }));
  EXPECT_FALSE(container.read(overrideDnsProvider));
  // The row is looked up again on each call, so the subtitle comes from the row shown at that
  // moment.
  const auto subtitle = [&](const char* title) {
    return row(title, page)->findChild<QLabel*>("rowSubtitle")->text();
  };
  EXPECT_EQ(subtitle("Listen"), "0.0.0.0:1053");
  EXPECT_EQ(subtitle("DNS mode"), "fakeIp");
  EXPECT_EQ(subtitle("Fakeip range"), "198.18.0.1/16");
  EXPECT_EQ(subtitle("Geoip code"), "CN");
}

TEST_F(DialogRowsTest, HostsAreMaskedAndReadOnlyWhileOverrideAndUseHostsAreOn) {
  ClashConfig patch;
  patch.hosts.insert(QStringLiteral("a.b.c"), QStringLiteral("fe80::1"));
  // The empty key is added second and is expected at index 1, so the editor keeps the order of
  // insertion; sorted by key it would come first.
  patch.hosts.insert(QString(), QStringLiteral("10.0.0.1"));
  container.notifier(patchClashConfigProvider).setState(patch);
  QWidget* page = open(SettingsPage::basicConfig);

  click(row("Hosts", page));
  auto* editable = qobject_cast<MapEditorPage*>(top());
  ASSERT_NE(editable, nullptr);
  EXPECT_TRUE(editable->state().isEditable());
  EXPECT_EQ(editable->state().title(0), "a.b.c");
  overlays->back();
  ASSERT_TRUE(waitForOverlays(1));

  // This is the only change between the two openings, so it alone turns the same row's editor from
  // editable to masked.
  container.notifier(overrideDnsProvider).setState(true);
  click(row("Hosts", page));
  auto* masked = qobject_cast<MapEditorPage*>(top());
  ASSERT_NE(masked, nullptr);
  EXPECT_FALSE(masked->state().isEditable());
  EXPECT_EQ(masked->state().title(0), "****.****.****");
  EXPECT_EQ(masked->state().subtitle(0), "****:****:****:****");
  EXPECT_EQ(masked->state().title(1), "****");
  EXPECT_EQ(masked->state().subtitle(1), "***.***.***.***");
  overlays->back();
  ASSERT_TRUE(waitForOverlays(1));
  // Closing the masked editor must not write the asterisks back over the real hosts.
  EXPECT_EQ(container.read(patchClashConfigProvider), patch);
}

TEST(HostMaskTest, MasksEveryPieceOfAKeyAndGivesValuesAFixedForm) {
  EXPECT_EQ(maskHostKey(""), "****");
  // Splitting at the dots gives "a", an empty piece and "b". The empty piece is masked as well, so
  // the number of pieces stays visible but not their lengths.
  EXPECT_EQ(maskHostKey("a..b"), "****.****.****");
  EXPECT_EQ(maskHostKey("localhost"), "****");
  // A value with neither a dot nor a colon gets a single group of three.
  EXPECT_EQ(maskHostValue(""), "***");
  EXPECT_EQ(maskHostValue("::1"), "****:****:****:****");
  EXPECT_EQ(maskHostValue("192.168.100.200"), "***.***.***.***");
}

}  // namespace
