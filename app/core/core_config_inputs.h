#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/overwrite_type.h"
#include "model/route_mode.h"
#include "model/rule.h"
#include "base/record.h"

// What one build of the core configuration takes from the current profile's set-up state and
// the settings.
struct CoreConfigInputs {
  std::optional<qint64> profileId;
  OverwriteType overwriteType = OverwriteType::standard;
  QList<Rule> addedRules;
  std::optional<qint64> scriptId;  // the override script, used when the type is script
  bool overrideDns = false;
  bool appendSystemDns = false;
  RouteMode routeMode = RouteMode::config;
  QString userAgent;

  QUORVANE_RECORD(CoreConfigInputs, profileId, overwriteType, addedRules, scriptId, overrideDns,
                  appendSystemDns, routeMode, userAgent)
};
