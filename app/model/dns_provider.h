#pragma once

#include "base/enum_table.h"

// The two public DNS-over-HTTPS resolvers raced for TXT look-ups.
QUORVANE_ENUM(DnsProvider, aliDns, cloudflare)
