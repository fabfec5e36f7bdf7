/*
 * Checks which single address is picked from a list of named interfaces and their addresses.
 */
#include "platform/local_address.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalAddress, PrefersWirelessAndWiredThenIpv4) {
  EXPECT_EQ(chooseLocalIpAddress({{"utun3", {"fd00::1"}},
                                  {"bridge0", {"10.0.0.2"}},
                                  {"en0", {"fe80::1", "192.168.1.20"}}}),
            QStringLiteral("192.168.1.20"));
  EXPECT_EQ(chooseLocalIpAddress({{"utun3", {"fd00::1"}}, {"bridge0", {"10.0.0.2"}}}),
            QStringLiteral("10.0.0.2"));
  // The interface name outranks the address family: Wi-Fi wins with only an IPv6 address although
  // bridge0 offers IPv4.
  EXPECT_EQ(chooseLocalIpAddress({{"Wi-Fi", {"fe80::2"}}, {"bridge0", {"10.0.0.2"}}}),
            QStringLiteral("fe80::2"));
  EXPECT_EQ(chooseLocalIpAddress({{"en5", {}}}), QString());
  EXPECT_EQ(chooseLocalIpAddress({}), QString());
}

}  // namespace
