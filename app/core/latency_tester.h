#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "model/delay.h"
#include "model/group.h"
#include "model/mode.h"
#include "model/selected_proxy_state.h"

// What the latency tests read and write: the core's test request, the current groups and
// selections, the delay store and the re-sort of the proxy lists.
struct LatencyInputs {
  // The core's asyncTestDelay: the JSON text of a Delay, or empty when no reply came.
  std::function<QCoro::Task<QString>(QString proxyName, QString testUrl)> requestDelay;
  std::function<SelectedProxyState(const QString& name)> resolve;
  std::function<QString(const std::optional<QString>& groupTestUrl)> realTestUrl;
  std::function<void(const Delay&)> updateDelay;
  std::function<void()> bumpSortNum;
  std::function<Mode()> mode;
  std::function<QList<Group>()> currentGroups;
  std::function<QList<Group>()> allGroups;
};

// Latency tests of single proxies and of whole lists. Results are stored as they arrive: 0
// while a test runs, the measured value, or -1 when it failed or no reply came.
class LatencyTester {
 public:
  static constexpr int kChunkSize = 100;
  static constexpr int kStartsPerTurn = 200;

  explicit LatencyTester(LatencyInputs inputs);

  QCoro::Task<Delay> testDelay(QString testUrl, QString proxyName) const;
  QCoro::Task<void> testProxyDelay(QString proxyName, std::optional<QString> groupTestUrl) const;
  // Every distinct name at once; waits chunk by chunk; re-sorts when all are done.
  QCoro::Task<void> testGroupDelays(QList<Proxy> proxies, std::optional<QString> testUrl) const;
  // After a subscription sync: every proxy of the current groups, unless the mode is direct.
  QCoro::Task<void> autoDelayTest(std::function<bool()> pageShown) const;

 private:
  LatencyInputs inputs_;
};
