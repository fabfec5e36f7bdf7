#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "panel/cancel_token.h"
#include "panel/http_client.h"
#include "panel/panel_client_options.h"
#include "panel/remote_config.h"
#include "panel/transport_failure.h"

class PanelApiClient;
class SettleSignal;

// Finds a reachable API host: reads the remote configuration from the built-in sources
// (documents over HTTP, TXT records over DNS-over-HTTPS), probes the hosts it lists and hands
// the first that answers to the panel client. Keeps the configuration and why discovery failed.
class ApiHostResolver : public QObject {
  Q_OBJECT

 public:
  ApiHostResolver(PanelApiClient& panel, const PanelClientOptions& options, QObject* parent);
  ~ApiHostResolver() override;

  // Loads the configuration and makes a reachable host current; sets errorCode().
  QCoro::Task<bool> resolveApiHost();
  QCoro::Task<std::optional<QString>> ensureApiHost();
  // Concurrent callers share one load; fails with PanelError.
  QCoro::Task<RemoteConfig> loadRemoteConfig();
  // Cancels the resolver's requests and forgets the host, the configuration and the errors.
  void resetApiUrl();
  // After a search that loaded no configuration: the one known before stays current.
  void keepConfigWhenNoneLoaded(std::optional<RemoteConfig> config);

  QCoro::Task<std::optional<RemoteConfig>> fetchConfigSource(QString source);
  QCoro::Task<std::optional<RemoteConfig>> lookupConfigTxt(QString source);
  QCoro::Task<std::optional<QString>> probeHosts(RemoteConfig config);
  QCoro::Task<std::optional<QString>> probeHost(QString host);

  // The base URL a host candidate is probed under; none for an empty one.
  static std::optional<QString> probeBaseUrl(const QString& host);
  static QString probeErrorText(const TransportFailure& failure);

  const std::optional<RemoteConfig>& currentRemoteConfig() const { return currentRemoteConfig_; }
  const std::optional<QString>& currentHost() const { return currentHost_; }
  const std::optional<QString>& errorCode() const { return errorCode_; }
  const std::optional<QString>& lastProbeError() const { return lastProbeError_; }
  const std::optional<Json>& guestConfigData() const { return guestConfigData_; }
  HttpClient& client() { return client_; }

 signals:
  void remoteConfigChanged();

 private:
  struct ProbedConfig;
  struct PendingLoad;

  QCoro::Task<RemoteConfig> loadRemoteConfigFromSources();
  QCoro::Task<std::optional<ProbedConfig>> readAndProbe(QString source);
  void setRemoteConfig(std::optional<RemoteConfig> config);
  HttpRequest resolverRequest(QString url) const;

  PanelApiClient& panel_;
  PanelClientOptions options_;
  HttpClient client_;
  std::optional<RemoteConfig> currentRemoteConfig_;
  std::optional<QString> currentHost_;
  std::optional<Json> guestConfigData_;
  std::shared_ptr<CancelToken> cancelToken_;
  std::optional<QString> errorCode_;
  std::optional<QString> lastProbeError_;
  std::shared_ptr<PendingLoad> pendingLoad_;
};
