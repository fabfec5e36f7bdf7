/*
 * Pins down how the settings document is read, written, compared and printed, and how the account
 * password is kept apart from it. Settings pass through real JSON text, so number formatting is
 * part of what is checked. Reading has three outcomes: a missing member takes its default, some
 * bad members fall back by themselves, and other wrong kinds throw for the whole document. The
 * password tests drive keep and restore of a DavPasswordStore over a counting memory store, and
 * their order matters: before a successful restore, saving without a password must not touch the
 * stored entry.
 */
#include <gtest/gtest.h>

#include "model/config.h"
#include "model/dav_password_store.h"
#include "platform/memory_secret_store.h"
#include "qt_printers.h"
#include "test_support.h"

namespace {

// Parses text instead of building a Json value in code, so numbers arrive with the type the parser
// gives them. Malformed text and a member that the conversion rejects both surface as
// Json::exception.
Config readConfig(const char* json) { return Json::parse(json).get<Config>(); }

// Takes a value to text and back, then demands equality, equal hashes and the same text on a
// second write. The text comparison is independent of operator==, so it also notices a written
// field that the comparison would skip.
template <typename T>
void expectRoundTrip(const T& value) {
  const std::string text = Json(value).dump();
  const T reread = Json::parse(text).get<T>();
  EXPECT_EQ(reread, value) << text;
  EXPECT_EQ(qHash(reread), qHash(value));
  EXPECT_EQ(Json(reread).dump(), text);
}

// Moves the settings away from their defaults, so that a field forgotten by the reader or the
// writer comes back as its default and breaks the equality in expectRoundTrip. A field left at its
// default would hide such a loss, so a new setting needs a different value here.
Config everyFieldChanged() {
  Config config;
  // A double cannot hold this number and would round it to 9007199254740992, so a detour through
  // floating point shows up as a changed id.
  config.currentProfileId = 9007199254740993LL;  // 2^53 + 1
  config.overrideDns = true;

  AppSettingProps& app = config.appSettingProps;
  app.locale = QStringLiteral("zh_CN");
  app.dashboardWidgets = {DashboardWidget::campusNetwork, DashboardWidget::intranetIp};
  app.onlyStatisticsProxy = app.autoLaunch = app.silentLaunch = app.autoRun = app.openLogs = true;
  app.closeConnections = false;
  app.testUrl = QStringLiteral("https://check.example/204");
  app.isAnimateToPage = app.autoCheckUpdate = false;
  app.disclaimerAccepted = app.crashlyticsTip = app.crashlytics = true;
  app.minimizeOnExit = false;
  app.hidden = app.developerMode = true;
  app.restoreStrategy = RestoreStrategy::override;
  app.showTrayTitle = true;

  // The password stays empty because it is not written to the document; a filled one could not
  // come back from the round trip.
  config.davProps = DAVProps{QStringLiteral("https://dav.example/remote.php"),
                             QStringLiteral("ann"), QString(), QStringLiteral("quorvane.zip")};

  NetworkProps& network = config.networkProps;
  network.systemProxy = network.enableProxyGuard = false;
  network.proxyGuardDuration = 120;
  network.bypassDomain = {QStringLiteral("*.corp.example")};
  network.routeMode = RouteMode::bypassPrivate;
  network.autoSetSystemDns = false;
  network.appendSystemDns = true;

  VpnProps& vpn = config.vpnProps;
  vpn.enable = vpn.systemProxy = vpn.ipv6 = vpn.allowBypass = false;
  vpn.dnsHijacking = true;
  // The values are positional. The two lists have the same type, and so do the two flags at the
  // end, so swapping either pair would still compile.
  vpn.accessControlProps = AccessControlProps{true,
                                              AccessControlMode::acceptSelected,
                                              {QStringLiteral("org.example.a")},
                                              {QStringLiteral("org.example.b")},
                                              AccessSortType::time,
                                              false,
                                              false};

  config.themeProps = ThemeProps{
      0xFF665390u, {0xFF000000u, 0xFFFFFFFFu}, ThemeMode::dark, SchemeVariant::fruitSalad,
      true,        TextScale{true, 1.25}};
  config.proxiesStyleProps =
      ProxiesStyleProps{ProxiesType::list, ProxiesSortType::delay, ProxiesLayout::tight,
                        ProxiesIconStyle::icon, ProxyCardType::min};
  // The order is width, height, top, left. The last two are unset by default, so both get a value
  // here, and the negative one checks that the sign survives.
  config.windowProps = WindowProps{1024.5, 768.0, 10.0, -20.0};
  // The nested configuration is only sampled: one direct member here and one a level deeper, in
  // dns.
  config.patchClashConfig.mixedPort = 7890;
  config.patchClashConfig.dns.nameserver = {QStringLiteral("https://resolver.example/dns-query")};
  return config;
}

TEST(Config, EmptyObjectReadsAsTheStoredDefaults) {
  const Config config = readConfig("{}");
  EXPECT_EQ(config, Config());
  EXPECT_EQ(config.currentProfileId, std::nullopt);
  EXPECT_FALSE(config.overrideDns);
  EXPECT_EQ(config.davProps, std::nullopt);
  // The default colour depends on where the theme comes from: a Config without a theme has this
  // colour, while a bare ThemeProps has none.
  EXPECT_EQ(config.themeProps.primaryColor, 0xFF1976D2u);
  EXPECT_EQ(ThemeProps().primaryColor, std::nullopt);
  EXPECT_EQ(config.windowProps.width, 0.0);
  EXPECT_EQ(config.windowProps.height, 0.0);
  EXPECT_EQ(config.patchClashConfig, ClashConfig());
  // The size and one entry picked by its zero-based index catch a lost or shifted entry without
  // repeating the whole list.
  EXPECT_EQ(config.networkProps.bypassDomain.size(), 17);
  EXPECT_EQ(config.networkProps.bypassDomain[13], QStringLiteral("172.2*"));
  EXPECT_EQ(config.appSettingProps.dashboardWidgets.size(), 5);

  // Not an object at all: the defaults as well.
  EXPECT_EQ(readConfig(R"("broken")"), Config());
  EXPECT_EQ(readConfig("[1]"), Config());
}

// The order of the keys is part of the format. Sorted keys would put appSettingProps first and
// fail the comparison, so Json has to keep insertion order.
TEST(Config, WritesMembersInOrderWithExactNumbers) {
  const Json written = Config();
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"currentProfileId", "overrideDns", "appSettingProps",
                                      "davProps", "networkProps", "vpnProps", "themeProps",
                                      "proxiesStyleProps", "windowProps", "patchClashConfig"}));
  // An unset optional is written as null, not left out, so the key list above is the same whether
  // or not a profile is chosen.
  EXPECT_TRUE(written["currentProfileId"].is_null());
  EXPECT_EQ(written["windowProps"].dump(), R"({"width":0.0,"height":0.0,"top":null,"left":null})");
  // These colours are above 2147483647, the largest signed 32-bit value, so a writer going through
  // int would print negative numbers.
  EXPECT_EQ(written["themeProps"]["primaryColors"].dump(),
            "[4286141768,4292395203,4294967040,4290496972,4289450903,4279858898,4284896144]");
  EXPECT_EQ(written["themeProps"]["textScale"].dump(), R"({"enable":false,"scale":1.0})");
  EXPECT_EQ(
      written["appSettingProps"]["dashboardWidgets"].dump(),
      R"(["outboundMode","trafficUsage","systemProxyButton","tunButton","landingProxyButton"])");
  EXPECT_EQ(
      written["proxiesStyleProps"].dump(),
      R"({"type":"tab","sortType":"none","layout":"standard","iconStyle":"standard","cardType":"expand"})");
}

