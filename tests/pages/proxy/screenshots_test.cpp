/*
 * Renders the proxies and logs pages to PNG files from made-up data. Each test fills the providers
 * first, then shows the page and saves it as the last step. Without a target folder the tests are
 * skipped, so a normal run writes nothing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTabBar>

#include "controls/theme.h"
#include "model/color_scheme_generator.h"
#include "pages/proxy/logs_page.h"
#include "pages/proxy/proxies_page.h"
#include "proxy_pages_fixture.h"

namespace {

// Renders the docs' screenshots when QUORVANE_SCREENSHOTS names a folder.
class Screenshots : public ProxyPagesTest {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    // The skip returns from SetUp at once, and the test body doesn't run either.
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVANE_SCREENSHOTS names no folder";
    applyApplicationTheme(
        generateColorScheme(0xFF6750A4, Brightness::light, SchemeVariant::tonalSpot));
    window.resize(900, 640);
  }
  void save(QWidget* page, const QString& name) {
    // Gives the event loop time to lay out and paint the page before it is grabbed.
    spinFor(200ms);
    ASSERT_TRUE(page->grab().save(QDir(folder).filePath(name)));
  }
  QString folder;
};

TEST_F(Screenshots, ProxiesViewWithTwoThousandNodes) {
  addProfile(731900);
  QList<Group> groups;
  for (const char* name : {"Proxy", "Streaming", "Gaming", "Fallback pool"}) {
    QStringList members;
    for (int i = 0; i < (groups.isEmpty() ? 2000 : 40); ++i)
      members.append(QStringLiteral("%1 %2").arg(i % 3 ? "Tokyo relay" : "Singapore line").arg(i));
    groups.append(group(name, GroupType::Selector, members));
  }
  setGroups(groups);
  const QString url = container.read(realTestUrlProvider(std::nullopt));
  for (int i = 0; i < 30; ++i)
    container.notifier(delayDataSourceProvider)
        .updateDelay(Delay{groups[0].all[i].name, url,
                           i % 7 == 6   ? -1
                           : i % 5 == 4 ? 0
                                        : 60 + i * 31});
  controller.selectProxyInCurrentProfile("Proxy", groups[0].all[2].name);
  auto* page = new ProxiesPage(context);
  show(page);
  save(page, "proxies-view.png");
}

TEST_F(Screenshots, LogsPage) {
  const QList<Log> logs{
      {LogLevel::info,
       "[TCP] 127.0.0.1:51234 --> www.example.com:443 match DomainSuffix using Proxy",
       "2024-03-05 10:00:01"},
      {LogLevel::debug, "[DNS] resolve www.example.com from system", "2024-03-05 10:00:02"},
      {LogLevel::warning, "[Provider] subscription update took 4.2 s", "2024-03-05 10:00:03"},
      {LogLevel::error, "dial tcp: i/o timeout while connecting to Tokyo relay 3",
       "2024-03-05 10:00:04"},
      {LogLevel::info, "[UDP] 127.0.0.1:53211 --> 1.1.1.1:53 match GeoIP using DIRECT",
       "2024-03-05 10:00:05"}};
  for (const Log& log : logs) container.notifier(logsProvider).addLog(log);
  auto* page = new LogsPage(context);
  show(page);
  save(page, "logs.png");
}

}  // namespace
