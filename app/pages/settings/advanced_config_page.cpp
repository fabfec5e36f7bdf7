#include "pages/settings/advanced_config_page.h"

#include <QToolButton>

#include "controls/app_pages.h"
#include "controls/material_icon.h"
#include "controls/page_context.h"
#include "controls/settings_pages.h"
#include "controls/settings_section.h"
#include "l10n/message_catalogue.h"
#include "pages/settings/dns_settings_view.h"
#include "pages/settings/network_settings_list.h"
#include "pages/settings/padded_list_view.h"
#include "pages/settings/settings_icons.h"
#include "pages/settings/settings_rows.h"

namespace {

const QString kDns = QStringLiteral("DNS");

}  // namespace

SettingsPageContent advancedConfigPage(PageContext& context) {
  const AppMessages m = appMessages();
  SettingsRows rows(context);
  SettingsPages& pages = context.settingsPages;
  QList<QWidget*> entries;
  const auto row = [&](const QString& title, const QString& description, char32_t icon,
                       const SheetBuilder& builder) {
    if (builder)
      entries.append(rows.pageRow(SettingsRows::text(title, description, icon), builder));
  };
  const auto entry = [&](const QString& title, const QString& description, char32_t icon,
                         SettingsPage page) {
    row(title, description, icon, pages.settingsPage(page));
  };
  entry(m.network(), m.networkDesc(), settings_icons::network, SettingsPage::network);
  entry(kDns, m.dnsDesc(), settings_icons::dns, SettingsPage::dns);
  row(m.addedRules(), m.controlGlobalAddedRules(), settings_icons::rules,
      context.appPages.appPage(AppPage::rules));
  row(m.script(), m.overrideScript(), settings_icons::script,
      context.appPages.appPage(AppPage::scripts));
  return {m.advancedConfig(), paddedListView(buildSection(entries)), {}};
}

SettingsPageContent dnsPage(PageContext& context) {
  auto* reset = new QToolButton;
  reset->setObjectName(QStringLiteral("dnsReset"));
  reset->setAccessibleName(appMessages().reset());
  reset->setToolTip(appMessages().reset());
  reset->setAutoRaise(true);
  reset->setIcon(
      MaterialIcon::icon(MaterialIcon::restore, reset->palette().color(QPalette::WindowText)));
  PageContext* page = &context;
  QObject::connect(reset, &QToolButton::clicked, reset,
                   [page, reset] { auto running = resetDnsSettings(*page, reset); });
  return {kDns, dnsSettingsView(context), {reset}};
}

SettingsPageContent networkPage(PageContext& context) {
  return {appMessages().network(), networkSettingsList(context), {}};
}