// The records are also checked one by one, so a failure points at the record at fault.
// ThemeProps() gets its own call because its unset colour differs from the one in Config().
TEST(Config, EveryRecordRoundTrips) {
  const Config changed = everyFieldChanged();
  expectRoundTrip(Config());
  expectRoundTrip(changed);
  expectRoundTrip(changed.appSettingProps);
  expectRoundTrip(*changed.davProps);
  expectRoundTrip(changed.networkProps);
  expectRoundTrip(changed.vpnProps);
  expectRoundTrip(changed.vpnProps.accessControlProps);
  expectRoundTrip(changed.themeProps);
  expectRoundTrip(changed.themeProps.textScale);
  expectRoundTrip(changed.proxiesStyleProps);
  expectRoundTrip(changed.windowProps);
  expectRoundTrip(ThemeProps());
  // Looks for the bare digits in the text: an id written in quotes or in exponent form would not
  // match.
  EXPECT_NE(Json(changed).dump().find("\"currentProfileId\":9007199254740993"), std::string::npos);
}

// Integers are taken exactly, a fraction is cut off (1234.9 gives 1234), and a text is refused
// even when it holds digits.
TEST(Config, IdsAbove2To53ReadExactly) {
  EXPECT_EQ(readConfig(R"({"currentProfileId":9007199254740993})").currentProfileId,
            9007199254740993LL);
  EXPECT_EQ(readConfig(R"({"currentProfileId":1234.9})").currentProfileId, 1234);
  EXPECT_THROW(readConfig(R"({"currentProfileId":"1234"})"), Json::exception);
}

