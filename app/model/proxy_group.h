#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/group_type.h"
#include "model/private/group_type_config_codec.h"
#include "base/record.h"

// A proxy group in the core's configuration format; every field but name and type may be absent.
struct ProxyGroup {
  QString name;
  GroupType type = GroupType::Selector;
  std::optional<QList<QString>> proxies;
  std::optional<QList<QString>> use;
  std::optional<int> interval;
  std::optional<bool> lazy;
  std::optional<QString> url;
  std::optional<int> timeout;
  std::optional<int> maxFailedTimes;
  std::optional<QString> filter;
  std::optional<QString> excludeFilter;
  std::optional<QString> excludeType;
  Json expectedStatus;  // a text or a number, kept as read; null when absent
  std::optional<bool> hidden;
  std::optional<QString> icon;

  QUORVANE_RECORD(ProxyGroup, (name, "name", qv::Required<>),
                  (type, "type", qv::Required<GroupTypeConfigCodec>), proxies, use, interval, lazy,
                  url, timeout, (maxFailedTimes, "max-failed-times"), filter,
                  (excludeFilter, "expected-filter"), (excludeType, "exclude-type"),
                  (expectedStatus, "expected-status"), hidden, icon)
  QUORVANE_RECORD_JSON(ProxyGroup)
};
