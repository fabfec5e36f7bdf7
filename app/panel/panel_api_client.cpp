/*
 * Sends panel requests with the login token, retries, a change of host and a deadline for the
 * caller. send() starts exchange() and waits on a shared Delivery that either the exchange or the
 * deadline timer settles. exchange() makes sure a host is known, calls attempt(), repeats it after
 * growing pauses and finally turns to failoverRequest(), which has ApiHostResolver search again.
 * The current base URL links these steps, and applyBaseOptions() must run after it changes so that
 * client_ follows. acquireSlot() and releaseSlot() form a separate pair for bounding parallel
 * work; send() does not use them.
 */
#include "panel/panel_api_client.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include "base/settle_signal.h"
#include "l10n/message_catalogue.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_error.h"
#include "panel/private/refusal_reason.h"
#include "panel/transport_failure.h"
#include "platform/preferences_store.h"

namespace {

constexpr int maxRetries = 3;
constexpr int poolSize = 10;

// Failures that carry an HTTP status are of kind badResponse, so a 500 is not retried; nor are
// cancelled requests and certificate failures.
bool isRetryableError(const TransportFailure& failure) {
  switch (failure.kind) {
    case TransportFailureKind::connectionTimeout:
    case TransportFailureKind::sendTimeout:
    case TransportFailureKind::receiveTimeout:
    case TransportFailureKind::connectionError:
      return true;
    default:
      return false;
  }
}

// A request goes out again only when it is a read or provably never reached a server.
bool mayResend(const HttpRequest& request, const TransportFailure& failure) {
  // A POST that timed out while waiting for its answer may have taken effect, and repeating it
  // could do the work twice. A POST whose connection was refused can go again.
  return request.isRead() || !failure.mayHaveReachedServer;
}

// What the caller of a request learns: the answer, the failure, or its deadline's failure.
struct Delivery {
  // Settled by whichever comes first, the exchange or the deadline. Just one of answer and error
  // is filled in before that.
  SettleSignal done;
  std::optional<HttpAnswer> answer;
  std::exception_ptr error;
};

QCoro::Task<> deliver(std::shared_ptr<Delivery> delivery, QCoro::Task<HttpAnswer> exchange) {
  std::optional<HttpAnswer> answer;
  std::exception_ptr error;
  try {
    answer = co_await std::move(exchange);
  } catch (...) {
    error = std::current_exception();
  }
  // After the deadline the caller has its failure already: the outcome only counts here.
  if (delivery->done.isSettled()) co_return;
  delivery->answer = std::move(answer);
  delivery->error = error;
  delivery->done.settle();
}

// The arguments are taken by value because setApiBaseUrl() does not wait, so the coroutine must
// own what it uses.
QCoro::Task<> saveIgnoringFailure(PanelApiClient::PreferenceWriter writer, QString value) {
  try {
    const QString key = QStringLiteral("api_base_url");
    co_await writer(key, value);
  } catch (const std::exception&) {
    // The base URL stays in use for this run.
  }
}

}  // namespace

