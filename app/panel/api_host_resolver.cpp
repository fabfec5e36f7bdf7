/*
 * Finds a working API base URL by nested races: the configuration sources are read side by side,
 * the hosts each one lists are probed side by side, and a source with an answering host wins. The
 * load leaves its result in currentRemoteConfig_ and currentHost_, from which ensureApiHost
 * supplies the panel client. resolveApiHost runs both steps and turns the outcome into an error
 * code. Requests carry cancelToken_, so resetApiUrl can stop them together before it clears the
 * state.
 */
#include "panel/api_host_resolver.h"

#include <vector>

#include "base/settle_signal.h"
#include "base/task_race.h"
#include "l10n/message_catalogue.h"
#include "panel/doh_lookup.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"

// A configuration that could be read. baseUrl is empty when none of its hosts answered; the
// configuration is still useful as a fallback.
struct ApiHostResolver::ProbedConfig {
  RemoteConfig config;
  std::optional<QString> baseUrl;
};

// One load shared by its callers. Once done is settled, config is set on success and otherwise
// error holds the text. Waiters hold it by shared_ptr, so it outlives the reset of pendingLoad_.
struct ApiHostResolver::PendingLoad {
  SettleSignal done;
  std::optional<RemoteConfig> config;
  QString error;
};

namespace {

// The test is case-sensitive, and a configuration source that fails it is looked up as a TXT
// record name.
bool isUrlSource(const QString& source) {
  return source.startsWith(QLatin1String("http://")) ||
         source.startsWith(QLatin1String("https://"));
}

QString cannotGetConfig() { return appMessages().cannotGetConfig(); }

}  // namespace

ApiHostResolver::ApiHostResolver(PanelApiClient& panel, const PanelClientOptions& options,
                                 QObject* parent)
    : QObject(parent),
      panel_(panel),
      options_(options),
      client_(options.resolver),
      cancelToken_(std::make_shared<CancelToken>()) {
  client_.defaultHeaders = {{"content-type", "application/json"},
                            {"accept", "application/json"},
                            {"User-Agent", panelUserAgent().toUtf8()}};
}

ApiHostResolver::~ApiHostResolver() = default;

HttpRequest ApiHostResolver::resolverRequest(QString url) const {
  HttpRequest request = HttpRequest::get(std::move(url));
  // Other statuses come back as ordinary answers, so callers must check for 200 themselves.
  request.acceptAnyStatus = true;
  request.cancelToken = cancelToken_;
  return request;
}

QCoro::Task<bool> ApiHostResolver::resolveApiHost() {
  bool loaded = true;
  try {
    // The returned copy is not needed: the load also stores the configuration in the members that
    // ensureApiHost reads.
    co_await loadRemoteConfig();
  } catch (const std::exception&) {
    loaded = false;
  }
  if (!loaded) {
    errorCode_ = QStringLiteral("CONFIG_ERROR");
    co_return false;
  }
  std::optional<QString> base;
  bool threw = false;
  try {
    base = co_await ensureApiHost();
  } catch (const std::exception&) {
    threw = true;
  }
  if (threw)
    errorCode_ = QStringLiteral("UNKNOWN_ERROR");
  else if (base)
    errorCode_.reset();
  else
    errorCode_ = QStringLiteral("API_HOST_ERROR");
  co_return base.has_value() && !threw;
}

