#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "base/record.h"
#include "profiles/landing_proxy.h"

// Every chain proxy in the order added, and the id of the one in use (none or an unknown id:
// none is in use).
struct LandingProxyStore {
  std::optional<QString> activeId;
  QList<LandingProxy> items;

  bool isActive(const LandingProxy& proxy) const { return activeId && *activeId == proxy.id; }

  QUORVANE_RECORD(LandingProxyStore, activeId, items)
};
