#pragma once

#include <QString>

#include "model/dns.h"
#include "model/geo_x_url.h"
#include "base/json.h"

// The core's DNS section: every field of the record under its core key, in record order, the
// fallback filter as its JSON form.
Json dnsToMap(const Dns& dns);

// The core's "geox-url" section: "mmdb", "asn", "geoip", "geosite".
Json geoXUrlToMap(const GeoXUrl& geoXUrl);

// A hosts or name-server-policy value as the core takes it: split at every run of commas,
// blanks and semicolons; a list when more than one part remains, else the value as given.
Json addressListValue(const QString& value);

// The lower-case hexadecimal MD5 of the UTF-8 bytes of the text.
QString md5Hex(const QString& text);
