#include "panel/panel_client_options.h"

#include "panel/panel_text.h"

PanelClientOptions PanelClientOptions::builtIn() {
  PanelClientOptions options;
  options.api = {std::chrono::seconds(30),
                 std::chrono::seconds(30),
                 std::chrono::seconds(35),
                 3,
                 10485760,
                 10485760,
                 panelText("responseDataTooLarge",
                           QStringLiteral("Response data too large, may cause memory overflow"))};
  options.resolver = {
      std::chrono::seconds(15),
      std::chrono::seconds(15),
      std::chrono::seconds(20),
      5,
      0,
      5242880,
      panelText("configDataTooLarge",
                QStringLiteral("Config data too large, may cause memory overflow"))};
  options.configSources =
      QString::fromUtf8(QUORVANE_CONFIG_SOURCES).split(u'|', Qt::SkipEmptyParts);
  options.aliDnsUrl = QStringLiteral(QUORVANE_DOH_ALIDNS_URL);
  options.cloudflareUrl = QStringLiteral(QUORVANE_DOH_CLOUDFLARE_URL);
  return options;
}

QString panelUserAgent() {
  return QStringLiteral("Mozilla/5.0 (Qt/%1) Brisvane").arg(QString::fromLatin1(qVersion()));
}
