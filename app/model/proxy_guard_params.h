#pragma once

#include <QList>
#include <QString>

#include "base/record.h"

// The proxy guard's parameters. Its hash leaves out the class name and it has no field-listing
// text form.
struct ProxyGuardParams {
  int port = 0;
  QList<QString> bypassDomain;
  int duration = 0;

  QUORVANE_RECORD_OWN_HASH(ProxyGuardParams, port, bypassDomain, duration)
  friend size_t qHash(const ProxyGuardParams& p, size_t seed = 0) {
    return qv::hashCombine(seed, qv::hashCombine(qv::hashCombine(qHash(p.port), qHash(p.duration)),
                                                 qv::hashValue(p.bypassDomain)));
  }
  QString textForm() const { return QStringLiteral("ProxyGuardParams"); }
};
