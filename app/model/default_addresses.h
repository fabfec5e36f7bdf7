// The outside addresses that serve as setting defaults; their values are build settings.
#pragma once

#include <QString>

namespace defaultAddresses {

QString testUrl();
// The download address of one geodata file ("geoip.metadb", "geosite.dat", ...).
QString geodataFile(const QString& fileName);
QString primaryDohResolver();
QString secondaryDohResolver();
QString primaryDotResolver();
QString secondaryDotResolver();

}  // namespace defaultAddresses
