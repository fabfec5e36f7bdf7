/*
 * Turns build-time macros into the strings used as setting defaults. The macros must expand to
 * string literals, because QStringLiteral accepts nothing else.
 */
#include "model/default_addresses.h"

namespace defaultAddresses {

QString testUrl() { return QStringLiteral(QUORVANE_DEFAULT_TEST_URL); }

QString geodataFile(const QString& fileName) {
  // The slash is added here: "geoip.dat" becomes the base address followed by "/geoip.dat".
  return QStringLiteral(QUORVANE_GEODATA_BASE_URL) + u'/' + fileName;
}

QString primaryDohResolver() { return QStringLiteral(QUORVANE_DNS_DOH_PRIMARY); }
QString secondaryDohResolver() { return QStringLiteral(QUORVANE_DNS_DOH_SECONDARY); }
QString primaryDotResolver() { return QStringLiteral(QUORVANE_DNS_DOT_PRIMARY); }
QString secondaryDotResolver() { return QStringLiteral(QUORVANE_DNS_DOT_SECONDARY); }

}  // namespace defaultAddresses
