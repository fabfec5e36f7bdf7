/*
 * Switches the GNOME proxy on and off through a fixture's command-line tools and compares the
 * settings before and after. A switch-on first records the user's settings in the preferences
 * store, then writes the app's own; a switch-off gives the recorded ones back and drops the
 * record. The tests follow that record through a repeated switch-on, a restart at another port, a
 * guard that reapplies the proxy and tools that fail part-way. A last test covers the GVariant
 * text helpers on their own.
 */
#include "core/gsettings_system_proxy.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/private/gvariant_text.h"
#include "core/proxy_guard.h"
#include "core/system_settings_hooks.h"
#include "gnome_settings_fixture.h"
#include "platform/preferences_store.h"
#include "platform/system_tools.h"
#include "test_support.h"

namespace {

using Fault = GnomeSettingsFixture::Fault;

const QString kProxy = QStringLiteral("org.gnome.system.proxy");
const QString kHttp = QStringLiteral("org.gnome.system.proxy.http");
const QString kHttps = QStringLiteral("org.gnome.system.proxy.https");
const QString kSocks = QStringLiteral("org.gnome.system.proxy.socks");

// Members are built in the order they stand: preferences needs the path from dir, and proxy needs
// tools and preferences, so they cannot be reordered freely.
struct GsettingsSystemProxyTest : testing::Test {
  GsettingsSystemProxyTest() { tools.setToolsDirectory(gnome.toolsDirectory()); }

  GnomeSettingsFixture gnome;
  SystemTools tools;
  QTemporaryDir dir;
  PreferencesStore preferences{dir.filePath(QStringLiteral("preferences.json"))};
  GsettingsSystemProxy proxy{tools, preferences};

  // Tells whether a store holds the record of the user's settings. The store is a parameter
  // because the restart test opens a second one over the same file.
  bool keeps(const PreferencesStore& store) const {
    return store.containsPreference(QString::fromLatin1(GsettingsSystemProxy::kOriginalKey));
  }

  // A user who set up a manual proxy of their own for every protocol, and one more key the app
  // never touches.
  void setUsersOwnManualProxy() {
    // Values go in as GVariant text, so most strings bring their own single quotes. The bare word
    // is accepted for the mode, and get() gives it back quoted.
    gnome.set(kProxy, QStringLiteral("mode"), QStringLiteral("manual"));
    gnome.set(kProxy, QStringLiteral("ignore-hosts"), QStringLiteral("['localhost', '*.corp']"));
    gnome.set(kProxy, QStringLiteral("use-same-proxy"), QStringLiteral("false"));
    gnome.set(kHttp, QStringLiteral("host"), QStringLiteral("'corp.proxy'"));
    gnome.set(kHttp, QStringLiteral("port"), QStringLiteral("3128"));
    gnome.set(kHttps, QStringLiteral("host"), QStringLiteral("'corp.proxy'"));
    // The port differs from the HTTP one, so a restore that mixed up the two schemas would show.
    gnome.set(kHttps, QStringLiteral("port"), QStringLiteral("3129"));
    gnome.set(kSocks, QStringLiteral("host"), QStringLiteral("'socks.corp'"));
    gnome.set(kSocks, QStringLiteral("port"), QStringLiteral("1080"));
  }

