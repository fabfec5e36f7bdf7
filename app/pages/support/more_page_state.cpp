/*
 * Loads the link groups and banners for the More page and opens links. The remote config held by
 * the resolver supplies both: the banners directly, the links through a source that is either a
 * web address or a name for a TXT lookup. Loads report through flags, an error text and the
 * changed signal. User refreshes pass a one-second gate, then load links before banners. Each
 * coroutine that touches members after waiting first checks that the object still exists.
 */
#include "pages/support/more_page_state.h"

#include <QPointer>
#include <QUrl>

#include "base/app_logger.h"
#include "l10n/message_catalogue.h"
#include "panel/api_host_resolver.h"
#include "panel/doh_lookup.h"
#include "panel/http_client.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"
#include "panel/remote_config.h"

using namespace std::chrono_literals;

namespace {

constexpr qint64 kRefreshGapMicros = 1'000'000;

HttpClientOptions linksClientOptions() {
  HttpClientOptions options;
  options.connectTimeout = 8s;
  options.sendTimeout = 8s;
  options.receiveTimeout = 10s;
  return options;
}

}  // namespace

MorePageState::MorePageState(PanelApiClient& panel, UrlOpener opener, SupportTiming timing,
                             QObject* parent)
    : QObject(parent),
      panel_(panel),
      opener_(std::move(opener)),
      refreshGate_(kRefreshGapMicros, timing.clock) {}

QCoro::Task<> MorePageState::loadMoreLinks() {
  QPointer<MorePageState> self = this;
  linksLoading_ = true;
  errorText_.reset();
  emit changed();
  // The source is copied out of the config, so nothing after the wait depends on this reference.
  const auto& config = panel_.resolver().currentRemoteConfig();
  const QString source = config ? config->more : QString();
  // No source is not an error: old links are dropped and the error stays unset, so the page can
  // show its empty view.
  if (source.isEmpty()) {
    linksLoading_ = false;
    linksConfig_.reset();
    emit changed();
    co_return;
  }
  const std::optional<MoreLinksConfig> result = co_await fetchMoreLinksConfig(source);
  if (!self) co_return;
  linksLoading_ = false;
  if (result) {
    linksConfig_ = result;
  } else {
    // The earlier links stay in linksConfig_ after a failure; the error text is what makes the
    // page hide them.
    errorText_ = appMessages().cannotGetConfigError();
    appLog(QStringLiteral("加载更多链接配置异常: ") + *errorText_);
  }
  emit changed();
}

QCoro::Task<std::optional<MoreLinksConfig>> MorePageState::fetchMoreLinksConfig(QString source) {
  if (source.isEmpty()) co_return std::nullopt;
  // The prefix decides the route: a source without one, such as a bare domain name, goes to the
  // TXT lookup below.
  if (source.startsWith(QLatin1String("http://")) || source.startsWith(QLatin1String("https://")))
    co_return co_await fetchOverHttp(source);
  const PanelClientOptions& options = panel_.options();
  const std::optional<Json> document =
      co_await lookupMoreLinksTxt(options.aliDnsUrl, options.cloudflareUrl, source);
  if (!document) co_return std::nullopt;
  co_return moreLinksConfigOf(*document);
}

QCoro::Task<std::optional<MoreLinksConfig>> MorePageState::fetchOverHttp(QString source) {
  const AppMessages& m = appMessages();
  HttpClient client(linksClientOptions());
  HttpRequest request = HttpRequest::get(source);
  request.plainText = true;
  // Lets other statuses come back as answers, so the check below can put the number into its own
  // message.
  request.acceptAnyStatus = true;
  std::optional<MoreLinksConfig> config;
  try {
    const HttpAnswer answer = co_await client.send(std::move(request));
    if (answer.status != 200)
      throw PanelError(m.serverReturnedError() + QStringLiteral(": ") +
                       QString::number(answer.status));
    const std::optional<Json> decoded = decodeRemoteConfig(answer.body);
    if (!decoded) throw PanelError(m.configParseFailed());
    config = moreLinksConfigOf(*decoded);
    if (!config) throw PanelError(m.configParseFailed());
  } catch (...) {
    appLog(QStringLiteral("获取更多链接配置失败: ") + failureTextForm(std::current_exception()));
  }
  co_return config;
}

// Runs without waiting, since the banners are already in the config; with no config the list is
// left empty.
void MorePageState::loadCarouselItems() {
  carouselItems_.clear();
  const auto& config = panel_.resolver().currentRemoteConfig();
  if (config)
    for (const CarouselItem& item : config->carousel)
      if (!item.carouselImages.isEmpty()) carouselItems_.append(item);
  carouselLoading_ = false;
  emit changed();
}

QCoro::Task<> MorePageState::refreshMoreLinksThrottled() {
  // Read before allow() is asked, so the log tells the gap as it stood at the press: 350000 µs is
  // written as 350 ms.
  const std::optional<qint64> elapsed = refreshGate_.elapsedMicros();
  if (!refreshGate_.allow()) {
    emit floatingMessage(appMessages().refreshTooFrequent());
    appLog(
        QStringLiteral("刷新操作被防抖限制，距离上次刷新仅 %1ms").arg(elapsed.value_or(0) / 1000));
    co_return;
  }
  co_await refreshMoreLinks();
}

QCoro::Task<> MorePageState::refreshMoreLinks() {
  QPointer<MorePageState> self = this;
  co_await loadMoreLinks();
  if (self) loadCarouselItems();
}

void MorePageState::openMoreLink(const MoreLink& link) {
  const QUrl url(link.link, QUrl::StrictMode);
  if (!url.isValid()) {
    appLog(appMessages().unableToOpenLink() + QStringLiteral(": ") + url.errorString());
    return;
  }
  // The scheme test comes first, so an ftp address never reaches the opener; a refusal by the
  // opener gives the same message. An address that cannot be parsed was logged above without one.
  if (!isOpenableMoreLink(link.link) || !opener_(url))
    emit message(appMessages().unableToOpenLink());
}
