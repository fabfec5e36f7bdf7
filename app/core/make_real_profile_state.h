#pragma once

#include <QList>
#include <QString>

#include "model/clash_config.h"
#include "model/rule.h"
#include "base/json.h"
#include "base/record.h"

// Everything the background half of the build needs, copied: the profile's configuration after
// the override script and the chain proxy, and the app's settings written over it.
struct MakeRealProfileState {
  QString profilesPath;
  qint64 profileId = 0;
  Json rawConfig = Json::object();
  ClashConfig realPatchConfig;
  bool overrideDns = false;
  bool appendSystemDns = false;
  QList<Rule> addedRules;
  QString defaultUA;

  QUORVANE_RECORD(MakeRealProfileState, profilesPath, profileId, rawConfig, realPatchConfig,
                  overrideDns, appendSystemDns, addedRules, defaultUA)
};
