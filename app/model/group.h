#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/group_type.h"
#include "model/proxy.h"
#include "base/record.h"

// A proxy group of the running core, its members in the core's order.
struct Group {
  GroupType type = GroupType::Selector;
  QList<Proxy> all;
  std::optional<QString> now;
  std::optional<bool> hidden;
  std::optional<QString> testUrl;
  QString icon;
  QString name;

  QUORVANE_RECORD(Group, (type, "type", qv::Required<>), all, now, hidden, testUrl, icon,
                  (name, "name", qv::Required<>))
  QUORVANE_RECORD_JSON(Group)
};
