/*
 * Helpers shared by the panel tests: they point client options at a fake panel, build a minimal
 * valid configuration and turn a thrown failure into comparable text.
 */
#include "panel_test_support.h"

#include <gtest/gtest.h>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "panel/panel_api_client.h"

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

PanelClientOptions optionsFor(const QStringList& sources, const FakePanel& doh) {
  PanelClientOptions options = PanelClientOptions::builtIn();
  options.configSources = sources;
  options.aliDnsUrl = doh.url(QStringLiteral("/resolve"));
  options.cloudflareUrl = doh.url(QStringLiteral("/dns-query"));
  return options;
}

Json configListing(const QStringList& hosts) {
  // Starting from an explicit array keeps an empty host list as [] instead of null.
  Json list = Json::array();
  for (const QString& host : hosts) list.push_back(host.toStdString());
  return {{"host_source", "https://site.test"},
          {"Customer", ""},
          {"crisp", ""},
          {"InviteLink", ""},
          {"UpdateUrl", ""},
          {"hosts", list},
          {"Carousel", Json::array()}};
}

QString failureOf(const std::function<void()>& run) {
  try {
    run();
  } catch (...) {
    // Catching everything lets failures of any exception type be compared as text.
    return failureTextForm(std::current_exception());
  }
  return QString();
}
