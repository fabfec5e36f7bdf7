/*
 * Puts together the content of three settings pages: a list of links to further pages, the DNS
 * page with its reset button, and the network page. Each function returns a title, a body widget
 * and a list of extra buttons, which only the DNS page fills. In the link list, entry looks up a
 * settings page and hands its builder to row, which makes the list row.
 */
#include "pages/settings/advanced_config_page.h"

#include <QToolButton>

#include "controls/app_pages.h"
#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/page_context.h"
#include "controls/settings_pages.h"
#include "controls/settings_section.h"
#include "pages/settings/dns_settings_view.h"
#include "pages/settings/network_settings_list.h"
#include "pages/settings/padded_list_view.h"
#include "pages/settings/settings_icons.h"
#include "pages/settings/settings_rows.h"

namespace {

// A fixed text that does not come from the message catalogue; it serves as the row's title and as
// the DNS page's title.
const UiText kDns = UiText::fixed(QStringLiteral("DNS"));

}  // namespace

SettingsPageContent advancedConfigPage(PageContext& context) {
  SettingsRows rows(context);
  SettingsPages& pages = context.settingsPages;
  QList<QWidget*> entries;
  const auto row = [&](UiText title, UiText description, char32_t icon,
                       const SheetBuilder& builder) {
    // An empty builder means there is no page to open, so the row is left out.
    if (builder)
      entries.append(rows.pageRow(SettingsRows::text(title, description, icon), builder));
  };
  const auto entry = [&](UiText title, UiText description, char32_t icon, SettingsPage page) {
    row(title, description, icon, pages.settingsPage(page));
  };
  entry(&AppMessages::network, &AppMessages::networkDesc, settings_icons::network,
        SettingsPage::network);
  entry(kDns, &AppMessages::dnsDesc, settings_icons::dns, SettingsPage::dns);
  // These two pages come from appPages and not from settingsPages, so they call row directly with
  // their builder.
  row(&AppMessages::addedRules, &AppMessages::controlGlobalAddedRules, settings_icons::rules,
      context.appPages.appPage(AppPage::rules));
  row(&AppMessages::script, &AppMessages::overrideScript, settings_icons::script,
      context.appPages.appPage(AppPage::scripts));
  return {&AppMessages::advancedConfig, paddedListView(buildSection(entries)), {}};
}

SettingsPageContent dnsPage(PageContext& context) {
  auto* reset = new QToolButton;
  reset->setObjectName(QStringLiteral("dnsReset"));
  bindAccessibleName(*reset, &AppMessages::reset);
  bindToolTip(*reset, &AppMessages::reset);
  reset->setAutoRaise(true);
  bindIcon(*reset, MaterialIcon::restore, &ColorScheme::onSurface);
  // The click handler runs after this function has returned, so it keeps the address of the
  // context, which must outlive the button.
  PageContext* page = &context;
  // With the button as context object, the connection ends when the button is destroyed.
  QObject::connect(reset, &QToolButton::clicked, reset,
                   [page, reset] { auto running = resetDnsSettings(*page, reset); });
  return {kDns, dnsSettingsView(context), {reset}};
}

SettingsPageContent networkPage(PageContext& context) {
  return {&AppMessages::network, networkSettingsList(context), {}};
}
