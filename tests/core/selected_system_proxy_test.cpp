/*
 * Covers the choice between two ways of setting the system proxy, which depends on the
 * command-line tools found: networksetup first, then GNOME's settings, and failure with a notice
 * when neither exists. The tests steer the choice through the tools directory and PATH, and
 * collect notices in the fixture.
 */
#include "core/selected_system_proxy.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/gsettings_system_proxy.h"
#include "fake_tools.h"
#include "gnome_settings_fixture.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "platform/preferences_store.h"
#include "test_support.h"

namespace {

struct SelectedSystemProxyTest : testing::Test {
  // The catalogue is loaded up front because a test compares a notice with appMessages().
  SelectedSystemProxyTest() { loadMessages(*parseLocale(QStringLiteral("en"))); }

  QTemporaryDir dir;
  PreferencesStore preferences{dir.filePath(QStringLiteral("preferences.json"))};
  QStringList notices;
  SelectedSystemProxy::Notice notice = [this](const QString& text) { notices.append(text); };
};

TEST_F(SelectedSystemProxyTest, NetworksetupServesWhereItExistsElseGnomesSettings) {
  FakeTools fake;
  SelectedSystemProxy macLayer(fake.tools(), preferences, notice);
  await(macLayer.setSystemProxy(7892, {}));
  EXPECT_EQ(fake.calls().value(0).tool, QStringLiteral("networksetup"));

  GnomeSettingsFixture gnome;
  SystemTools tools;
  tools.setToolsDirectory(gnome.toolsDirectory());
  SelectedSystemProxy gnomeLayer(tools, preferences, notice);
  EXPECT_TRUE(await(gnomeLayer.setSystemProxy(7892, {})));
  EXPECT_EQ(gnome.get(QStringLiteral("org.gnome.system.proxy"), QStringLiteral("mode")),
            QStringLiteral("'manual'"));
  EXPECT_TRUE(notices.isEmpty());
}

TEST_F(SelectedSystemProxyTest, WithoutEitherToolSwitchesFailAndEachSwitchOnSaysSoOnce) {
  QTemporaryDir empty;
  // Puts PATH back on every way out of the test. kept is initialised before the constructor body
  // runs, so it holds the value from before the change.
  struct PathOf {
    const QByteArray kept = qgetenv("PATH");
    explicit PathOf(const QString& path) { qputenv("PATH", path.toUtf8()); }
    ~PathOf() { qputenv("PATH", kept); }
  } nothingOnPath(empty.path());
  SystemTools tools;
  tools.setToolsDirectory(empty.path());
  SelectedSystemProxy proxy(tools, preferences, notice);

  EXPECT_FALSE(await(proxy.clearSystemProxy(7892)));  // at start
  EXPECT_FALSE(await(proxy.setSystemProxy(7892, {})));
  EXPECT_FALSE(await(proxy.setSystemProxy(7892, {})));  // the guard
  // Of the three calls so far only the first switch-on gives a notice: clearing is silent, and the
  // repeated set belongs to the same switch-on.
  EXPECT_EQ(notices.size(), 1);
  EXPECT_FALSE(await(proxy.clearSystemProxy(7892)));
  EXPECT_FALSE(await(proxy.setSystemProxy(7892, {})));
  // The clear in between ended that switch-on, so the next set speaks again and makes two.
  EXPECT_EQ(notices.size(), 2);
  EXPECT_EQ(notices.front(), appMessages().systemProxyUnavailable());
}

TEST_F(SelectedSystemProxyTest, AQuickOnAndOffRunOneAfterTheOther) {
  GnomeSettingsFixture gnome;
  const QString before = gnome.listing();
  SystemTools tools;
  SelectedSystemProxy proxy(tools, preferences, notice);
  // Both calls are made before either is awaited. If their steps mixed, the listing could differ
  // from before, or the kOriginalKey preference could stay behind.
  auto on = proxy.setSystemProxy(7892, {QStringLiteral("localhost")});
  auto off = proxy.clearSystemProxy(7892);
  EXPECT_TRUE(await(std::move(on)));
  EXPECT_TRUE(await(std::move(off)));
  EXPECT_EQ(gnome.listing(), before);
  EXPECT_FALSE(
      preferences.containsPreference(QString::fromLatin1(GsettingsSystemProxy::kOriginalKey)));
}

}  // namespace
