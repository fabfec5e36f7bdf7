#include <gmock/gmock.h>

#include <map>
#include <optional>

#include "platform/messenger_link.h"
#include "platform/method_channel.h"
#include "platform/plugin_registry.h"
#include "platform/standard_encoding.h"
#include "platform/unavailable_plugin.h"
#include "platform/window_extension.h"
#include "test_support.h"

namespace {

TEST(PluginRegistry, HandsOutOneRegistrarPerKey) {
  MessengerLink link;
  PluginRegistry registry(link.host(), link);
  PluginRegistrar& first = registry.registrarForPlugin("First");
  PluginRegistrar& second = registry.registrarForPlugin("Second");
  EXPECT_NE(&first, &second);
  EXPECT_EQ(&registry.registrarForPlugin("First"), &first);
  EXPECT_EQ(&first.messenger(), &link.host());
  EXPECT_EQ(&second.owner(), &link);
  EXPECT_EQ(registry.pluginKeys(), QStringList({"First", "Second"}));
}

// Keeps the handlers installed on it, so a test can see what a service installed.
class RecordingMessenger : public BinaryMessenger {
 public:
  void send(const QString&, const QByteArray&, BinaryReply) override {}
  void setMessageHandler(const QString& channel, BinaryMessageHandler handler) override {
    handlers[channel] = std::move(handler);
  }
  std::map<QString, BinaryMessageHandler> handlers;
};

TEST(UnavailablePlugin, LeavesAHandlerAnsweringNotImplementedAfterTheObjectIsGone) {
  RecordingMessenger messenger;
  QObject owner;
  PluginRegistry registry(messenger, owner);
  UnavailablePlugin(registry.registrarForPlugin("Dropped"), "dropped");
  UnavailablePlugin::registerWith(registry.registrarForPlugin("Registered"), "registered");

  ASSERT_EQ(messenger.handlers.size(), 2u);
  for (const auto& [channel, handler] : messenger.handlers) {
    std::optional<QByteArray> reply;
    handler(StandardEncoding::encodeMethodCall({"anything", 1}),
            [&](const QByteArray& bytes) { reply = bytes; });
    ASSERT_TRUE(reply.has_value()) << channel.toStdString();
    EXPECT_TRUE(reply->isEmpty()) << channel.toStdString();
  }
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
    auto owner = std::make_unique<QObject>();
    PluginRegistry registry(link.host(), *owner);
    EXPECT_EQ(WindowExtension::sharedInstance(), nullptr);
    WindowExtension::registerWith(registry.registrarForPlugin("WindowExtension"));
    ASSERT_NE(WindowExtension::sharedInstance(), nullptr);

    WindowExtension::sharedInstance()->requestTermination();
    WindowExtension::sharedInstance()->requestTermination();
    EXPECT_TRUE(waitUntil([&] { return requests == 2; }));
  }
  EXPECT_EQ(WindowExtension::sharedInstance(), nullptr);
}

}  // namespace
