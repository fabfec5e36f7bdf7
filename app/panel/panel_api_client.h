#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "panel/cancel_token.h"
#include "panel/http_client.h"
#include "panel/panel_client_options.h"
#include "panel/subscribe_response.h"
#include "panel/transport_failure.h"
#include "panel/user_info_response.h"

class ApiHostResolver;
class SettleSignal;

// The one client of the panel API: default headers, the login token on panel paths, retries
// after 1, 2 and 3 s, fail-over to another host, a pool of 10 requests and the endpoints.
// Endpoint methods fail with PanelError (the text to show); fetchPlan and fetchPlans pass
// their failures on unchanged. Replies owned by the pages' records come as the checked JSON.
class PanelApiClient : public QObject {
  Q_OBJECT

 public:
  using PreferenceWriter = std::function<QCoro::Task<bool>(QString key, QString value)>;
  using Fields = HttpFields;

  explicit PanelApiClient(PanelClientOptions options, QObject* parent = nullptr);
  ~PanelApiClient() override;

  // The process's client, made at first use with the build's sources and resolvers.
  static PanelApiClient& instance();

  ApiHostResolver& resolver() { return *resolver_; }
  HttpClient& client() { return client_; }
  const PanelClientOptions& options() const { return options_; }

  const std::optional<QString>& currentApiBaseUrl() const { return currentApiBaseUrl_; }
  void setApiBaseUrl(std::optional<QString> url);
  QCoro::Task<> persistApiBaseUrl();
  void applyBaseOptions();
  // Where "api_base_url" is saved; nothing is saved until one is given.
  void setPreferenceWriter(PreferenceWriter writer) { preferenceWriter_ = std::move(writer); }

  QCoro::Task<std::optional<QString>> authToken() const;
  void setAuthToken(std::optional<QString> token) { authToken_ = std::move(token); }

  // Sends through the interceptors: token, size limits, retries and fail-over. A request while
  // no host is known looks for one first. The caller learns of a failure within the answer
  // deadline, while retries and a fail-over still running go on behind it.
  QCoro::Task<HttpAnswer> send(HttpRequest request);

  // Runs the task with at most 10 running at once; waiters start in arrival order.
  template <typename T>
  QCoro::Task<T> runPooled(std::function<QCoro::Task<T>(std::shared_ptr<CancelToken>)> task);
  int inFlightCount() const { return inFlightCount_; }
  int waitingCount() const { return int(waitQueue_.size()); }

  // Endpoints.
  QCoro::Task<UserInfoResponse> fetchUserInfo();
  QCoro::Task<SubscribeResponse> fetchSubscribe();
  QCoro::Task<std::optional<QList<qint64>>> fetchStat();
  QCoro::Task<bool> changePassword(QString oldPassword, QString newPassword);
  QCoro::Task<Json> fetchCommConfig();
  QCoro::Task<Json> fetchNotices();
  QCoro::Task<Json> fetchKnowledgeList(QString language);
  QCoro::Task<Json> fetchKnowledgeArticle(qint64 id, QString language);
  QCoro::Task<Json> fetchPlans();
  QCoro::Task<Json> fetchPlan(qint64 planId);
  QCoro::Task<Json> fetchOrders();
  QCoro::Task<Json> fetchOrderDetail(QString tradeNo);
  QCoro::Task<qint64> checkOrderStatus(QString tradeNo);
  QCoro::Task<QString> saveOrder(QString period, qint64 planId, std::optional<QString> couponCode);
  QCoro::Task<bool> cancelOrder(QString tradeNo);
  QCoro::Task<Json> checkoutOrder(QString tradeNo, qint64 methodId);
  QCoro::Task<Json> fetchPaymentMethods();
  QCoro::Task<Json> checkCoupon(QString code, qint64 planId);
  QCoro::Task<bool> redeemGiftCardLegacy(QString code);
  QCoro::Task<bool> redeemGiftCard(QString code);
  QCoro::Task<Json> fetchInviteCodes();
  QCoro::Task<> createInviteCode();
  QCoro::Task<Json> fetchCommissionRecords();
  QCoro::Task<bool> withdrawCommission(QString account, QString method);
  QCoro::Task<bool> transferCommission(qint64 amount);
  QCoro::Task<Json> fetchTicketList();
  QCoro::Task<Json> fetchTicketDetail(qint64 ticketId);
  QCoro::Task<bool> createTicket(QString subject, int level, QString message);
  QCoro::Task<bool> replyTicket(qint64 ticketId, QString message);
  QCoro::Task<bool> closeTicket(qint64 ticketId);
  QCoro::Task<QString> dailyCheckIn();
  QCoro::Task<> sendEmailVerify(QString email);
  QCoro::Task<Json> registerAccount(QString email, QString password, QString inviteCode,
                                    std::optional<QString> emailCode);
  QCoro::Task<> forgetPassword(QString email, QString password, QString emailCode);

 private:
  struct Endpoint;
  enum class Envelope;

  QCoro::Task<HttpAnswer> attempt(HttpRequest request);
  QCoro::Task<HttpAnswer> exchange(HttpRequest request);
  QCoro::Task<HttpAnswer> failoverRequest(HttpRequest request, TransportFailure failure);
  TransportFailure retriedFailure(const HttpRequest& request) const;
  TransportFailure lateFailure(const HttpRequest& request) const;
  static TransportFailure abandonedFailure(const HttpRequest& request);
  QCoro::Task<std::shared_ptr<CancelToken>> acquireSlot();
  void releaseSlot(const std::shared_ptr<CancelToken>& token);
  template <typename T>
  QCoro::Task<T> call(Endpoint endpoint, HttpRequest request,
                      std::function<T(const HttpAnswer&)> build);

  PanelClientOptions options_;
  HttpClient client_;
  std::optional<QString> authToken_;
  std::shared_ptr<CancelToken> sharedCancelToken_;
  QList<std::shared_ptr<CancelToken>> activeCancelTokens_;
  int inFlightCount_ = 0;
  std::deque<std::shared_ptr<SettleSignal>> waitQueue_;
  bool failoverInProgress_ = false;
  std::optional<QString> currentApiBaseUrl_;
  PreferenceWriter preferenceWriter_;
  ApiHostResolver* resolver_;
};

template <typename T>
QCoro::Task<T> PanelApiClient::runPooled(
    std::function<QCoro::Task<T>(std::shared_ptr<CancelToken>)> task) {
  const std::shared_ptr<CancelToken> token = co_await acquireSlot();
  std::exception_ptr error;
  std::optional<T> value;
  try {
    value = co_await task(token);
  } catch (...) {
    error = std::current_exception();
  }
  releaseSlot(token);
  if (error) std::rethrow_exception(error);
  co_return std::move(*value);
}

// The text a page shows for any failure of a panel call (`operation` is the call's own
// failure text).
QString panelErrorText(std::exception_ptr error, const QString& operation);

// Whether a failure says that the user is not logged in or that the login has expired.
bool isAuthExpiredError(std::exception_ptr error);
bool isAuthExpiredError(const QString& textForm);

// The text form of any failure.
QString failureTextForm(std::exception_ptr error);