  void expectTheAppsProxyAt(int port, const QStringList& bypass) const {
    EXPECT_EQ(gnome.get(kProxy, QStringLiteral("mode")), QStringLiteral("'manual'"));
    for (const QString& schema : {kHttp, kHttps, kSocks}) {
      EXPECT_EQ(gnome.get(schema, QStringLiteral("host")), QStringLiteral("'127.0.0.1'"))
          << schema.toStdString();
      EXPECT_EQ(gnome.get(schema, QStringLiteral("port")), QString::number(port))
          << schema.toStdString();
    }
    // Parsing first makes the check depend on the strings and their order, not on how the stored
    // text quotes them.
    EXPECT_EQ(parseGVariantStringList(gnome.get(kProxy, QStringLiteral("ignore-hosts"))), bypass);
  }
};

TEST_F(GsettingsSystemProxyTest, OnSetsTheManualProxyAtThePortAndOffGivesTheDefaultsBack) {
  const QString before = gnome.listing();
  // Patterns that need quoting reach the settings as they are.
  const QStringList bypass{QStringLiteral("localhost"), QStringLiteral("*.lan"),
                           QStringLiteral("it's"), QStringLiteral("a\\b\"c")};
  EXPECT_TRUE(await(proxy.setSystemProxy(7892, bypass)));
  expectTheAppsProxyAt(7892, bypass);
  EXPECT_TRUE(keeps(preferences));

  EXPECT_TRUE(await(proxy.clearSystemProxy(7892)));
  EXPECT_EQ(gnome.listing(), before);
  EXPECT_FALSE(keeps(preferences));
}

TEST_F(GsettingsSystemProxyTest, TheUsersOwnManualProxyComesBackByteForByte) {
  setUsersOwnManualProxy();
  const QByteArray file = gnome.keyfile();
  const QString listing = gnome.listing();
  // With an empty key file the byte comparison at the end would prove nothing.
  ASSERT_FALSE(file.isEmpty());

  EXPECT_TRUE(await(proxy.setSystemProxy(7892, {QStringLiteral("localhost")})));
  expectTheAppsProxyAt(7892, {QStringLiteral("localhost")});
  // Switching on again over the app's own settings (the guard) keeps the user's.
  EXPECT_TRUE(await(proxy.setSystemProxy(7892, {QStringLiteral("localhost")})));

  EXPECT_TRUE(await(proxy.clearSystemProxy(7892)));
  // Equal bytes ask for more than equal values: a value rewritten in another spelling could pass
  // the listing check alone.
  EXPECT_EQ(gnome.keyfile(), file);
  EXPECT_EQ(gnome.listing(), listing);
}

TEST_F(GsettingsSystemProxyTest, ALeftoverOfAKilledRunAtAnotherPortIsClearedAtTheNextStart) {
  setUsersOwnManualProxy();
  const QString listing = gnome.listing();
  EXPECT_TRUE(await(proxy.setSystemProxy(7892, {})));
  // The second store reads the same file, so the record has to be on disk before it opens.
  await(preferences.flush());

  // The next run starts with another mixed port; its start switches off (proxy not running).
  PreferencesStore reopened(preferences.filePath());
  GsettingsSystemProxy nextRun(tools, reopened);
  // The settings hold port 7892 while this state names 7893. It is the record that lets the
  // switch-off restore them here; without one, as in the next test, a different port means hands
  // off.
  EXPECT_TRUE(await(applyProxyState(nextRun, ProxyState{false, true, {}, 7893})));
  EXPECT_EQ(gnome.listing(), listing);
  EXPECT_FALSE(keeps(reopened));
}

// No switch-on ran here, so there is no record and the mode and port are all there is to go by. On
// a match only the mode changes, to none; the host and port stay, as no earlier values are known
// for them.
TEST_F(GsettingsSystemProxyTest, WithoutARecordOnlyTheManualModeAtThePortGoes) {
  gnome.set(kHttp, QStringLiteral("host"), QStringLiteral("'127.0.0.1'"));
  gnome.set(kHttp, QStringLiteral("port"), QStringLiteral("7892"));
  gnome.set(kProxy, QStringLiteral("mode"), QStringLiteral("manual"));
  EXPECT_TRUE(await(proxy.clearSystemProxy(7893)));  // not the app's port: left alone
  EXPECT_EQ(gnome.get(kProxy, QStringLiteral("mode")), QStringLiteral("'manual'"));

  EXPECT_TRUE(await(proxy.clearSystemProxy(7892)));
  EXPECT_EQ(gnome.get(kProxy, QStringLiteral("mode")), QStringLiteral("'none'"));
  EXPECT_EQ(gnome.get(kHttp, QStringLiteral("port")), QStringLiteral("7892"));
}

TEST_F(GsettingsSystemProxyTest, TheGuardPutsBackASettingChangedUnderIt) {
  const QString before = gnome.listing();
  const ProxyGuardParams params{7892, {QStringLiteral("localhost")}, 1};
  ProxyGuard guard([&] { return std::optional<ProxyGuardParams>(params); },
                   [&](const ProxyGuardParams& current) {
                     // Nothing awaits this task, so the callback can return while the switch is
                     // still running. The test has to let it end before it clears the proxy.
                     auto apply = applyProxyState(
                         proxy, ProxyState{true, true, current.bypassDomain, current.port});
                   });
  // This first switch-on meets the user's own settings and records them; the guard's later ones
  // meet a record already made.
  EXPECT_TRUE(await(proxy.setSystemProxy(7892, {QStringLiteral("localhost")})));
  guard.update(params);

  // Another program turns the proxy off and changes the ignored hosts.
  gnome.set(kProxy, QStringLiteral("mode"), QStringLiteral("none"));
  gnome.set(kProxy, QStringLiteral("ignore-hosts"), QStringLiteral("['other']"));
  // The two keys are written by separate runs of the tool, so one can be back before the other.
  EXPECT_TRUE(waitUntil([&] {
    return gnome.get(kProxy, QStringLiteral("mode")) == QLatin1String("'manual'") &&
           gnome.get(kProxy, QStringLiteral("ignore-hosts")) == QLatin1String("['localhost']");
  }));
  expectTheAppsProxyAt(7892, {QStringLiteral("localhost")});

  // A guard left running would take the cleared settings for a foreign change and switch the proxy
  // on again.
  guard.update(std::nullopt);
  spinFor(200ms);  // a tick's switch that had started ends
  EXPECT_TRUE(await(proxy.clearSystemProxy(7892)));
  EXPECT_EQ(gnome.listing(), before);
}

TEST_F(GsettingsSystemProxyTest, AFailingToolLeavesTheUsersSettingsAsTheyWere) {
  struct Case {
    const char* runs;
    Fault fault;
  };
  // Each text picks the tool runs that break. The last one matches every write, and a switch that
  // relied on the tool's exit alone would not notice that nothing was stored.
  const Case cases[] = {
      {"get org.gnome.system.proxy.socks port", Fault::fails},    // reading
      {"set org.gnome.system.proxy.https port", Fault::fails},    // half-way through
      {"set org.gnome.system.proxy ignore-hosts", Fault::fails},  // the last write
      {"set", Fault::noEffect},                                   // nothing lasts
  };
  setUsersOwnManualProxy();
  const QByteArray file = gnome.keyfile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runs);
    gnome.breakRuns(QString::fromLatin1(c.runs), c.fault);
    // The fault is still in place while the failed switch undoes its work. When the HTTPS port
    // cannot be written, the keys changed before it must still go back, and the port itself needs
    // nothing.
    EXPECT_FALSE(await(proxy.setSystemProxy(7892, {QStringLiteral("localhost")})));
    EXPECT_EQ(gnome.keyfile(), file);
  }

  // A switch-off that fails keeps the record, so a later one still gives the user's back.
  gnome.repair();
  EXPECT_TRUE(await(proxy.setSystemProxy(7892, {QStringLiteral("localhost")})));
  gnome.breakRuns(QStringLiteral("set org.gnome.system.proxy.http host"), Fault::fails);
  EXPECT_FALSE(await(proxy.clearSystemProxy(7892)));
  EXPECT_TRUE(keeps(preferences));
  gnome.repair();
  EXPECT_TRUE(await(proxy.clearSystemProxy(7892)));
  EXPECT_EQ(gnome.keyfile(), file);
}

