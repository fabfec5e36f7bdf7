/*
 * Checks maskLogText against a table of inputs and expected texts, one test per row, and
 * isPrivateIpv4 on its own. The rows fix both sides of the rule: names, URLs and public addresses
 * are hidden, while ports, private addresses and version numbers stay readable.
 */
#include "base/log_masking.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
  const char* input;
  const char* expected;
};

// Lets googletest show a failing row by its input instead of as raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class MaskLogText : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskLogText, MasksAsSpecified) {
  EXPECT_EQ(maskLogText(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskLogText,
    testing::Values(
        // DNS log shapes
        MaskCase{"[DNS] resolve a.b", "[DNS] resolve ****"},
        MaskCase{"[DNS] resolve localhost", "[DNS] resolve localhost"},
        MaskCase{"[DNS] cache hit api.example.org", "[DNS] cache hit ****"},
        MaskCase{"[DNS] www.example.com --> 10.0.0.1", "[DNS] **** --> 10.0.0.1"},
        MaskCase{"[DNS] resolve x1.y2 error: timeout", "[DNS] resolve **** error: timeout"},
        // IPv4: private kept, public masked, octets not range-checked
        MaskCase{"dial 192.168.1.20:80", "dial 192.168.1.20:80"},
        MaskCase{"dial 203.0.113.45:443", "dial 203.***.***.*5:443"},
        MaskCase{"10.0.0.300", "10.0.0.300"},
        MaskCase{"172.16.0.1 172.32.0.1", "172.16.0.1 172.***.***.*1"},
        MaskCase{"127.0.0.1 8.8.8.8", "127.0.0.1 8.***.***.*8"},
        // IPv6 in brackets
        MaskCase{"[2001:db8::1]:443", "[2001:****:****:****]:443"},
        MaskCase{"[::1]:53", "[:****:****:****]:53"},
        MaskCase{"[abc] done", "[abc] done"},
        // URLs, scheme in any case
        MaskCase{"GET https://example.com/path?q=1 ok", "GET **** ok"},
        MaskCase{"open HTTP://EXAMPLE.COM/x", "open ****"},
        MaskCase{"link <http://a.bc/x> end", "link <****> end"},
        // domain names and things shaped like them
        MaskCase{"connect api.example.org:443", "connect ****:443"},
        MaskCase{"see readme.md for more", "see **** for more"},
        // nothing to mask
        MaskCase{"[TCP] dial failed: connection refused", "[TCP] dial failed: connection refused"},
        MaskCase{"Started.", "Started."},
        MaskCase{"version 1.2.3", "version 1.2.3"},
        MaskCase{"", ""},
        MaskCase{"[APP] nothing here", "[APP] nothing here"}));

}  // namespace

namespace {

TEST(IsPrivateIpv4, LooksAtTheFirstTwoPartsOfFour) {
  // 172 is private only with a second part from 16 to 31, and 192 only with 168; the cases sit on
  // both ends of the first range.
  for (const char* address : {"10.1.2.3", "172.16.0.1", "172.31.255.255", "192.168.1.1", "127.0.0.1"})
    EXPECT_TRUE(isPrivateIpv4(QString::fromLatin1(address))) << address;
  // 10.0.0 begins like a private address but lacks the fourth part.
  for (const char* address : {"172.32.0.1", "192.169.0.1", "8.8.8.8", "10.0.0", "a.b.c.d"})
    EXPECT_FALSE(isPrivateIpv4(QString::fromLatin1(address))) << address;
}

}  // namespace