// Covers the members that recover from a bad value by themselves. What falls back may be larger
// than the bad value, but the rest of the document is still read.
TEST(Config, GuardedMembersRepairThemselves) {
  const Config badTheme = readConfig(R"({"themeProps":{"themeMode":"sepia"},"overrideDns":true})");
  EXPECT_EQ(badTheme.themeProps, ThemeProps::storedSettingsDefault());
  EXPECT_TRUE(badTheme.overrideDns);

  // The bad value sits two levels down, yet the theme as a whole gives way to the stored default,
  // not just its text scale.
  const Config badScale = readConfig(R"({"themeProps":{"textScale":{"scale":"big"}}})");
  EXPECT_EQ(badScale.themeProps, ThemeProps::storedSettingsDefault());

  // The fraction is cut off: 4278190080.7 becomes 4278190080, which is 0xFF000000.
  const Config goodTheme = readConfig(R"({"themeProps":{"primaryColors":[4278190080.7]}})");
  EXPECT_EQ(goodTheme.themeProps.primaryColors, QList<quint32>{0xFF000000u});
  // A theme that is present and readable but names no colour stays without one; the colour that an
  // absent theme gets is not filled in.
  EXPECT_EQ(goodTheme.themeProps.primaryColor, std::nullopt);

  // One unknown name, weather, discards the whole list including the valid trafficUsage, while
  // autoRun from the same object is kept.
  const Config badWidgets = readConfig(
      R"({"appSettingProps":{"dashboardWidgets":["trafficUsage","weather"],"autoRun":true}})");
  EXPECT_EQ(badWidgets.appSettingProps.dashboardWidgets, AppSettingProps().dashboardWidgets);
  EXPECT_TRUE(badWidgets.appSettingProps.autoRun);

  // A null counts as a missing member here, so the flag takes its default of true instead of
  // failing.
  const Config nullConnections = readConfig(R"({"appSettingProps":{"closeConnections":null}})");
  EXPECT_TRUE(nullConnections.appSettingProps.closeConnections);

  const Config window = readConfig(R"({"windowProps":{"width":800}})");
  EXPECT_EQ(window.windowProps, (WindowProps{800.0, 0.0, std::nullopt, std::nullopt}));

  // The file name has a default of its own. The user does not: the next test shows that an account
  // without one is an error.
  const Config dav = readConfig(R"({"davProps":{"uri":"https://dav.example","user":"ann"}})");
  ASSERT_TRUE(dav.davProps);
  EXPECT_EQ(dav.davProps->fileName, QStringLiteral("backup.zip"));
}

// The counterpart to the repaired members: these documents must throw, not load in part. The
// border is narrow. An unknown themeMode falls back but a theme that is no object throws, and an
// unknown tile falls back but a tile list that is a plain text throws.
TEST(Config, WrongKindsFailTheWholeDocument) {
  struct Case {
    const char* json;
    const char* why;
  };
  // Each element names its type because a range-for over a braced list has to deduce one element
  // type, which bare nested braces do not give it.
  for (const Case& bad : {
           Case{R"({"themeProps":"dark"})", "theme not an object"},
           Case{R"({"overrideDns":"true"})", "flag as a text"},
           Case{R"({"appSettingProps":{"dashboardWidgets":"tunButton"}})", "tiles not an array"},
           Case{R"({"appSettingProps":{"autoRun":"yes"}})", "autoRun as a text"},
           Case{R"({"appSettingProps":{"restoreStrategy":"merge"}})", "unknown strategy"},
           Case{R"({"appSettingProps":[]})", "member not an object"},
           Case{R"({"davProps":{"uri":"https://dav.example"}})", "account without user"},
           Case{R"({"davProps":{"uri":1,"user":"ann"}})", "uri not a text"},
           Case{R"({"networkProps":{"proxyGuardDuration":"30"}})", "duration as a text"},
           Case{R"({"networkProps":{"bypassDomain":["a",null]}})", "null inside a list"},
           Case{R"({"vpnProps":{"accessControlProps":{"mode":"all"}}})", "unknown access mode"},
           Case{R"({"proxiesStyleProps":{"layout":"Standard"}})", "layout differs in case"},
           Case{R"({"windowProps":{"top":"0"}})", "top as a text"},
           Case{R"({"patchClashConfig":{"mixed-port":"7890"}})", "port as a text"},
       })
    EXPECT_THROW(readConfig(bad.json), Json::exception) << bad.why;
}

TEST(Config, OneNameServerDeepInsideChangesEqualityAndHash) {
  const Config base;
  Config changed = base;
  // Needs at least two default name servers. Writing through the index detaches the copied list
  // first, so base keeps its own entry.
  changed.patchClashConfig.dns.nameserver[1] = QStringLiteral("https://other.example/dns-query");
  EXPECT_NE(changed, base);
  EXPECT_NE(qHash(changed), qHash(base));
  EXPECT_NE(changed.patchClashConfig, base.patchClashConfig);
  EXPECT_EQ(changed.appSettingProps, base.appSettingProps);

  // A copy with changes leaves the source untouched and shares what did not change.
  EXPECT_EQ(base.patchClashConfig.dns.nameserver, Dns().nameserver);
  // Equal addresses mean that both configs still share one buffer, so copying a Config to change
  // one member does not duplicate its untouched lists.
  EXPECT_EQ(changed.networkProps.bypassDomain.constData(),
            base.networkProps.bypassDomain.constData());
}

// Nested records are printed in full, enum values carry their type name, unset values appear as
// null and whole doubles keep their .0.
TEST(Config, TextFormOfNestedRecordsMasksThePassword) {
  const VpnProps vpn;
  EXPECT_EQ(textForm(vpn),
            QStringLiteral("VpnProps(enable: true, systemProxy: true, ipv6: true, allowBypass: "
                           "true, dnsHijacking: false, accessControlProps: AccessControlProps("
                           "enable: false, mode: AccessControlMode.rejectSelected, acceptList: [], "
                           "rejectList: [], sort: AccessSortType.none, isFilterSystemApp: true, "
                           "isFilterNonInternetApp: true))"));
  EXPECT_EQ(textForm(WindowProps{800.0, 0.0, std::nullopt, 2.5}),
            QStringLiteral("WindowProps(width: 800.0, height: 0.0, top: null, left: 2.5)"));

  Config config;
  // The mask expected below is six asterisks for this password of eleven characters, so it does
  // not give away the length.
  config.davProps = DAVProps{QStringLiteral("https://dav.example"), QStringLiteral("ann"),
                             QStringLiteral("s3cr3t-pass"), QStringLiteral("backup.zip")};
  const QString text = textForm(config);
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("Config(currentProfileId: null, overrideDns: false, "
                                     "appSettingProps: AppSettingProps(locale: null, ")));
  EXPECT_TRUE(
      text.contains(QStringLiteral("davProps: DAVProps(uri: https://dav.example, user: "
                                   "ann, password: ******, fileName: backup.zip)")));
  EXPECT_FALSE(text.contains(QStringLiteral("s3cr3t")));
}

