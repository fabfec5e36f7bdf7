#pragma once

#include <QObject>

#include "platform/method_channel.h"
#include "platform/plugin_registrar.h"

// The window-extension service: carries the host's termination requests to the app as
// "shouldTerminate" on the channel "window_ext". Registering it makes the shared instance,
// which lives as long as the engine it was registered with.
class WindowExtension : public QObject {
 public:
  static constexpr const char* kChannel = "window_ext";

  static void registerWith(PluginRegistrar& registrar);

  // The registered instance; null before registration and after its engine is gone.
  static WindowExtension* sharedInstance();

  // Hands one termination request to the app without waiting for it.
  void requestTermination();

 private:
  WindowExtension(BinaryMessenger& messenger, QObject& owner);

  MethodChannel channel_;
};
