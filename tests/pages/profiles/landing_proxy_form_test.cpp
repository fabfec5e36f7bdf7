/*
 * Checks the proxy form without its page: its fields hold text as typed, the error methods judge
 * that text, and submit turns it into a LandingProxy or returns nothing when a check fails.
 */
#include <gtest/gtest.h>

#include "pages/profiles/landing_proxy_form.h"

namespace {

// A fixed clock, because a new entry takes these milliseconds, written as text, for its id.
const auto now = [] { return qint64(1700000000123); };

TEST(LandingProxyForm, PortAndServerChecks) {
  LandingProxyForm form(std::nullopt);
  EXPECT_EQ(form.port, QStringLiteral("1080"));
  form.server = QStringLiteral("   ");
  EXPECT_EQ(form.serverError(), QStringLiteral("Please enter server address"));
  // The values just outside 1 to 65535, and one that is not a number throughout.
  for (const char* refused : {"0", "65536", "80a"}) {
    form.port = QString::fromUtf8(refused);
    EXPECT_EQ(form.portError(), QStringLiteral("Please enter valid port (1-65535)")) << refused;
  }
  form.port = QStringLiteral(" ");
  EXPECT_EQ(form.portError(), QStringLiteral("Please enter port"));
  EXPECT_FALSE(form.submit(now));

  // The spaces are cut off before the port is read and the server is stored.
  form.port = QStringLiteral(" 1080 ");
  form.server = QStringLiteral(" proxy.test ");
  form.protocol = QStringLiteral("http");
  const std::optional<LandingProxy> made = form.submit(now);
  ASSERT_TRUE(made);
  EXPECT_EQ(*made, (LandingProxy{QStringLiteral("1700000000123"),
                                 {},
                                 QStringLiteral("proxy.test"),
                                 1080,
                                 {},
                                 {},
                                 QStringLiteral("http")}));
}

TEST(LandingProxyForm, EditKeepsTheId) {
  const LandingProxy stored{
      QStringLiteral("9"),  QStringLiteral("US"), QStringLiteral("1.2.3.4"), 7000,
      QStringLiteral("me"), QStringLiteral("pw"), QStringLiteral("socks5")};
  LandingProxyForm form(stored);
  EXPECT_FALSE(form.isNew());
  EXPECT_EQ(form.port, QStringLiteral("7000"));
  form.label = QStringLiteral(" Japan ");
  // Only the trimmed label may differ. The id stays "9", although submit is given the clock here
  // too.
  LandingProxy expected = stored;
  expected.label = QStringLiteral("Japan");
  EXPECT_EQ(form.submit(now), expected);
}

}  // namespace
