/*
 * Groups the dashboard's widgets with the content width available as one comparable record.
 */
#pragma once

#include <QList>

#include "model/dashboard_widget.h"
#include "base/record.h"

struct DashboardState {
  QList<DashboardWidget> dashboardWidgets;
  double contentWidth = 0.0;

  QUORVANE_RECORD(DashboardState, dashboardWidgets, contentWidth)
};
