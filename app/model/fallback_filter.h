#pragma once

#include <QList>
#include <QString>

#include "base/record.h"

// Which answers of the primary name servers the DNS section distrusts and asks the fallback for.
struct FallbackFilter {
  bool geoip = true;
  QString geoipCode = QStringLiteral("CN");
  QList<QString> geosite = {QStringLiteral("gfw")};
  QList<QString> ipcidr = {QStringLiteral("240.0.0.0/4")};
  QList<QString> domain = {QStringLiteral("+.google.com"), QStringLiteral("+.facebook.com"),
                           QStringLiteral("+.youtube.com")};

  QUORVANE_RECORD(FallbackFilter, geoip, (geoipCode, "geoip-code"), geosite, ipcidr, domain)
  QUORVANE_RECORD_JSON(FallbackFilter)
};
