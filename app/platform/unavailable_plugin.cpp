/*
 * Installs a handler that replies to a call at once.
 */
#include "platform/unavailable_plugin.h"

#include "platform/method_channel.h"

UnavailablePlugin::UnavailablePlugin(PluginRegistrar& registrar, const QString& channel) {
  // This channel object is gone after the statement; the handler captures nothing, so it refers to
  // neither channel nor plugin.
  MethodChannel(channel, registrar.messenger())
      .setMethodCallHandler([](const MethodCall&, const MethodReply& reply) {
        reply(MethodResult::notImplemented());
      });
}

void UnavailablePlugin::registerWith(PluginRegistrar& registrar, const QString& channel) {
  UnavailablePlugin(registrar, channel);
}