// A memory store that counts what reaches it and can fail its reads, as a keyring whose unlock
// prompt was dismissed does.
class CountingSecretStore : public MemorySecretStore {
 public:
  // The count goes up before the failure switch is looked at, so failed reads are counted too. A
  // failed read has no value but carries an error text.
  QCoro::Task<SecretRead> read(QString key) override {
    ++reads;
    if (failReads) co_return SecretRead{std::nullopt, QStringLiteral("prompt dismissed")};
    co_return co_await MemorySecretStore::read(std::move(key));
  }
  // This is a plain function that hands on the base class's task. It shares its counter with
  // remove, so a single check of changes shows whether the entry was altered in either way.
  QCoro::Task<SecretStatus> write(QString key, QString value) override {
    ++changes;
    return MemorySecretStore::write(std::move(key), std::move(value));
  }
  QCoro::Task<SecretStatus> remove(QString key) override {
    ++changes;
    return MemorySecretStore::remove(std::move(key));
  }

  bool failReads = false;
  int reads = 0;
  int changes = 0;
};

DAVProps account(const QString& password) {
  return DAVProps{QStringLiteral("https://dav.example"), QStringLiteral("ann"), password,
                  QStringLiteral("backup.zip")};
}

TEST(DavPassword, LivesInTheSecureStoreNotInTheDocument) {
  CountingSecretStore store;
  Config config;
  config.davProps = account(QStringLiteral("s3cr3t"));
  const std::string document = Json(config).dump();
  EXPECT_EQ(document.find("s3cr3t"), std::string::npos);
  // The member name must be missing as well, not just its value.
  EXPECT_EQ(document.find("password"), std::string::npos);
  const Config read = Json::parse(document).get<Config>();
  EXPECT_TRUE(read.davProps->password.isEmpty());

  {
    // This object ends with the block, so the one created after it starts without any memory of
    // the password and has to fetch it from the store.
    DavPasswordStore passwords(store);
    await(passwords.keep(config.davProps));
  }
  DavPasswordStore passwords(store);
  EXPECT_EQ(await(passwords.restore(read.davProps)), QStringLiteral("s3cr3t"));
  // Saved again unchanged, nothing reaches the store; without the account the entry goes.
  await(passwords.keep(config.davProps));
  EXPECT_EQ(store.changes, 1);
  // The same call changes nothing before the password was read, as the next test shows. Here
  // restore has succeeded, so a missing account means that the entry is to be removed.
  await(passwords.keep(std::nullopt));
  EXPECT_EQ(await(store.read(DavPasswordStore::key())).value, std::nullopt);
  EXPECT_EQ(store.changes, 2);
  EXPECT_EQ(await(passwords.restore(std::nullopt)), std::nullopt);
}

