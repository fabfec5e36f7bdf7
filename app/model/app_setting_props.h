/*
 * Holds the app-wide behaviour settings as one plain value with a default for each field and a
 * JSON form. It has no logic of its own; the record macro at the end ties the fields together.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/dashboard_widget.h"
#include "model/default_addresses.h"
#include "model/restore_strategy.h"
#include "base/record.h"

// App behaviour. A dashboardWidgets array naming an unknown tile reads as the default tiles.
struct AppSettingProps {
  // Having no value is distinct from holding a locale name, so test for it before use.
  std::optional<QString> locale;
  QList<DashboardWidget> dashboardWidgets = {
      DashboardWidget::outboundMode, DashboardWidget::trafficUsage,
      DashboardWidget::systemProxyButton, DashboardWidget::tunButton,
      DashboardWidget::landingProxyButton};
  bool onlyStatisticsProxy = false;
  bool autoLaunch = false;
  bool silentLaunch = false;
  bool autoRun = false;
  bool openLogs = false;
  bool closeConnections = true;
  QString testUrl = defaultAddresses::testUrl();
  bool isAnimateToPage = true;
  bool autoCheckUpdate = true;
  bool disclaimerAccepted = false;
  bool crashlyticsTip = false;
  bool crashlytics = false;
  bool minimizeOnExit = true;
  bool hidden = false;
  bool developerMode = false;
  RestoreStrategy restoreStrategy = RestoreStrategy::compatible;
  bool showTrayTitle = false;

  // The macro sees only the fields named here, so a field added above has to be added here too.
  // Only dashboardWidgets is guarded against a value that fails to read.
  QUORVANE_RECORD(AppSettingProps, locale, (dashboardWidgets, "dashboardWidgets", qv::Guarded<>),
                  onlyStatisticsProxy, autoLaunch, silentLaunch, autoRun, openLogs,
                  closeConnections, testUrl, isAnimateToPage, autoCheckUpdate, disclaimerAccepted,
                  crashlyticsTip, crashlytics, minimizeOnExit, hidden, developerMode,
                  restoreStrategy, showTrayTitle)
  QUORVANE_RECORD_JSON(AppSettingProps)
};
