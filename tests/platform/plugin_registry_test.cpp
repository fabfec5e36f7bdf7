/*
 * Tests how plugins attach to a messenger through registrars handed out by key, and how long they
 * last. The unavailable plugin is checked against a recording messenger, the window extension over
 * a real link with its owner destroyed at the end.
 */
#include <gmock/gmock.h>

#include <optional>

#include "platform/messenger_link.h"
#include "platform/method_channel.h"
#include "platform/plugin_registry.h"
#include "platform/unavailable_plugin.h"
#include "platform/window_extension.h"
#include "recording_messenger.h"
#include "test_support.h"

namespace {

TEST(PluginRegistry, HandsOutOneRegistrarPerKey) {
  MessengerLink link;
  PluginRegistry registry(link.host(), link);
  PluginRegistrar& first = registry.registrarForPlugin("First");
  PluginRegistrar& second = registry.registrarForPlugin("Second");
  EXPECT_NE(&first, &second);
  // Asking again under the same key must give the same object, hence the comparison of addresses.
  EXPECT_EQ(&registry.registrarForPlugin("First"), &first);
  EXPECT_EQ(&first.messenger(), &link.host());
  EXPECT_EQ(&second.owner(), &link);
  EXPECT_EQ(registry.pluginKeys(), QStringList({"First", "Second"}));
}

TEST(UnavailablePlugin, LeavesAHandlerAnsweringNotImplementedAfterTheObjectIsGone) {
  RecordingMessenger messenger;
  QObject owner;
  PluginRegistry registry(messenger, owner);
  // This object is a temporary, gone before the calls below, so its handler must not refer back to
  // it.
  UnavailablePlugin(registry.registrarForPlugin("Dropped"), "dropped");
  UnavailablePlugin::registerWith(registry.registrarForPlugin("Registered"), "registered");

  ASSERT_EQ(messenger.handlers.size(), 2u);
  for (const char* channel : {"dropped", "registered"})
    EXPECT_EQ(messenger.call(channel, {"anything", 1}), MethodResult::notImplemented()) << channel;
}

TEST(WindowExtension, CarriesEachTerminationRequestToTheApp) {
  MessengerLink link;
  int requests = 0;
  MethodChannel("window_ext", link.app())
      .setMethodCallHandler([&](const MethodCall& call, MethodReply reply) {
        if (call.method == QLatin1String("shouldTerminate") && call.arguments.isNull()) ++requests;
        reply(MethodResult::success());
      });

  {
    // The extension's lifetime is tested through this separate owner: leaving the block destroys
    // it, and the shared instance must then be null again.
    auto owner = std::make_unique<QObject>();
    PluginRegistry registry(link.host(), *owner);
    EXPECT_EQ(WindowExtension::sharedInstance(), nullptr);
    WindowExtension::registerWith(registry.registrarForPlugin("WindowExtension"));
    ASSERT_NE(WindowExtension::sharedInstance(), nullptr);

    WindowExtension::sharedInstance()->requestTermination();
    WindowExtension::sharedInstance()->requestTermination();
    // Requests travel through the event loop, and both must arrive; two in a row are not merged
    // into one.
    EXPECT_TRUE(waitUntil([&] { return requests == 2; }));
  }
  EXPECT_EQ(WindowExtension::sharedInstance(), nullptr);
}

}  // namespace