// Until the stored password was read, a save of the settings (which then lack it) leaves the
// entry alone: a read still waiting for its unlock prompt, or one that failed, loses nothing.
TEST(DavPassword, ASaveBeforeThePasswordWasReadLeavesItStored) {
  CountingSecretStore store;
  await(store.write(DavPasswordStore::key(), QStringLiteral("kept")));
  // The entry was seeded through the counting store itself, so the counter is reset to count only
  // what DavPasswordStore does.
  store.changes = 0;
  DavPasswordStore passwords(store);
  await(passwords.keep(account(QString())));
  await(passwords.keep(std::nullopt));
  // A failed read must not pass for an absent password: the save after it has to leave the entry
  // alone, just like the saves before it.
  store.failReads = true;
  EXPECT_EQ(await(passwords.restore(account(QString()))), std::nullopt);
  await(passwords.keep(account(QString())));
  EXPECT_EQ(store.changes, 0);
  // Reads have to work again, or the check of the entry below would fail for the wrong reason.
  store.failReads = false;
  EXPECT_EQ(await(store.read(DavPasswordStore::key())).value, QStringLiteral("kept"));
}

// A password found in the document wins: restore returns it and writes it to the store without
// asking the store first. Writing the settings again then leaves it out, which completes the move.
TEST(DavPassword, OlderDocumentsMoveTheirPasswordIntoTheStore) {
  CountingSecretStore store;
  const Config read = readConfig(
      R"({"davProps":{"uri":"https://dav.example","user":"ann","password":"old-pass"}})");
  DavPasswordStore passwords(store);
  EXPECT_EQ(await(passwords.restore(read.davProps)), QStringLiteral("old-pass"));
  // Has to come before the next check, whose own read raises the counter.
  EXPECT_EQ(store.reads, 0);
  EXPECT_EQ(await(store.read(DavPasswordStore::key())).value, QStringLiteral("old-pass"));
  EXPECT_EQ(Json(read).dump().find("old-pass"), std::string::npos);
}

}  // namespace
