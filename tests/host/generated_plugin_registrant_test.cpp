#include <gmock/gmock.h>

#include <QSet>

#include "generated_plugin_registrant.h"
#include "platform/window_extension.h"
#include "recording_messenger.h"

namespace {

TEST(RegisterGeneratedPlugins, RegistersTheSeventeenServicesInOrder) {
  RecordingMessenger messenger;
  auto engine = std::make_unique<QObject>();
  PluginRegistry registry(messenger, *engine);
  RegisterGeneratedPlugins(registry);

  const QStringList keys = registry.pluginKeys();
  ASSERT_EQ(keys.size(), 17);
  EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 17);
  EXPECT_EQ(keys.at(5), "EmbeddedWebViewPlugin");
  EXPECT_EQ(keys.at(12), "SqliteLibraryPlugin");
  EXPECT_EQ(keys.at(15), "WindowExtensionPlugin");
  EXPECT_EQ(keys.at(16), "WindowManagementPlugin");

  // Every service but the database library installed its channel; the placeholders answer
  // not implemented, the web view's too although its object is gone.
  EXPECT_EQ(messenger.handlers.size(), 15u);
  EXPECT_FALSE(messenger.handlers.contains("quorvane/sqlite_library"));
  EXPECT_EQ(messenger.call("quorvane/embedded_web_view", {"load", "https://example.org"}),
            MethodResult::notImplemented());
  EXPECT_EQ(messenger.call("quorvane/tray", {"show", {}}), MethodResult::notImplemented());

  // The window extension sends rather than serves; its shared instance is the engine's.
  ASSERT_NE(WindowExtension::sharedInstance(), nullptr);
  EXPECT_EQ(WindowExtension::sharedInstance()->parent(), engine.get());
  engine.reset();
  EXPECT_EQ(WindowExtension::sharedInstance(), nullptr);
}

}  // namespace