QCoro::Task<std::optional<QString>> ApiHostResolver::ensureApiHost() {
  try {
    if (!currentRemoteConfig_) co_await loadRemoteConfig();
    if (!currentRemoteConfig_ || currentRemoteConfig_->hosts.isEmpty()) co_return std::nullopt;
    // The load already probed this host, so it is handed over without another request.
    if (currentHost_) {
      panel_.setApiBaseUrl(currentHost_);
      std::optional<QString> host = currentHost_;
      co_return host;
    }
    // Reached when the load found a configuration but no answering host; its hosts get another
    // try. A host found here goes to the panel client, while currentHost_ is set by the load
    // alone.
    const std::optional<QString> base = co_await probeHosts(*currentRemoteConfig_);
    if (base) panel_.setApiBaseUrl(base);
    co_return base;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

QCoro::Task<RemoteConfig> ApiHostResolver::loadRemoteConfig() {
  std::shared_ptr<PendingLoad> load = pendingLoad_;
  if (load) {
    co_await load->done.wait();
  } else {
    load = std::make_shared<PendingLoad>();
    // Set before the first wait, so a caller arriving during the load finds it and joins.
    pendingLoad_ = load;
    // Failures are kept as text instead of leaving at once, so that settle() is reached and the
    // waiters wake up.
    try {
      load->config = co_await loadRemoteConfigFromSources();
    } catch (const PanelError& error) {
      load->error = error.text;
    } catch (const std::exception& error) {
      load->error = QString::fromUtf8(error.what());
    }
    // resetApiUrl may have dropped this load and a newer one may have taken its place; that one
    // must stay. Clearing comes before settle(), so a woken caller that loads again starts afresh.
    if (pendingLoad_ == load) pendingLoad_.reset();
    load->done.settle();
  }
  // The caller that started the load and those that joined it each get their own exception from
  // the shared text.
  if (!load->config) throw PanelError(load->error);
  RemoteConfig config = *load->config;
  co_return config;
}

QCoro::Task<std::optional<ApiHostResolver::ProbedConfig>> ApiHostResolver::readAndProbe(
    QString source) {
  const std::optional<RemoteConfig> config = co_await fetchConfigSource(source);
  if (!config) co_return std::nullopt;
  std::optional<QString> base;
  // A failed probe only means no host; the configuration itself is still returned to the race.
  try {
    base = co_await probeHosts(*config);
  } catch (const std::exception&) {
    base.reset();
  }
  ProbedConfig probed{*config, base};
  co_return probed;
}

QCoro::Task<RemoteConfig> ApiHostResolver::loadRemoteConfigFromSources() {
  // URL sources are started first, then record names, each group in its configured order.
  QStringList ordered;
  for (const QString& source : options_.configSources)
    if (isUrlSource(source)) ordered.append(source);
  for (const QString& source : options_.configSources)
    if (!isUrlSource(source)) ordered.append(source);
  if (ordered.isEmpty()) throw PanelError(cannotGetConfig());

  std::vector<QCoro::Task<std::optional<ProbedConfig>>> reads;
  for (const QString& source : ordered) reads.push_back(readAndProbe(source));
  // Only a configuration with an answering host can win; one that was merely read counts as a
  // loser.
  std::function<bool(const ProbedConfig&)> hasHost = [](const ProbedConfig& probed) {
    return probed.baseUrl.has_value();
  };
  const RaceOutcome<ProbedConfig> outcome =
      co_await raceFor<ProbedConfig>(std::move(reads), std::move(hasHost));
  if (outcome.winner) {
    setRemoteConfig(outcome.winner->config);
    currentHost_ = outcome.winner->baseUrl;
    co_return outcome.winner->config;
  }
  // No host answered. If at least one source was readable, its configuration is kept so that
  // ensureApiHost can probe again; otherwise the load fails.
  if (outcome.losers.isEmpty()) throw PanelError(QStringLiteral("所有配置源都失败"));
  setRemoteConfig(outcome.losers.first().config);
  // A host from an earlier load must not be paired with this configuration.
  currentHost_.reset();
  co_return outcome.losers.first().config;
}

QCoro::Task<std::optional<RemoteConfig>> ApiHostResolver::fetchConfigSource(QString source) {
  if (!isUrlSource(source)) co_return co_await lookupConfigTxt(source);
  // A wrong status, an undecodable body and a transport failure all end as no result, so one bad
  // source just drops out of the race.
  try {
    HttpRequest request = resolverRequest(source);
    request.plainText = true;
    const HttpAnswer answer = co_await client_.send(std::move(request));
    if (answer.status != 200) co_return std::nullopt;
    const std::optional<Json> document = decodeRemoteConfig(answer.body);
    if (!document) co_return std::nullopt;
    co_return RemoteConfig::fromJson(*document);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

QCoro::Task<std::optional<RemoteConfig>> ApiHostResolver::lookupConfigTxt(QString source) {
  // The lookup keeps the token it started with. Had it read cancelToken_ for each request, one
  // sent after resetApiUrl would carry the new token and escape the cancellation.
  const std::shared_ptr<CancelToken> token = cancelToken_;
  const HttpSender send = [this, token](HttpRequest request) {
    request.cancelToken = token;
    return client_.send(std::move(request));
  };
  DohQuery aliDns{send, options_.aliDnsUrl, true};
  DohQuery cloudflare{send, options_.cloudflareUrl, true};
  std::function<bool(const Json&)> valid = [](const Json& json) {
    return RemoteConfig::fromJson(json).has_value();
  };
  const std::optional<Json> document = co_await lookupTxtDocument(
      std::move(aliDns), std::move(cloudflare), source, std::move(valid));
  if (!document) co_return std::nullopt;
  co_return RemoteConfig::fromJson(*document);
}

QCoro::Task<std::optional<QString>> ApiHostResolver::probeHosts(RemoteConfig config) {
  std::vector<QCoro::Task<std::optional<QString>>> probes;
  for (const QString& host : config.hosts) probes.push_back(probeHost(host));
  co_return co_await firstResult<QString>(std::move(probes));
}

std::optional<QString> ApiHostResolver::probeBaseUrl(const QString& host) {
  QString base = host.trimmed();
  if (base.endsWith(u'/')) base.chop(1);
  if (base.isEmpty()) return std::nullopt;
  const bool hasScheme = isUrlSource(base);
  // A host given without scheme is reached over https.
  if (!hasScheme) base = QStringLiteral("https://") + base;
  // The search starts after "://", at index 8 for https, so the scheme's own slashes are not taken
  // for a path.
  const qsizetype pathStart = base.indexOf(u'/', base.indexOf(QLatin1String("://")) + 3);
  if (pathStart < 0) base += QStringLiteral("/api/v1");
  return base;
}

QCoro::Task<std::optional<QString>> ApiHostResolver::probeHost(QString host) {
  if (host.isEmpty()) co_return std::nullopt;
  const std::optional<QString> base = probeBaseUrl(host);
  if (!base) co_return std::nullopt;
  HttpRequest request = resolverRequest(*base + QStringLiteral("/guest/comm/config"));
  request.sendTimeout = options_.probeTimeout;
  request.receiveTimeout = options_.probeTimeout;
  std::optional<HttpAnswer> answer;
  try {
    answer = co_await client_.send(std::move(request));
  } catch (const TransportFailure& failure) {
    // Concurrent probes share this field, so it holds the failure that arrived last. A successful
    // probe does not clear it.
    lastProbeError_ = probeErrorText(failure);
  } catch (const std::exception& error) {
    lastProbeError_ = QString::fromUtf8(error.what());
  }
  if (!answer) co_return std::nullopt;
  if (answer->status != 200) {
    lastProbeError_ = QStringLiteral("HTTP %1").arg(answer->status);
    co_return std::nullopt;
  }
  // Status 200 alone makes the host usable; a body without a "data" object merely leaves the guest
  // configuration unchanged.
  if (answer->body.is_object()) {
    const auto data = answer->body.find("data");
    if (data != answer->body.end() && data->is_object()) guestConfigData_ = *data;
  }
  co_return base;
}

QString ApiHostResolver::probeErrorText(const TransportFailure& failure) {
  switch (failure.kind) {
    case TransportFailureKind::connectionTimeout:
    case TransportFailureKind::sendTimeout:
    case TransportFailureKind::receiveTimeout:
      return QStringLiteral("连接超时");
    case TransportFailureKind::cancelled:
      return QStringLiteral("请求已取消");
    case TransportFailureKind::connectionError:
      return QStringLiteral("无法连接");
    default:
      return failure.message.value_or(enumToWire(failure.kind));
  }
}

void ApiHostResolver::setRemoteConfig(std::optional<RemoteConfig> config) {
  // Loading an equal configuration again emits no signal.
  if (currentRemoteConfig_ == config) return;
  currentRemoteConfig_ = std::move(config);
  emit remoteConfigChanged();
}

void ApiHostResolver::resetApiUrl() {
  // The old token is cancelled before it is replaced, so running requests stop and later ones are
  // not tied to a cancelled token.
  cancelToken_->cancel(QStringLiteral("resetApiUrl"));
  cancelToken_ = std::make_shared<CancelToken>();
  panel_.setApiBaseUrl(std::nullopt);
  setRemoteConfig(std::nullopt);
  currentHost_.reset();
  errorCode_.reset();
  lastProbeError_.reset();
  guestConfigData_.reset();
  // The next caller starts a new load instead of joining the cancelled one, whose waiters still
  // hold it.
  pendingLoad_.reset();
}

void ApiHostResolver::keepConfigWhenNoneLoaded(std::optional<RemoteConfig> config) {
  if (!currentRemoteConfig_) setRemoteConfig(std::move(config));
}
