/*
 * Measures proxy latency through the functions in LatencyInputs and writes the results to the
 * delay store. Automatic tests gather the proxies of the current groups and pass them to the group
 * test, which starts a single test per distinct name; each of those resolves the name, marks it as
 * running, asks the core and stores the answer. The lists are re-sorted once, after the last
 * answer.
 */
#include "core/latency_tester.h"

#include <QCoroTimer>
#include <QSet>
#include <exception>
#include <vector>

#include "base/app_logger.h"

LatencyTester::LatencyTester(LatencyInputs inputs) : inputs_(std::move(inputs)) {}

QCoro::Task<Delay> LatencyTester::testDelay(QString testUrl, QString proxyName) const {
  const QString reply = co_await inputs_.requestDelay(proxyName, testUrl);
  // One value serves every kind of failure: an empty reply, text that is not JSON, or JSON that
  // does not fit a Delay.
  Delay failed{proxyName, testUrl, -1};
  if (reply.isEmpty()) co_return failed;
  const std::optional<Json> json = parseJson(reply.toStdString());
  if (!json) co_return failed;
  try {
    co_return json->get<Delay>();
  } catch (const std::exception&) {
    co_return failed;
  }
}

QCoro::Task<void> LatencyTester::testProxyDelay(QString proxyName,
                                                std::optional<QString> groupTestUrl) const {
  const SelectedProxyState selected = inputs_.resolve(proxyName);
  // The proxy's own test address comes first; the group's is consulted only when that one is
  // missing or blank.
  QString url = selected.testUrl.value_or(QString()).trimmed();
  if (url.isEmpty()) url = inputs_.realTestUrl(groupTestUrl).trimmed();
  if (selected.proxyName.isEmpty()) co_return;
  // From here on the resolved name counts, which can differ from the name asked for.
  inputs_.updateDelay(Delay{selected.proxyName, url, 0});
  const Delay result = co_await testDelay(url, selected.proxyName);
  inputs_.updateDelay(result);
}

QCoro::Task<void> LatencyTester::testGroupDelays(QList<Proxy> proxies,
                                                 std::optional<QString> testUrl) const {
  QStringList names;
  QSet<QString> seen;
  for (const Proxy& proxy : proxies)
    if (!seen.contains(proxy.name)) {
      seen.insert(proxy.name);
      names.append(proxy.name);
    }
  // All requests go out together, before any is awaited; a few hundred per turn of the event
  // loop, so that starting thousands leaves the window its frames. The waiting goes chunk by
  // chunk.
  std::vector<QCoro::Task<void>> running;
  running.reserve(size_t(names.size()));
  for (qsizetype i = 0; i < names.size(); ++i) {
    // A zero wait still hands control back to the event loop: 450 names pause before numbers 200
    // and 400, counted from 0.
    if (i > 0 && i % kStartsPerTurn == 0) co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    running.push_back(testProxyDelay(names[i], testUrl));
  }
  for (size_t start = 0; start < running.size(); start += kChunkSize) {
    const size_t end = std::min(running.size(), start + kChunkSize);
    // Tasks that have already finished return at once, so the order of waiting delays no test.
    for (size_t i = start; i < end; ++i) co_await running[i];
  }
  inputs_.bumpSortNum();
}

QCoro::Task<void> LatencyTester::autoDelayTest(std::function<bool()> pageShown) const {
  try {
    if (inputs_.mode() == Mode::direct) co_return;
    const QList<Group> groups = inputs_.currentGroups();
    if (groups.isEmpty()) {
      if (inputs_.allGroups().isEmpty()) appLog(QStringLiteral("没有可用的节点组，跳过延迟测试"));
      co_return;
    }
    appLog(QStringLiteral("开始自动测试节点延迟..."));
    QList<Proxy> proxies;
    QSet<QString> seen;
    std::optional<QString> testUrl;
    for (const Group& group : groups) {
      if (group.all.isEmpty()) continue;
      // The first group that has both members and a test address supplies the address for the
      // whole run.
      if (!testUrl && group.testUrl) testUrl = group.testUrl;
      for (const Proxy& proxy : group.all)
        if (!seen.contains(proxy.name)) {
          seen.insert(proxy.name);
          proxies.append(proxy);
        }
    }
    if (proxies.isEmpty()) {
      appLog(QStringLiteral("没有可用的节点，跳过延迟测试"));
      co_return;
    }
    // The page is asked once before starting; a run under way is not stopped when it closes, only
    // the closing log line is dropped.
    if (!pageShown()) co_return;
    try {
      co_await testGroupDelays(proxies, testUrl);
      if (pageShown()) appLog(QStringLiteral("节点延迟测试完成"));
    } catch (const std::exception& error) {
      appLog(QStringLiteral("延迟测试失败: ") + QString::fromUtf8(error.what()));
    }
  } catch (const std::exception& error) {
    appLog(QStringLiteral("自动测试延迟失败: ") + QString::fromUtf8(error.what()));
  }
}
