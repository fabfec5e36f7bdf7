/*
 * Maps a settings page to a function that builds its content, then has settingsPageFrame() run
 * that function and frame the result. A page without a builder gives an empty function, which
 * makeSettingsPage() turns into null. The language row is built here on its own, outside any page.
 */
#include "pages/settings/settings_page_factory.h"

#include "pages/settings/advanced_config_page.h"
#include "pages/settings/application_settings_page.h"
#include "pages/settings/basic_config_page.h"
#include "pages/settings/developer_options_page.h"
#include "pages/settings/language_row.h"
#include "pages/settings/network_settings_list.h"
#include "pages/settings/settings_rows.h"
#include "pages/settings/theme_settings_page.h"

namespace {

SettingsPageBuild contentOf(SettingsPage page, PageContext& context) {
  // The builders capture this pointer and not a copy, so the context must outlive them.
  PageContext* shown = &context;
  switch (page) {
    case SettingsPage::application:
      return [shown] { return applicationSettingsPage(*shown); };
    case SettingsPage::theme:
      return [shown] { return themeSettingsPage(*shown); };
    case SettingsPage::basicConfig:
      return [shown] { return basicConfigPage(*shown); };
    case SettingsPage::advancedConfig:
      return [shown] { return advancedConfigPage(*shown); };
    case SettingsPage::network:
      return [shown] { return networkPage(*shown); };
    case SettingsPage::dns:
      return [shown] { return dnsPage(*shown); };
    case SettingsPage::developerOptions:
      return [shown] { return developerOptionsPage(*shown); };
    case SettingsPage::tunFeature:
      return [shown] { return SettingsPageContent{&AppMessages::tun, tunFeatureList(*shown), {}}; };
    case SettingsPage::systemProxyFeature:
      return [shown] {
        return SettingsPageContent{&AppMessages::systemProxy, systemProxyFeatureList(*shown), {}};
      };
    // Gives an empty std::function. These cases must stay in step with the pages that
    // providesSettingsPage() rejects.
    case SettingsPage::addedRules:
    case SettingsPage::scripts:
      return {};
  }
  return {};
}

}  // namespace

bool providesSettingsPage(SettingsPage page) {
  return page != SettingsPage::addedRules && page != SettingsPage::scripts;
}

QWidget* makeSettingsPage(SettingsPage page, SheetType type, PageContext& context) {
  SettingsPageBuild build = contentOf(page, context);
  if (!build) return nullptr;
  return settingsPageFrame(type, std::move(build));
}

QWidget* makeLanguageRow(PageContext& context, QWidget* parent) {
  // Destroyed on return, so the row must not keep a reference to it.
  SettingsRows rows(context);
  ListItem* row = languageRow(rows);
  row->setParent(parent);
  return row;
}