TEST(GVariantText, ReadsWhatGsettingsPrintsAndRefusesBrokenText) {
  EXPECT_EQ(parseGVariantString(u"'a\\'b\\\\c'"), QStringLiteral("a'b\\c"));
  EXPECT_EQ(parseGVariantString(u"\"it's\""), QStringLiteral("it's"));
  EXPECT_EQ(parseGVariantString(u"'tab\\there \\u00e9\\U0001F600'"),
            QStringLiteral("tab\there é") + QString::fromUcs4(U"\U0001F600", 1));
  // An empty array has no element to show its type, so it is printed with the type in front.
  EXPECT_EQ(parseGVariantStringList(u"@as []"), QStringList());
  EXPECT_EQ(parseGVariantStringList(u"['a', \"b'\"]"),
            (QStringList{QStringLiteral("a"), QStringLiteral("b'")}));
  for (const char16_t* broken :
       {u"'open", u"'a' trailing", u"plain", u"'\\u12'", u"['a' 'b']", u"['a',", u"'\\uD800'"}) {
    SCOPED_TRACE(QString::fromUtf16(broken).toStdString());
    EXPECT_FALSE(parseGVariantString(broken) || parseGVariantStringList(broken));
  }
  const QString awkward = QStringLiteral("q'\"\\\n\x7f");
  // A round trip through both quote kinds, a backslash, a newline and a control character shows
  // that the writer escapes what the parser can undo.
  EXPECT_EQ(parseGVariantString(gvariantString(awkward)), awkward);
  // The comparison is by value: other quotes and spaces make no difference.
  EXPECT_TRUE(sameGVariantValue(u"['a']", u"[ \"a\" ]"));
  EXPECT_FALSE(sameGVariantValue(u"7892", u"7893"));
}

}  // namespace
