/*
 * Joins a fake panel, a signed-in API client and a hand-moved clock, so that support tests control
 * both the answers and the time.
 */
#pragma once

#include <gtest/gtest.h>

#include "fake_panel.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/support/support_timing.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "panel_test_support.h"
#include "test_support.h"

// The demo account signed in on a stand-in panel, with a clock the test moves.
class SupportPanel : public testing::Test {
 protected:
  SupportPanel() : client(optionsFor({panel.url(QStringLiteral("/config/remote.json"))}, panel)) {
    loadMessages(*parseLocale(QStringLiteral("en")));
    client.setApiBaseUrl(panel.apiBase());
    client.setAuthToken(QStringLiteral("demo-token"));
  }

  // The short poll lets a test see several rounds; tests that count requests pass an hour instead.
  // The clock reads nowMicros through the fixture, so the timing must not outlive it.
  SupportTiming timing(std::chrono::milliseconds poll = std::chrono::milliseconds(60)) {
    SupportTiming t;
    t.ticketListPoll = poll;
    t.ticketDetailPoll = poll;
    t.trafficRefreshHold = std::chrono::milliseconds(50);
    t.clock = [this] { return nowMicros; };
    return t;
  }

  // The stand-in's configuration, or the given document in its place.
  void loadRemoteConfig(std::optional<Json> config = std::nullopt) {
    // The script must be in place before the load asks for the document.
    if (config) panel.script(Json::array({{{"path", "/config/remote.json"}, {"json", *config}}}));
    await(client.resolver().loadRemoteConfig());
  }

  int requestCount(const char* path) {
    return int(panel.requestsTo(QString::fromUtf8(path)).size());
  }

  // Declared before client, whose options are built from it.
  FakePanel panel;
  PanelApiClient client;
  // Stands still until a test adds to it.
  qint64 nowMicros = 10'000'000'000;
};
