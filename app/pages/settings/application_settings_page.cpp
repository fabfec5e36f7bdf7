#include "pages/settings/application_settings_page.h"

#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "pages/settings/padded_list_view.h"
#include "pages/settings/settings_rows.h"

SettingsPageContent applicationSettingsPage(PageContext& context) {
  const AppMessages m = appMessages();
  SettingsRows rows(context);
  const auto row = [&](const QString& title, const QString& description,
                       bool AppSettingProps::*member) -> QWidget* {
    return rows.switchRow(SettingsRows::text(title, description), appSettingProvider,
                          field(member));
  };
  const QList<QWidget*> items{
      row(m.minimizeOnExit(), m.minimizeOnExitDesc(), &AppSettingProps::minimizeOnExit),
      row(m.autoLaunch(), m.autoLaunchDesc(), &AppSettingProps::autoLaunch),
      row(m.silentLaunch(), m.silentLaunchDesc(), &AppSettingProps::silentLaunch),
      row(m.autoRun(), m.autoRunDesc(), &AppSettingProps::autoRun),
      row(m.tabAnimation(), m.tabAnimationDesc(), &AppSettingProps::isAnimateToPage),
      row(m.autoCloseConnections(), m.autoCloseConnectionsDesc(),
          &AppSettingProps::closeConnections),
      row(m.onlyStatisticsProxy(), m.onlyStatisticsProxyDesc(),
          &AppSettingProps::onlyStatisticsProxy),
      row(m.autoCheckUpdate(), m.autoCheckUpdateDesc(), &AppSettingProps::autoCheckUpdate),
  };
  return {m.application(), paddedListView(items), {}};
}
