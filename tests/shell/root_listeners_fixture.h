#pragma once

#include <memory>

#include "base/keyed_debouncer.h"
#include "base/keyed_throttler.h"
#include "core/networksetup_system_proxy.h"
#include "core/proxy_guard.h"
#include "model/config_preferences.h"
#include "model/config_saver.h"
#include "model/core_input_providers.h"
#include "model/settings_providers.h"
#include "shell/render_pause_controller.h"
#include "shell/root_listeners.h"
#include "shell/widget_frame_dispatcher.h"
#include "test_support.h"

// The app's root listeners over a fixture of the whole controller (Base derives from
// AppControllerTest), with the system proxy on the stand-in tools.
template <typename Base>
class WithRootListeners : public Base {
 protected:
  WithRootListeners() {
    this->tools.setAnswers(
        QStringLiteral("networksetup"),
        R"([{"match": ["-listallnetworkservices"], "stdout": "header *\nWi-Fi\n"}])");
  }

  // A system-proxy change the listeners started runs on through tool calls after the test's
  // last step; it ends before the proxy and the preferences it uses go.
  ~WithRootListeners() override {
    listeners.reset();
    for (qsizetype seen = -1; seen != this->tools.calls().size();) {
      seen = this->tools.calls().size();
      spinFor(std::chrono::milliseconds(150));
    }
  }

  void start() {
    listeners = std::make_unique<RootListeners>(RootListeners::Services{this->container,
                                                                        saver,
                                                                        *this->client,
                                                                        this->events,
                                                                        this->runtime,
                                                                        this->lifecycle,
                                                                        this->controller,
                                                                        &systemProxy,
                                                                        nullptr,
                                                                        guard,
                                                                        this->periodic,
                                                                        renderPause,
                                                                        this->debouncer,
                                                                        {}});
  }

  ConfigPreferences configPreferences{this->preferences, this->secrets};
  int saves = 0;
  ConfigSaver saver{configPreferences,
                    [this] {
                      ++saves;
                      return this->container.read(configProvider);
                    },
                    this->debouncer};
  NetworksetupSystemProxy systemProxy{this->tools.tools(), this->preferences};
  ProxyGuard guard{[this] { return this->container.read(proxyGuardParamsProvider); },
                   [](const ProxyGuardParams&) {}};
  WidgetFrameDispatcher frames;
  KeyedThrottler throttler;
  RenderPauseController renderPause{frames, throttler};
  std::unique_ptr<RootListeners> listeners;
};
