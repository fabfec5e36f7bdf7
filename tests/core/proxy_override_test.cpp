/*
 * Checks the choice of route in two ways: as a plain function from URL, running flag and port to a
 * proxy string, and through the Qt proxy factory, which asks a callback for the route.
 */
#include "core/proxy_override.h"

#include <gtest/gtest.h>

#include <QNetworkProxy>
#include <ostream>

namespace {

struct RouteCase {
  const char* url;
  bool running;
  int port;
  const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) {
  *os << c.url << (c.running ? " running on " : " stopped, port ") << c.port;
}

class FindProxyForUrl : public testing::TestWithParam<RouteCase> {};

TEST_P(FindProxyForUrl, ChoosesTheRoute) {
  const RouteCase& c = GetParam();
  EXPECT_EQ(findProxyForUrl(QUrl(QString::fromLatin1(c.url)), {c.running, c.port}),
            QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindProxyForUrl,
    testing::Values(RouteCase{"http://127.0.0.1:9090/x", true, 7892, "DIRECT"},
                    RouteCase{"https://127.0.0.1/", true, 7892, "DIRECT"},
                    RouteCase{"http://localhost:8080/", true, 7892, "PROXY localhost:7892"},
                    RouteCase{"https://example.com/sub", true, 7890, "PROXY localhost:7890"},
                    RouteCase{"https://example.com/sub", false, 7892, "DIRECT"}));

TEST(ProxyOverride, ReadsTheRouteForEveryRequest) {
  ProxyRoute route{false, 7892};
  ProxyOverride factory([&] { return route; });
  const QNetworkProxyQuery query(QUrl(QStringLiteral("https://example.com/")));
  EXPECT_EQ(factory.queryProxy(query).front().type(), QNetworkProxy::NoProxy);
  // The callback captures route by reference, so the same factory must give the new answer without
  // being rebuilt.
  route = {true, 7890};
  const QNetworkProxy proxy = factory.queryProxy(query).front();
  EXPECT_EQ(proxy.type(), QNetworkProxy::HttpProxy);
  EXPECT_EQ(proxy.hostName(), QStringLiteral("localhost"));
  EXPECT_EQ(proxy.port(), 7890);
}

}  // namespace
