/*
 * Runs the app's root listeners over a fixture of the whole controller, with a system proxy that
 * counts its unfinished switches. A test prepares provider state, calls start() to build the
 * listeners from the fixture's services, then changes state and watches the tool calls and saves
 * that follow. At the end the listeners go first and the destructor waits for running switches,
 * since those coroutines still use the proxy and the preferences the fixture owns.
 */
#pragma once

#include <gtest/gtest.h>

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

// The system proxy of the listeners on the stand-in tools, counting its switches that still run:
// a switch the listeners started runs on through tool calls and stored records after the test's
// last step, and must end before the proxy and the preferences it uses go.
class TrackedSystemProxy : public SystemProxy {
 public:
  TrackedSystemProxy(SystemTools& tools, PreferencesStore& preferences)
      : proxy_(tools, preferences) {}

  // A QCoro task runs at once up to its first suspension, so the count has risen before the caller
  // gets the task back. It falls only after the inner switch has ended, which keeps idle() false
  // across every suspension in between.
  QCoro::Task<bool> setSystemProxy(int port, QStringList bypassDomains) override {
    ++running_;
    QCoro::Task<bool> switching = proxy_.setSystemProxy(port, std::move(bypassDomains));
    const bool ok = co_await std::move(switching);
    --running_;
    co_return ok;
  }

  QCoro::Task<bool> clearSystemProxy(int port) override {
    ++running_;
    QCoro::Task<bool> switching = proxy_.clearSystemProxy(port);
    const bool ok = co_await std::move(switching);
    --running_;
    co_return ok;
  }

  bool idle() const { return running_ == 0; }

 private:
  NetworksetupSystemProxy proxy_;
  int running_ = 0;
};

// The app's root listeners over a fixture of the whole controller (Base derives from
// AppControllerTest), with the system proxy on the stand-in tools.
template <typename Base>
class WithRootListeners : public Base {
 protected:
  WithRootListeners() {
    // The answer is a header line and one service, Wi-Fi, so a switch finds exactly one network
    // service to work on.
    this->tools.setAnswers(
        QStringLiteral("networksetup"),
        R"([{"match": ["-listallnetworkservices"], "stdout": "header *\nWi-Fi\n"}])");
  }

  // The listeners are dropped before the wait so that they cannot start another switch during it.
  // The wait belongs in this body because the members, and then Base, are destroyed right after
  // it.
  ~WithRootListeners() override {
    listeners.reset();
    if (!waitUntil([this] { return systemProxy.idle(); }, std::chrono::seconds(60)))
      ADD_FAILURE() << "a system-proxy switch did not end";
  }

  // Kept apart from the constructor so that a test can set providers and profiles before any
  // listener exists.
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

  // Declaration order matters from here on: saver takes configPreferences, renderPause takes
  // frames and throttler, and listeners, which refer to several of these, come last and so are
  // destroyed first.
  ConfigPreferences configPreferences{this->preferences, this->secrets};
  int saves = 0;
  ConfigSaver saver{configPreferences,
                    [this] {
                      // Counted when the saver asks for the config, so changes merged by the
                      // debouncer count as one save.
                      ++saves;
                      return this->container.read(configProvider);
                    },
                    this->debouncer};
  TrackedSystemProxy systemProxy{this->tools.tools(), this->preferences};
  ProxyGuard guard{[this] { return this->container.read(proxyGuardParamsProvider); },
                   [](const ProxyGuardParams&) {}};
  WidgetFrameDispatcher frames;
  KeyedThrottler throttler;
  RenderPauseController renderPause{frames, throttler};
  std::unique_ptr<RootListeners> listeners;
};
