/*
 * Fills the options from build-time constants and fixed limits, and forms the User-Agent from the
 * Qt version in use at run time. The too-large texts are lambdas, so each message is looked up
 * when it is called for, not when the options are built.
 */
#include "panel/panel_client_options.h"

#include "l10n/message_catalogue.h"

PanelClientOptions PanelClientOptions::builtIn() {
  PanelClientOptions options;
  options.api = {std::chrono::seconds(30),
                 std::chrono::seconds(30),
                 std::chrono::seconds(35),
                 3,
                 10485760,
                 10485760,
                 [] { return appMessages().responseDataTooLarge(); }};
  options.resolver = {std::chrono::seconds(15),
                      std::chrono::seconds(15),
                      std::chrono::seconds(20),
                      5,
                      0,
                      5242880,
                      [] { return appMessages().configDataTooLarge(); }};
  // Empty parts are dropped: "a||b" gives two sources.
  options.configSources =
      QString::fromUtf8(QUORVANE_CONFIG_SOURCES).split(u'|', Qt::SkipEmptyParts);
  options.aliDnsUrl = QStringLiteral(QUORVANE_DOH_ALIDNS_URL);
  options.cloudflareUrl = QStringLiteral(QUORVANE_DOH_CLOUDFLARE_URL);
  // Reads the two URLs set just above, so it must stay after them.
  options.campusResolvers = {QStringLiteral(QUORVANE_CAMPUS_DOH_FIRST_URL), options.aliDnsUrl,
                             options.cloudflareUrl, QStringLiteral(QUORVANE_CAMPUS_DOH_LAST_URL)};
  return options;
}

QString panelUserAgent() {
  return QStringLiteral("Mozilla/5.0 (Qt/%1) Brisvane").arg(QString::fromLatin1(qVersion()));
}
