#pragma once

#include <QList>
#include <optional>

#include "model/dns.h"
#include "model/overwrite_type.h"
#include "model/rule.h"
#include "model/script.h"
#include "base/record.h"

// What decides whether the core must be set up again for a profile. The update date is in
// milliseconds since the Unix epoch.
struct SetupState {
  std::optional<qint64> profileId;
  std::optional<qint64> profileLastUpdateDate;
  OverwriteType overwriteType = OverwriteType::standard;
  QList<Rule> addedRules;
  std::optional<Script> script;
  bool overrideDns = false;
  Dns dns;

  QUORVANE_RECORD(SetupState, profileId, profileLastUpdateDate, overwriteType, addedRules, script,
                  overrideDns, dns)
};
