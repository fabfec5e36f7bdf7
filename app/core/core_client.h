#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

#include "core/change_proxy_params.h"
#include "core/core_connection.h"
#include "core/init_params.h"
#include "core/setup_params.h"
#include "core/update_geo_data_params.h"
#include "model/external_provider.h"
#include "model/proxies_data.h"
#include "model/result.h"
#include "model/traffic.h"
#include "model/update_params.h"

// The app's client of the proxy core: one typed operation per method the app sends. None of
// them fails: a missing reply gives the method's fixed default, or none where it must be told.
class CoreClient {
 public:
  static CoreClient& instance();

  explicit CoreClient(CoreEventStream& events, CoreTiming timing = {});

  CoreConnection& connection() { return *connection_; }
  // Whether the core has connected to the app's socket.
  bool isCoreConnected() const { return connection_->isConnected(); }

  // The steps of the core's start and stop wait for at most their bound (CoreTiming's
  // startAnswerWait and stopAnswerWait): the core's flag, or none when it did not answer.
  QCoro::Task<std::optional<bool>> initClash(InitParams params);
  QCoro::Task<std::optional<bool>> getIsInit();
  // The core's complaint about the configuration file, the empty text when it took it; none
  // without a reply. onStarted runs as soon as the request is under way, before its reply.
  QCoro::Task<std::optional<QString>> setupConfig(SetupParams params,
                                                  std::function<void()> onStarted = {});
  // The core's complaint about the run-time parameters; empty when it took them.
  QCoro::Task<QString> updateConfig(UpdateParams params);
  // The core's verdict on a profile file: the empty text when valid; none without a reply.
  QCoro::Task<std::optional<QString>> validateConfig(QString path);
  // The parsed profile file; an error result carries the core's message; none without a reply.
  QCoro::Task<std::optional<Result<Json>>> getConfig(QString path);
  QCoro::Task<ProxiesData> getProxies();
  QCoro::Task<QString> changeProxy(ChangeProxyParams params);
  QCoro::Task<bool> closeConnections();
  QCoro::Task<bool> resetConnections();
  // The Delay JSON text of one latency test; value -1 when no reply came within the limit.
  QCoro::Task<QString> asyncTestDelay(QString proxyName, QString testUrl);
  QCoro::Task<Traffic> getTraffic(bool onlyStatisticsProxy);
  QCoro::Task<Traffic> getTotalTraffic(bool onlyStatisticsProxy);
  void resetTraffic();
  void startLog();
  void stopLog();
  QCoro::Task<std::optional<bool>> startListener();
  QCoro::Task<std::optional<bool>> stopListener();
  QCoro::Task<QList<ExternalProvider>> getExternalProviders();
  QCoro::Task<std::optional<ExternalProvider>> getExternalProvider(QString name);
  QCoro::Task<QString> updateGeoData(UpdateGeoDataParams params);
  QCoro::Task<QString> deleteFile(QString path);
  QCoro::Task<bool> crash();

 private:
  QCoro::Task<bool> invokeForFlag(ActionMethod method, Json data = nullptr);
  QCoro::Task<std::optional<bool>> answeredFlag(ActionMethod method,
                                                std::chrono::milliseconds bound,
                                                Json data = nullptr);
  QCoro::Task<QString> invokeForText(ActionMethod method, Json data = nullptr);
  QCoro::Task<Traffic> invokeForTraffic(ActionMethod method, bool onlyStatisticsProxy);
  void send(ActionMethod method);

  std::unique_ptr<CoreConnection> connection_;
};
