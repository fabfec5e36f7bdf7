/*
 * Runs one check over a table of switch rows: a tap on the row changes exactly one setting, and a
 * tap on the switch itself changes it back. Each table entry names a page, a row title and a
 * function that computes the expected settings from those read before the tap. Whole configs are
 * compared, so a switch that writes a neighbouring field fails even when its own value is right.
 * Since each case restores what it changed, the cases do not depend on their order.
 */
#include <functional>

#include "controls/toggle_switch.h"
#include "model/settings_providers.h"
#include "settings_page_fixture.h"

namespace {

// A switch row, and the one change its tap makes to the settings read back.
struct SwitchCase {
  SettingsPage page;
  // Must equal the row's shown title in English, as the row is found by it. The title also labels
  // the failure trace.
  const char* title;
  // Takes a copy of the settings and returns it changed, so the settings read before the tap stay
  // intact for the second comparison.
  std::function<Config(Config)> flipped;
};

// The pointer to member selects the field, so one function serves the bool fields of the app
// settings. An entry with the wrong member fails the comparison instead of passing unnoticed.
Config appFlip(Config config, bool AppSettingProps::*member) {
  config.appSettingProps.*member = !(config.appSettingProps.*member);
  return config;
}

// The same for bool fields directly in the clash config. Nested ones, such as those of tun and
// dns, are out of reach of such a pointer and get their own lambda.
Config patchFlip(Config config, bool ClashConfig::*member) {
  config.patchClashConfig.*member = !(config.patchClashConfig.*member);
  return config;
}

// A new switch row needs only an entry here. Titles may repeat across pages: "TUN" is both on the
// network page and on its feature page, and the lookup stays within the opened page.
const QList<SwitchCase> kCases{
    {SettingsPage::application, "Minimize on exit",
     [](Config c) { return appFlip(c, &AppSettingProps::minimizeOnExit); }},
    {SettingsPage::application, "Auto launch",
     [](Config c) { return appFlip(c, &AppSettingProps::autoLaunch); }},
    {SettingsPage::application, "SilentLaunch",
     [](Config c) { return appFlip(c, &AppSettingProps::silentLaunch); }},
    {SettingsPage::application, "AutoRun",
     [](Config c) { return appFlip(c, &AppSettingProps::autoRun); }},
    {SettingsPage::application, "Tab animation",
     [](Config c) { return appFlip(c, &AppSettingProps::isAnimateToPage); }},
    {SettingsPage::application, "Auto close connections",
     [](Config c) { return appFlip(c, &AppSettingProps::closeConnections); }},
    {SettingsPage::application, "Only statistics proxy",
     [](Config c) { return appFlip(c, &AppSettingProps::onlyStatisticsProxy); }},
    {SettingsPage::application, "Auto check updates",
     [](Config c) { return appFlip(c, &AppSettingProps::autoCheckUpdate); }},
    {SettingsPage::basicConfig, "IPv6", [](Config c) { return patchFlip(c, &ClashConfig::ipv6); }},
    {SettingsPage::basicConfig, "AllowLan",
     [](Config c) { return patchFlip(c, &ClashConfig::allowLan); }},
    {SettingsPage::basicConfig, "Unified delay",
     [](Config c) { return patchFlip(c, &ClashConfig::unifiedDelay); }},
    {SettingsPage::basicConfig, "TCP concurrent",
     [](Config c) { return patchFlip(c, &ClashConfig::tcpConcurrent); }},
    {SettingsPage::basicConfig, "Append System DNS",
     [](Config c) {
       // This row is on the basic configuration page, but its value belongs to the network
       // settings.
       c.networkProps.appendSystemDns = !c.networkProps.appendSystemDns;
       return c;
     }},
    {SettingsPage::basicConfig, "Find process",
     [](Config c) {
       // The setting is an enum, so the value after the first tap is named outright instead of
       // negated. This holds only while the settings start with another mode; with a default of
       // off the entry would have to name the other value.
       c.patchClashConfig.findProcessMode = FindProcessMode::off;
       return c;
     }},
    {SettingsPage::basicConfig, "Geo Low Memory Mode",
     [](Config c) {
       // Named outright for the same reason: the first tap must lead from the default loader to
       // standard.
       c.patchClashConfig.geodataLoader = GeodataLoader::standard;
       return c;
     }},
    {SettingsPage::network, "System proxy",
     [](Config c) {
       c.networkProps.systemProxy = !c.networkProps.systemProxy;
       return c;
     }},
    {SettingsPage::network, "Auto set system DNS",
     [](Config c) {
       c.networkProps.autoSetSystemDns = !c.networkProps.autoSetSystemDns;
       return c;
     }},
    {SettingsPage::network, "TUN",
     [](Config c) {
       c.patchClashConfig.tun.enable = !c.patchClashConfig.tun.enable;
       return c;
     }},
    {SettingsPage::dns, "Override Dns",
     [](Config c) {
       // This flag lies in the config itself, outside the DNS section that the other rows of the
       // page write to.
       c.overrideDns = !c.overrideDns;
       return c;
     }},
    {SettingsPage::dns, "Status",
     [](Config c) {
       c.patchClashConfig.dns.enable = !c.patchClashConfig.dns.enable;
       return c;
     }},
    {SettingsPage::dns, "PreferH3",
     [](Config c) {
       c.patchClashConfig.dns.preferH3 = !c.patchClashConfig.dns.preferH3;
       return c;
     }},
    {SettingsPage::dns, "Geoip",
     [](Config c) {
       c.patchClashConfig.dns.fallbackFilter.geoip = !c.patchClashConfig.dns.fallbackFilter.geoip;
       return c;
     }},
    {SettingsPage::tunFeature, "TUN",
     [](Config c) {
       // The same field as the network page's row. That case has already put it back, so this one
       // starts from the default again.
       c.patchClashConfig.tun.enable = !c.patchClashConfig.tun.enable;
       return c;
     }},
    {SettingsPage::tunFeature, "Auto set system DNS",
     [](Config c) {
       c.networkProps.autoSetSystemDns = !c.networkProps.autoSetSystemDns;
       return c;
     }},
    {SettingsPage::systemProxyFeature, "System proxy",
     [](Config c) {
       c.networkProps.systemProxy = !c.networkProps.systemProxy;
       return c;
     }},
    {SettingsPage::developerOptions, "Developer mode",
     [](Config c) { return appFlip(c, &AppSettingProps::developerMode); }},
    {SettingsPage::developerOptions, "Logcat",
     [](Config c) { return appFlip(c, &AppSettingProps::openLogs); }},
    {SettingsPage::theme, "Pure black mode",
     [](Config c) {
       c.themeProps.pureBlack = !c.themeProps.pureBlack;
       return c;
     }},
    {SettingsPage::theme, "Text Scaling",
     [](Config c) {
       c.themeProps.textScale.enable = !c.themeProps.textScale.enable;
       return c;
     }},
};

using SwitchRowsTest = SettingsPageTest;

TEST_F(SwitchRowsTest, EachSwitchWritesItsOwnFieldAndShowsTheNewValue) {
  for (const SwitchCase& test : kCases) {
    SCOPED_TRACE(test.title);
    QWidget* page = open(test.page);
    ListItem* item = row(QString::fromUtf8(test.title), page);
    ASSERT_NE(item, nullptr);
    // Read anew for each case, after the page is open, so anything that opening might write does
    // not count as the tap's change.
    const Config before = container.read(configProvider);
    auto* toggle = item->findChild<ToggleSwitch*>();
    ASSERT_NE(toggle, nullptr);
    // Only the change of the shown value is checked, not whether it was on or off at first, so
    // defaults may differ between the rows.
    const bool shown = toggle->value();
    click(item);
    // Read without waiting: the setting must be written by the time the click returns.
    EXPECT_EQ(container.read(configProvider), test.flipped(before));
    EXPECT_EQ(toggle->value(), !shown);
    // The switch itself does the same, back again.
    click(toggle);
    // The switch lies inside the row. If one click were handled by both, the value would flip
    // twice and stay at the changed state.
    EXPECT_EQ(container.read(configProvider), before);
    navigator->back();
    overlays->back();
    // The next case needs an empty overlay stack, because open() takes the top route's content for
    // its page.
    ASSERT_TRUE(waitForOverlays(0));
  }
}

}  // namespace
