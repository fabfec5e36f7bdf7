/*
 * Bundles the initial runtime values, from the page shown to the core status and the traffic
 * history, into one value. It is a record without the JSON macro that the settings records carry,
 * so it is not declared for storage as they are.
 */
#pragma once

#include <QList>
#include <optional>

#include "model/brightness.h"
#include "model/core_status.h"
#include "model/delay.h"
#include "model/external_provider.h"
#include "model/group.h"
#include "model/package.h"
#include "model/page_label.h"
#include "model/size.h"
#include "model/system_ui_overlay_style.h"
#include "model/tracker_info.h"
#include "model/traffic.h"
#include "base/capped_list.h"
#include "base/log.h"
#include "base/record.h"

// The start values of the runtime providers, built once at start-up; the providers own the live
// values from then on.
struct AppState {
  bool isInit = false;
  bool backBlock = false;
  PageLabel pageLabel = PageLabel::dashboard;
  QList<Package> packages;
  int sortNum = 0;
  Size viewSize;
  double sideWidth = 0.0;
  DelayMap delayMap;
  QList<Group> groups;
  Brightness brightness = Brightness::dark;
  // No value means there is no run time, which differs from a run time of zero.
  std::optional<qint64> runTime;
  QList<ExternalProvider> providers;
  std::optional<QString> localIp;
  // The number in braces is the cap of the list: 1000 here and for logs, 30 for traffics.
  CappedList<TrackerInfo> requests{1000};
  int version = 0;
  CappedList<Log> logs{1000};
  CappedList<Traffic> traffics{30};
  Traffic totalTraffic;
  bool realTunEnable = false;
  bool loading = false;
  SystemUiOverlayStyle systemUiOverlayStyle;
  CoreStatus coreStatus = CoreStatus::connecting;

  // A new field must be named here as well, since the macro knows only its arguments.
  QUORVANE_RECORD(AppState, isInit, backBlock, pageLabel, packages, sortNum, viewSize, sideWidth,
                  delayMap, groups, brightness, runTime, providers, localIp, requests, version,
                  logs, traffics, totalTraffic, realTunEnable, loading, systemUiOverlayStyle,
                  coreStatus)
};
