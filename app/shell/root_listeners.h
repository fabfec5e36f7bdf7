#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "model/traffic.h"
#include "state/subscription.h"

class AppController;
class ConfigSaver;
class CoreClient;
class CoreEventStream;
class CoreLifecycle;
class CoreRuntime;
class KeyedDebouncer;
class PeriodicTasks;
class ProviderContainer;
class ProxyGuard;
class RenderPauseController;
class SystemDns;
class SystemProxy;
struct TrayState;

// The app-wide listeners that own every side effect of a state change: saving the settings,
// the core's parameters, logs and set-up, the system proxy and DNS, the proxy guard, the tray
// and the login item. They live as long as the app.
class RootListeners : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<void(const TrayState&)> updateTray;
    // The tray title with the show flag and the newest traffic.
    std::function<void(bool showTrayTitle, const Traffic& traffic)> updateTrayTitle;
    // Registers or unregisters the login item when it differs from the wish.
    std::function<void(bool autoLaunch)> syncLaunchAtStartup;
  };

  struct Services {
    ProviderContainer& container;
    ConfigSaver& saver;
    CoreClient& core;
    CoreEventStream& events;
    CoreRuntime& runtime;
    CoreLifecycle& lifecycle;
    AppController& controller;
    SystemProxy* systemProxy = nullptr;  // absent: the switches are skipped
    SystemDns* systemDns = nullptr;
    ProxyGuard& guard;
    PeriodicTasks& periodic;
    RenderPauseController& renderPause;
    KeyedDebouncer& debouncer;
    Hooks hooks;
  };

  explicit RootListeners(Services services, QObject* parent = nullptr);
  ~RootListeners() override;

  // The platform's life-cycle change: resumed re-arms the loops and the tray.
  void handleApplicationState(Qt::ApplicationState state);

 private:
  void listenAppState();
  void listenCore();
  void listenProxy();
  void listenTrayAndWindow();
  void resetupOnProfileChange();

  Services services_;
  std::vector<Subscription> subscriptions_;
};
