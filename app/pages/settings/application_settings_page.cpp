/*
 * Builds the list of on/off rows for the app's own behaviour. A local helper turns two texts and a
 * pointer to a boolean member into a switch row; the lens made from that pointer both reads the
 * shown state and writes the change, so a row cannot show one field and write another. The rows go
 * to the padded list in the order of the literal.
 */
#include "pages/settings/application_settings_page.h"

#include "model/settings_providers.h"
#include "pages/settings/padded_list_view.h"
#include "pages/settings/settings_rows.h"

SettingsPageContent applicationSettingsPage(PageContext& context) {
  SettingsRows rows(context);
  // Captures `rows` by reference, which holds because the helper is called only while this
  // function runs.
  const auto row = [&](UiText title, UiText description,
                       bool AppSettingProps::*member) -> QWidget* {
    return rows.switchRow(SettingsRows::text(title, description), appSettingProvider,
                          field(member));
  };
  const QList<QWidget*> items{
      row(&AppMessages::minimizeOnExit, &AppMessages::minimizeOnExitDesc,
          &AppSettingProps::minimizeOnExit),
      row(&AppMessages::autoLaunch, &AppMessages::autoLaunchDesc, &AppSettingProps::autoLaunch),
      row(&AppMessages::silentLaunch, &AppMessages::silentLaunchDesc,
          &AppSettingProps::silentLaunch),
      row(&AppMessages::autoRun, &AppMessages::autoRunDesc, &AppSettingProps::autoRun),
      row(&AppMessages::tabAnimation, &AppMessages::tabAnimationDesc,
          &AppSettingProps::isAnimateToPage),
      row(&AppMessages::autoCloseConnections, &AppMessages::autoCloseConnectionsDesc,
          &AppSettingProps::closeConnections),
      row(&AppMessages::onlyStatisticsProxy, &AppMessages::onlyStatisticsProxyDesc,
          &AppSettingProps::onlyStatisticsProxy),
      row(&AppMessages::autoCheckUpdate, &AppMessages::autoCheckUpdateDesc,
          &AppSettingProps::autoCheckUpdate),
  };
  return {&AppMessages::application, paddedListView(items), {}};
}