PanelApiClient::PanelApiClient(PanelClientOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      client_(options_.api),
      sharedCancelToken_(std::make_shared<CancelToken>()),
      resolver_(new ApiHostResolver(*this, options_, this)) {
  applyBaseOptions();
}

PanelApiClient::~PanelApiClient() = default;

PanelApiClient& PanelApiClient::instance() {
  static auto* client = [] {
    // The application object becomes the owner, so it has to exist at the first call; later calls
    // do not set a parent again.
    auto* made = new PanelApiClient(PanelClientOptions::builtIn(), QCoreApplication::instance());
    made->setPreferenceWriter([](QString key, QString value) {
      return PreferencesStore::instance().setPreferenceString(std::move(key), std::move(value));
    });
    return made;
  }();
  return *client;
}

void PanelApiClient::applyBaseOptions() {
  // Without a base URL a relative target has no host, and HttpClient::send refuses it.
  client_.baseUrl = currentApiBaseUrl_.value_or(QString());
  client_.defaultHeaders = {{"Content-Type", "application/json"},
                            {"Accept", "application/json"},
                            {"User-Agent", panelUserAgent().toUtf8()}};
}

void PanelApiClient::setApiBaseUrl(std::optional<QString> url) {
  currentApiBaseUrl_ = std::move(url);
  applyBaseOptions();
  // An absent or empty URL is not written, so the stored one survives a reset.
  if (currentApiBaseUrl_ && !currentApiBaseUrl_->isEmpty() && preferenceWriter_)
    saveIgnoringFailure(preferenceWriter_, *currentApiBaseUrl_);
}

QCoro::Task<> PanelApiClient::persistApiBaseUrl() {
  if (currentApiBaseUrl_ && !currentApiBaseUrl_->isEmpty() && preferenceWriter_)
    co_await saveIgnoringFailure(preferenceWriter_, *currentApiBaseUrl_);
}

QCoro::Task<std::optional<QString>> PanelApiClient::authToken() const {
  std::optional<QString> token = authToken_;
  co_return token;
}

QCoro::Task<HttpAnswer> PanelApiClient::attempt(HttpRequest request) {
  // Absolute targets can belong to other hosts, such as the DNS resolvers, and must not receive
  // the token. The request is this call's own copy, so retries do not pile up headers and each
  // uses the token valid at that moment.
  if (!request.isAbsolute() && authToken_)
    request.headers.emplaceBack("Authorization", authToken_->toUtf8());
  co_return co_await client_.send(std::move(request));
}

QCoro::Task<HttpAnswer> PanelApiClient::send(HttpRequest request) {
  // Requests without a token of their own share one, so a single cancel() ends them together.
  if (!request.cancelToken) request.cancelToken = sharedCancelToken_;
  const auto delivery = std::make_shared<Delivery>();
  // Made now because the request is moved away below, and captured by value so the timer needs no
  // member.
  const TransportFailure late = lateFailure(request);
  // The deadline frees only the caller; the exchange itself runs on and its late outcome is
  // dropped in deliver().
  QTimer::singleShot(options_.answerDeadline, this, [delivery, late] {
    if (delivery->done.isSettled()) return;
    delivery->error = std::make_exception_ptr(late);
    delivery->done.settle();
  });
  // The coroutine starts at once but is not awaited, since awaiting it would hold the caller
  // beyond the deadline.
  QCoro::Task<> running = deliver(delivery, exchange(std::move(request)));
  Q_UNUSED(running);
  co_await delivery->done.wait();
  if (delivery->error) std::rethrow_exception(delivery->error);
  HttpAnswer answer = std::move(*delivery->answer);
  co_return answer;
}

QCoro::Task<HttpAnswer> PanelApiClient::exchange(HttpRequest request) {
  // Parts of the exchange may run on after the caller gave up at its deadline.
  const QPointer<PanelApiClient> self(this);
  // Absolute targets skip this search, so they can be sent while no panel host is known.
  if (!request.isAbsolute() && currentApiBaseUrl_.value_or(QString()).isEmpty()) {
    // No host is known (none found yet, or the last search failed): look again first.
    co_await resolver_->ensureApiHost();
    if (!self) throw abandonedFailure(request);
    if (currentApiBaseUrl_.value_or(QString()).isEmpty()) throw retriedFailure(request);
  }
  std::optional<TransportFailure> failure;
  try {
    co_return co_await attempt(request);
  } catch (const TransportFailure& caught) {
    // Copied out because a catch handler may not contain co_await, which the pauses below need.
    failure = caught;
  }
  if (!self) throw abandonedFailure(request);
  // A first failure that cannot be repeated reaches the caller unchanged, with its response if it
  // has one.
  if (failure->kind == TransportFailureKind::cancelled || !isRetryableError(*failure) ||
      !mayResend(request, *failure))
    throw *failure;
  // From a count of 0 this gives up to three more attempts, after one, two and three times
  // retryStep. A caller that sets retryCount to 3 goes straight to fail-over.
  while (request.retryCount < maxRetries) {
    const int retry = request.retryCount + 1;
    request.retryCount = retry;
    co_await QCoro::sleepFor(options_.retryStep * retry);
    if (!self) throw abandonedFailure(request);
    failure.reset();
    try {
      co_return co_await attempt(request);
    } catch (const TransportFailure& caught) {
      failure = caught;
    }
    if (!self) throw abandonedFailure(request);
    // Leaving the loop leads to fail-over, which decides anew whether the request may go out
    // again.
    if (retry >= maxRetries || !isRetryableError(*failure) || !mayResend(request, *failure)) break;
  }
  co_return co_await failoverRequest(std::move(request), std::move(*failure));
}

TransportFailure PanelApiClient::lateFailure(const HttpRequest& request) const {
  // The deadline does not know how far the request got, so the last argument assumes it may have
  // reached the server.
  return TransportFailure(TransportFailureKind::receiveTimeout, QString::fromLatin1(request.method),
                          request.target, std::nullopt, std::nullopt,
                          appMessages().panelAnswerLate(), true);
}

// Called once the client may be gone, so it must use nothing but its argument.
TransportFailure PanelApiClient::abandonedFailure(const HttpRequest& request) {
  return TransportFailure(TransportFailureKind::cancelled, QString::fromLatin1(request.method),
                          request.target, std::nullopt, std::nullopt,
                          QStringLiteral("The panel client is gone"), true);
}

TransportFailure PanelApiClient::retriedFailure(const HttpRequest& request) const {
  return TransportFailure(TransportFailureKind::unknown, QString::fromLatin1(request.method),
                          request.target, std::nullopt,
                          appMessages().requestFailedRetries(maxRetries), std::nullopt, true);
}

QCoro::Task<HttpAnswer> PanelApiClient::failoverRequest(HttpRequest request,
                                                        TransportFailure failure) {
  // Repeated here because the failure of the last retry can differ from the one exchange() tested.
  if (failure.kind == TransportFailureKind::cancelled || !mayResend(request, failure))
    throw failure;
  // One search at a time: a second would reset the resolver in the middle of the first. Requests
  // failing meanwhile do not queue, they fail at once.
  if (failoverInProgress_) throw retriedFailure(request);
  const QPointer<PanelApiClient> self(this);
  failoverInProgress_ = true;
  // Clears the flag on every way out, throws included; left set, it would block all later
  // fail-overs.
  const auto clearFlag = qScopeGuard([this, self] {
    if (self) failoverInProgress_ = false;
  });
  // Both are saved before resetApiUrl() so they can be put back when the search finds nothing.
  const std::optional<QString> oldBase = currentApiBaseUrl_;
  const std::optional<RemoteConfig> oldConfig = resolver_->currentRemoteConfig();
  bool resolved = false;
  try {
    resolver_->resetApiUrl();
    resolved = co_await resolver_->resolveApiHost();
  } catch (const std::exception&) {
    resolved = false;
  }
  if (!self) throw abandonedFailure(request);
  if (!resolved || currentApiBaseUrl_.value_or(QString()).isEmpty()) {
    // Nothing better was found (the network may be down for a while): the host that served
    // before stays, so the next request reaches it the moment it is back.
    if (currentApiBaseUrl_.value_or(QString()).isEmpty()) {
      // Assigned directly and not through setApiBaseUrl(), so going back to the old host writes no
      // preference.
      currentApiBaseUrl_ = oldBase;
      applyBaseOptions();
    }
    resolver_->keepConfigWhenNoneLoaded(oldConfig);
    throw retriedFailure(request);
  }
  // The same host came back, and the attempts there have just failed, so another is pointless.
  if (currentApiBaseUrl_ == oldBase) throw retriedFailure(request);
  applyBaseOptions();
  co_await persistApiBaseUrl();
  if (!self) throw abandonedFailure(request);
  try {
    co_return co_await attempt(std::move(request));
  } catch (const std::exception&) {
    // Reported as the retried failure below.
  }
  throw retriedFailure(request);
}

QCoro::Task<std::shared_ptr<CancelToken>> PanelApiClient::acquireSlot() {
  // A newcomer also waits when others are queued, so it cannot overtake them. With ten tasks
  // running, the eleventh waits here.
  if (inFlightCount_ >= poolSize || !waitQueue_.empty()) {
    auto signal = std::make_shared<SettleSignal>();
    waitQueue_.push_back(signal);
    co_await signal->wait();  // a finishing task handed its slot over
  } else {
    ++inFlightCount_;
  }
  // Read after the wait, so a queued task gets the token current when it starts. The caller must
  // return this same token to releaseSlot().
  activeCancelTokens_.append(sharedCancelToken_);
  std::shared_ptr<CancelToken> token = sharedCancelToken_;
  co_return token;
}

void PanelApiClient::releaseSlot(const std::shared_ptr<CancelToken>& token) {
  // Tasks can share a token, so the list may hold it several times; one entry goes per slot.
  activeCancelTokens_.removeOne(token);
  if (waitQueue_.empty()) {
    inFlightCount_ = std::max(0, inFlightCount_ - 1);
    return;
  }
  auto next = waitQueue_.front();
  waitQueue_.pop_front();
  // The slot passes to the first waiter, so the count stays as it is. Settling from the event loop
  // keeps the waiter from running inside this call.
  QTimer::singleShot(0, this, [next] { next->settle(); });
}

QString panelErrorText(std::exception_ptr error, const QString& operation) {
  try {
    // Rethrowing lets the handlers choose by type. The pointer must hold an exception, as
    // rethrowing a null one is undefined.
    std::rethrow_exception(error);
  } catch (const PanelError& text) {
    return text.text;
  } catch (const TransportFailure& failure) {
    // Tested before the refusal reason, so an expired login gives the same text whatever the body
    // says.
    if (failure.response && (failure.response->status == 401 || failure.response->status == 403))
      return appMessages().loginStatusExpired();
    if (failure.response)
      if (const auto reason = refusalReason(failure.response->body)) return *reason;
    if (failure.message && !failure.message->trimmed().isEmpty())
      return operation + QStringLiteral(": ") + *failure.message;
    return operation + QStringLiteral(": ") + appMessages().networkRequestFailed();
  } catch (const std::exception& other) {
    return operation + QStringLiteral(": ") + QString::fromUtf8(other.what());
  }
}

// Unlike panelErrorText() it adds no operation name and keeps the transport failure's own text
// form, which the expiry test searches.
QString failureTextForm(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const PanelError& text) {
    return text.text;
  } catch (const TransportFailure& failure) {
    return failure.textForm();
  } catch (const std::exception& other) {
    return QString::fromUtf8(other.what());
  }
}

bool isAuthExpiredError(std::exception_ptr error) {
  return isAuthExpiredError(failureTextForm(error));
}

bool isAuthExpiredError(const QString& textForm) {
  static const QStringList fixed = {
      QStringLiteral("未登录"),         QStringLiteral("登陆已过期"),
      QStringLiteral("登录已过期"),     QStringLiteral("Unauthenticated"),
      QStringLiteral("Unauthorized"),   QStringLiteral("status: 401"),
      QStringLiteral("HTTP 401"),       QStringLiteral("statusCode: 401"),
      QStringLiteral("status: 403"),    QStringLiteral("HTTP 403"),
      QStringLiteral("statusCode: 403")};
  // Built at each call, unlike the fixed list, so the texts follow the current locale.
  const QStringList localised = {
      appMessages().loginStatusExpired(), appMessages().notLoggedInCannotGetUserInfo(),
      appMessages().notLoggedInCannotGetSubscribe(), appMessages().notLoggedInCannotGetAuth()};
  // A match anywhere in the text is enough, with case respected: "HTTP 401" as HttpClient words it
  // counts as expired.
  for (const QStringList* texts : {&fixed, &localised})
    for (const QString& text : *texts)
      if (textForm.contains(text)) return true;
  return false;
}
