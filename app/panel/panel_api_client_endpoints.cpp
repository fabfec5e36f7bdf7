// The endpoint methods of PanelApiClient: paths, parameters and the answer checks.
#include "base/app_logger.h"
#include "l10n/message_catalogue.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"
#include "panel/private/panel_json.h"
#include "panel/private/refusal_reason.h"
#include "panel/transport_failure.h"

using panel_json::textOf;

// How an endpoint judges the envelope {"message", "data"} before building its reply.
enum class PanelApiClient::Envelope {
  // A message without data fails with it; status 200 with data builds; else the abnormal text.
  messageUnlessData,
  // As messageUnlessData, and a message fails any status other than 200 too.
  messageUnlessOkData,
  // A non-empty message with data absent or false fails; then status 200 with a body builds.
  nonEmptyMessageUnlessData,
  // A status other than 200 or no body fails; then a message without data; then builds.
  statusThenMessage,
  // Data true builds; else the message or the endpoint's failure text.
  dataTrue,
  // The build step checks everything itself.
  own,
};

// The fixed part of one call: how the answer is judged and which text each kind of failure gets.
// `call` takes it by value, so the braced temporaries in the endpoint methods live on in the
// coroutine after those methods have returned.
struct PanelApiClient::Endpoint {
  // Four values are enough for endpoints that report by `panelErrorText`. `fetchPlans` and
  // `fetchPlan` add the fifth, while `saveOrder` and `withdrawCommission` give false there to
  // reach the sixth.
  Endpoint(Envelope envelope, QString notLoggedIn, QString abnormal, QString operation,
           bool passFailuresOn = false, std::function<QString(std::exception_ptr)> failureText = {})
      : envelope(envelope),
        notLoggedIn(std::move(notLoggedIn)),
        abnormal(std::move(abnormal)),
        operation(std::move(operation)),
        passFailuresOn(passFailuresOn),
        failureText(std::move(failureText)) {}

  Envelope envelope;
  QString notLoggedIn;  // empty: the endpoint needs no token
  QString abnormal;     // abnormal data; statusThenMessage: the empty answer; dataTrue: any failure
  // Used twice: as the fallback handed to `panelErrorText`, and under statusThenMessage as the
  // start of the status text, so status 502 gives the operation followed by ": HTTP 502".
  QString operation;
  // Takes precedence over `failureText`: when set, `call` throws before it would look at that
  // function or at `operation`.
  bool passFailuresOn;
  std::function<QString(std::exception_ptr)> failureText;  // replaces panelErrorText
};

namespace {

// Tests for a null body first, so an answer without a body reads as one that lacks the key. The
// result is used as a pointer into `body` and must not outlive it.
const Json* member(const Json& body, std::string_view key) {
  if (body.is_null()) return nullptr;
  return panel_json::present(body, key);
}

// Being noreturn, it can end a build step that returns a value. Inside `call` the PanelError is
// caught again, so the endpoint's failure rules still decide which text the page finally gets.
[[noreturn]] void failWith(const QString& message) { throw PanelError(message); }

// Strict reading of a flag: true, "TRUE" and 1 count, while "1", 1.0, lists and maps do not. Used
// where data has to say yes explicitly.
bool truthy(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) return value.get<QString>().compare(u"true", Qt::CaseInsensitive) == 0;
  if (value.is_number_integer()) return value.get<qint64>() != 0;
  return false;
}

// Loose counterpart of `truthy`: whatever is neither false nor a numeric zero counts, so "0", an
// empty text and an empty map are all true, while 0 and 0.0 are false.
bool nonZero(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  return !(value.is_number() && value.get<double>() == 0);
}

// Dereferences without a check, so it may be used only after an envelope that guarantees data:
// messageUnlessData, messageUnlessOkData or dataTrue. The other envelopes can let an answer
// without data through, and their build steps ask `member` instead.
const Json& data(const HttpAnswer& answer) { return *member(answer.body, "data"); }

// Returns a copy because the answer belongs to `call` and ends with it. The same precondition as
// for `data` applies.
Json dataObject(const HttpAnswer& answer) {
  const Json& value = data(answer);
  if (!value.is_object()) panel_json::fail("data is not a map");
  return value;
}

Json dataList(const HttpAnswer& answer) {
  const Json& value = data(answer);
  if (!value.is_array()) panel_json::fail("data is not a list");
  return value;
}

// One entry that is not a map refuses the whole list, so pages can read each entry by key. An
// empty list passes.
Json listOfMaps(const HttpAnswer& answer) {
  Json list = dataList(answer);
  for (const Json& item : list)
    if (!item.is_object()) panel_json::fail("a list entry is not a map");
  return list;
}

// Keeps the keys beside data as well, so the caller finds the payload under "data" and not at the
// top level.
Json wholeBody(const HttpAnswer& answer) { return answer.body; }

// Accepts an integer or its decimal text: 3 and "3" both give 3. Text such as "3.5" or "abc", or a
// number too large for 64 bits, gives nullopt and not zero, which leaves the fallback to the
// caller.
std::optional<qint64> parsedInt(const Json& value) {
  if (value.is_number_integer()) return value.get<qint64>();
  bool ok = false;
  const qint64 parsed = textOf(value).toLongLong(&ok, 10);
  return ok ? std::optional(parsed) : std::nullopt;
}

// The panel's own reason when the body gives one, else the given text: never an empty one.
QString reasonOr(const HttpAnswer& answer, const QString& otherwise) {
  return refusalReason(answer.body).value_or(otherwise);
}

// The reason a refused answer gives, for failures passed on unchanged otherwise. A refused login
// (401, 403) stays the transport failure that says so.
std::optional<QString> ownReason(std::exception_ptr failure) {
  // An exception_ptr cannot be inspected directly; throwing it again is the way to learn its type.
  try {
    std::rethrow_exception(failure);
  } catch (const TransportFailure& transport) {
    // The test for a response comes first, because a failure without an answer has neither a
    // status nor a body to read.
    if (!transport.response || transport.response->status == 401 ||
        transport.response->status == 403)
      return std::nullopt;
    return refusalReason(transport.response->body);
  } catch (...) {
    // Reached for the PanelErrors of the build steps too. Having no reason here, they are rethrown
    // by `call` with the text they already carry.
    return std::nullopt;
  }
}

// Turns a yes-or-throw call into one without a result. The task is held by value in this coroutine
// while it is awaited, and its failure passes through the co_await to the caller.
QCoro::Task<> discardValue(QCoro::Task<bool> task) { co_await std::move(task); }

// Status 503 gives "服务器错误 (503)". It is the fallback for endpoints that check the status in their
// own build step.
QString serverErrorText(int status) { return QStringLiteral("服务器错误 (%1)").arg(status); }

// Marks the request so that an answer with a refusing status is handed back as an answer. The
// envelope or build step can then judge the status and read the panel's reason from the body.
HttpRequest anyStatus(HttpRequest request) {
  request.acceptAnyStatus = true;
  return request;
}

// Appends the header to those already on the request. Both callers send a GET with no form fields,
// so the type is not set by `postForm` there.
HttpRequest withFormContentType(HttpRequest request) {
  request.headers.emplaceBack("Content-Type", "application/x-www-form-urlencoded");
  return request;
}

}  // namespace

// The common path of nearly all endpoints: login check, `send`, envelope, build step, and one
// place that turns any failure into what the caller sees. All parameters are by value because the
// endpoint methods return this task without awaiting it, and their own locals are gone when the
// answer arrives.
template <typename T>
QCoro::Task<T> PanelApiClient::call(Endpoint endpoint, HttpRequest request,
                                    std::function<T(const HttpAnswer&)> build) {
  // Failures of the login check, the transport, the envelope and the build step all meet behind
  // the try block, so a PanelError thrown inside goes through the same choice of text as a broken
  // connection.
  std::exception_ptr failure;
  try {
    // Checked before sending, so a call that needs a login makes no request without a token. The
    // passport endpoints leave the text empty and skip the check.
    if (!endpoint.notLoggedIn.isEmpty() && !(co_await authToken())) failWith(endpoint.notLoggedIn);
    const HttpAnswer answer = co_await send(std::move(request));
    const Json& body = answer.body;
    // With Envelope::own both pointers stay null and the body is not touched, which lets the build
    // step deal with a body of any shape. Otherwise they refer to `answer`, which stays alive
    // until the build step is done.
    const Json* message = endpoint.envelope == Envelope::own ? nullptr : member(body, "message");
    const Json* payload = endpoint.envelope == Envelope::own ? nullptr : member(body, "data");
    // A failure with a reason of the panel's own shows it; one without keeps the endpoint's text.
    const auto failWithReasonOr = [&](const QString& otherwise) {
      failWith(refusalReason(body).value_or(otherwise));
    };
    switch (endpoint.envelope) {
      case Envelope::messageUnlessData:
      case Envelope::messageUnlessOkData:
        if (message && (!payload || (endpoint.envelope == Envelope::messageUnlessOkData &&
                                     answer.status != 200)))
          failWithReasonOr(endpoint.abnormal);
        // Past this line both modes guarantee status 200 and data present, which the build steps
        // using `data` rely on. An answer with status 500 that carries data but no message stops
        // here.
        if (answer.status != 200 || !payload) failWithReasonOr(endpoint.abnormal);
        break;
      case Envelope::nonEmptyMessageUnlessData:
        // False counts as missing data only together with a message that has text: {"message":
        // "x", "data": false} fails, while data false on its own goes on to the build step.
        if (message && !textOf(*message).isEmpty() && (!payload || *payload == Json(false)))
          failWithReasonOr(endpoint.abnormal);
        // Data is not required here. A 200 answer with some body but no data still builds if its
        // message is absent or empty.
        if (answer.status != 200 || body.is_null()) failWithReasonOr(endpoint.abnormal);
        break;
      case Envelope::statusThenMessage:
        // The status comes first, so an error page is reported by its number even when its body is
        // empty.
        if (answer.status != 200)
          failWithReasonOr(endpoint.operation + QStringLiteral(": HTTP %1").arg(answer.status));
        // Uses the fixed text directly, since a null body has no reason to look for.
        if (body.is_null()) failWith(endpoint.abnormal);
        // An answer with neither message nor data passes, so build steps that need data must test
        // for it again.
        if (message && !payload) failWithReasonOr(endpoint.abnormal);
        break;
      case Envelope::dataTrue:
        // Only the boolean true passes. The number 1 and the text "true" are different JSON types
        // and compare unequal. The status plays no part in this mode.
        if (!payload || *payload != Json(true)) failWithReasonOr(endpoint.abnormal);
        break;
      case Envelope::own:
        break;
    }
    // Runs inside the try block so that a format error found while building is reported like any
    // other failure. The result must own its values, because `answer` is destroyed with this
    // block.
    co_return build(answer);
  } catch (...) {
    failure = std::current_exception();
  }
  // Callers of these endpoints can still see the type of the transport failure, for example to
  // recognise a refused login. Only a reason given by the panel replaces it with a PanelError.
  if (endpoint.passFailuresOn) {
    if (const auto reason = ownReason(failure)) throw PanelError(*reason);
    std::rethrow_exception(failure);
  }
  // The exception type is always PanelError from here on; only the source of its text differs.
  throw PanelError(endpoint.failureText ? endpoint.failureText(failure)
                                        : panelErrorText(failure, endpoint.operation));
}

// The whole body goes to `fromBody`, not `data(answer)`, because this envelope can let a body
// without data through. Like most endpoint methods this is no coroutine itself: it only prepares
// the arguments and returns the task of `call`.
QCoro::Task<UserInfoResponse> PanelApiClient::fetchUserInfo() {
  return call<UserInfoResponse>(
      {Envelope::nonEmptyMessageUnlessData, appMessages().notLoggedInCannotGetUserInfo(),
       appMessages().getUserInfoFailedServerError(), appMessages().getUserInfoFailed()},
      HttpRequest::get(QStringLiteral("/user/info")),
      [](const HttpAnswer& answer) { return UserInfoResponse::fromBody(answer.body); });
}

QCoro::Task<SubscribeResponse> PanelApiClient::fetchSubscribe() {
  return call<SubscribeResponse>(
      {Envelope::nonEmptyMessageUnlessData, appMessages().notLoggedInCannotGetSubscribe(),
       appMessages().getSubscribeInfoFailedServerError(), appMessages().getSubscribeInfoFailed()},
      HttpRequest::get(QStringLiteral("/user/getSubscribe")),
      [](const HttpAnswer& answer) { return SubscribeResponse::fromBody(answer.body); });
}

// Does not go through `call`, so it reports no error text: no login, a refused request and an
// unexpected format all give nullopt. Callers can treat the figures as simply not available.
QCoro::Task<std::optional<QList<qint64>>> PanelApiClient::fetchStat() {
  if (!(co_await authToken())) co_return std::nullopt;
  try {
    HttpRequest request = HttpRequest::get(QStringLiteral("/user/getStat"));
    const HttpAnswer answer = co_await send(std::move(request));
    const Json* payload = member(answer.body, "data");
    // The order of the tests matters, as the type and size are read only once data is known to
    // exist. At least three entries are needed: a list of two gives nullopt.
    if (!payload || !payload->is_array() || payload->size() <= 2) co_return std::nullopt;
    QList<qint64> stat;
    for (const Json& entry : *payload) {
      const auto number = panel_json::integerOf(entry);
      // One entry that is not an integer discards the whole list, so a caller never gets a
      // shortened one whose positions have shifted.
      if (!number) co_return std::nullopt;
      stat.append(*number);
    }
    co_return stat;
  } catch (const std::exception&) {
    // Covers exceptions derived from std::exception, including those thrown while the answer is
    // read. Others would still reach the caller.
    co_return std::nullopt;
  }
}

// The one text serves both as the fallback for an answer other than data true and as the fallback
// for failed requests. The result is never false: it is true or an exception.
QCoro::Task<bool> PanelApiClient::changePassword(QString oldPassword, QString newPassword) {
  const QString failed = appMessages().changePasswordFailed();
  // `toStdString` gives UTF-8, the encoding JSON text needs, so passwords outside ASCII arrive
  // unchanged.
  Json body = {{"old_password", oldPassword.toStdString()},
               {"new_password", newPassword.toStdString()}};
  return call<bool>(
      {Envelope::dataTrue, appMessages().notLoggedInCannotChangePassword(), failed, failed},
      anyStatus(HttpRequest::postJson(QStringLiteral("/user/changePassword"), std::move(body))),
      [](const HttpAnswer&) { return true; });
}

QCoro::Task<Json> PanelApiClient::fetchCommConfig() {
  // Fetched now and captured by value, because the build step runs after this method has returned.
  // A capture by reference would dangle.
  const QString format = appMessages().getWithdrawConfigFailedFormatError();
  return call<Json>(
      {Envelope::messageUnlessData, appMessages().notLoggedInCannotGetWithdrawConfig(),
       appMessages().getWithdrawConfigFailedServerError(), appMessages().getWithdrawConfigFailed()},
      anyStatus(withFormContentType(HttpRequest::get(QStringLiteral("/user/comm/config")))),
      [format](const HttpAnswer& answer) {
        // `data` may be used twice without a test, since the envelope has already made sure that
        // it is there.
        if (!data(answer).is_object()) failWith(format);
        // The lambda's deduced return type is a plain Json, so this copies the payload out of the
        // answer.
        return data(answer);
      });
}

QCoro::Task<Json> PanelApiClient::fetchNotices() {
  return call<Json>({Envelope::messageUnlessData, appMessages().notLoggedInCannotGetNotice(),
                     appMessages().getNoticeFailedServerError(), appMessages().getNoticeFailed()},
                    HttpRequest::get(QStringLiteral("/user/notice/fetch")), listOfMaps);
}

// The reply is wrapped again as {"data": map}, and the page can rely on a map there even if the
// panel sends a list.
QCoro::Task<Json> PanelApiClient::fetchKnowledgeList(QString language) {
  const QString emptyData = appMessages().getKnowledgeListFailedEmptyData();
  const QString format = appMessages().getKnowledgeListFailedFormatError();
  return call<Json>(
      {Envelope::statusThenMessage, appMessages().notLoggedInCannotGetKnowledgeList(),
       appMessages().getKnowledgeListFailedEmptyResponse(), appMessages().getKnowledgeListFailed()},
      anyStatus(HttpRequest::get(QStringLiteral("/user/knowledge/fetch"),
                                 {{QStringLiteral("language"), language}})),
      [emptyData, format](const HttpAnswer& answer) {
        // Tested again because statusThenMessage lets a body with neither message nor data
        // through.
        const Json* payload = member(answer.body, "data");
        if (!payload) failWith(emptyData);
        // Any list is replaced by an empty map: {"data": []} becomes {"data": {}}. Entries of such
        // a list are not kept.
        if (payload->is_array()) return Json{{"data", Json::object()}};
        if (!payload->is_object()) failWith(format);
        // The double braces matter: they make an object with one key, whereas a single pair of
        // braces would make the list ["data", ...].
        return Json{{"data", *payload}};
      });
}

// Uses the path of the list with an extra id. Unlike there, a list in data is a format error here,
// because a single article has to be a map.
QCoro::Task<Json> PanelApiClient::fetchKnowledgeArticle(qint64 id, QString language) {
  const QString emptyData = appMessages().getKnowledgeDetailFailedEmptyData();
  const QString format = appMessages().getKnowledgeDetailFailedFormatError();
  return call<Json>(
      {Envelope::statusThenMessage, appMessages().notLoggedInCannotGetKnowledgeDetail(),
       appMessages().getKnowledgeDetailFailedEmptyResponse(),
       appMessages().getKnowledgeDetailFailed()},
      anyStatus(HttpRequest::get(
          QStringLiteral("/user/knowledge/fetch"),
          {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("language"), language}})),
      [emptyData, format](const HttpAnswer& answer) {
        const Json* payload = member(answer.body, "data");
        if (!payload) failWith(emptyData);
        if (!payload->is_object()) failWith(format);
        return Json{{"data", *payload}};
      });
}

QCoro::Task<Json> PanelApiClient::fetchPlans() {
  // Waits for one of the pool's slots, which stays taken until the request is finished and is
  // given back on failure too. The slot's token goes into the request so that cancelling the token
  // reaches it.
  return runPooled<Json>([this](std::shared_ptr<CancelToken> token) -> QCoro::Task<Json> {
    HttpRequest request = HttpRequest::get(QStringLiteral("/user/plan/fetch"));
    request.cancelToken = std::move(token);
    // The two empty texts are never read: Envelope::own skips the abnormal text, and passing
    // failures on skips the operation.
    return call<Json>({Envelope::own, appMessages().notLoggedInCannotGetData(), {}, {}, true},
                      std::move(request), [](const HttpAnswer& answer) {
                        // Checks the shape of the body only. Data is neither required nor
                        // unpacked, so the caller has to read it from the map.
                        if (!answer.body.is_object())
                          panel_json::fail("the plan list is not a map");
                        return answer.body;
                      });
  });
}

QCoro::Task<Json> PanelApiClient::fetchPlan(qint64 planId) {
  // Pooled like `fetchPlans`, with the plan id captured by value since the task may wait for a
  // slot long after this method has returned.
  return runPooled<Json>([this, planId](std::shared_ptr<CancelToken> token) -> QCoro::Task<Json> {
    HttpRequest request = HttpRequest::get(QStringLiteral("/user/plan/fetch"),
                                           {{QStringLiteral("id"), QString::number(planId)}});
    request.cancelToken = std::move(token);
    return call<Json>(
        {Envelope::own, appMessages().notLoggedInCannotGetData(), {}, {}, true}, std::move(request),
        [](const HttpAnswer& answer) {
          // Compared as exact text with the panel's message. A panel that words it differently
          // falls through to the general texts below.
          static const QString unknownPlan = QStringLiteral("订阅计划不存在");
          // The type test comes before the lookup because Envelope::own has not looked at the
          // body, which may be a list or plain text.
          const Json* message = answer.body.is_object() ? member(answer.body, "message") : nullptr;
          const bool planUnknown = message && textOf(*message) == unknownPlan;
          if (answer.status == 200) {
            const Json* payload = member(answer.body, "data");
            // Data wins over a message: when both are present with status 200, the plan is
            // returned and the message is ignored.
            if (payload) {
              if (!payload->is_object()) failWith(appMessages().parsePlanDetailFailed());
              return *payload;
            }
            if (planUnknown) failWith(unknownPlan);
            failWith(appMessages().getPlanDetailFailedFormatError());
          }
          if (planUnknown) failWith(unknownPlan);
          // Ends with the bare number, so status 204 gives the general text followed by ": 204".
          failWith(appMessages().getPlanDetailFailed() + QStringLiteral(": %1").arg(answer.status));
        });
  });
}

// Returns the body with its "data" key, although the envelope has already checked that data
// exists. `fetchOrderDetail` returns the contents of data instead, so the two results are read
// differently.
QCoro::Task<Json> PanelApiClient::fetchOrders() {
  return call<Json>(
      {Envelope::messageUnlessData, appMessages().notLoggedInCannotGetOrder(),
       appMessages().getOrderDataFailedServerError(), appMessages().getOrderDataFailed()},
      HttpRequest::get(QStringLiteral("/user/order/fetch")), wholeBody);
}

QCoro::Task<Json> PanelApiClient::fetchOrderDetail(QString tradeNo) {
  return call<Json>(
      {Envelope::messageUnlessOkData, appMessages().notLoggedInCannotGetOrderDetail(),
       appMessages().getOrderDetailFailedServerError(), appMessages().getOrderDetailFailed()},
      anyStatus(HttpRequest::get(QStringLiteral("/user/order/detail"),
                                 {{QStringLiteral("trade_no"), tradeNo}})),
      [](const HttpAnswer& answer) { return dataObject(answer); });
}

// Both 3 and "3" give 3. Data that is not a whole number gives 0, so the caller cannot tell it
// from a real 0.
QCoro::Task<qint64> PanelApiClient::checkOrderStatus(QString tradeNo) {
  return call<qint64>(
      {Envelope::messageUnlessData, appMessages().notLoggedInCannotCheckOrderStatus(),
       appMessages().checkOrderStatusFailedServerError(), appMessages().checkOrderStatusFailed()},
      HttpRequest::get(QStringLiteral("/user/order/check"),
                       {{QStringLiteral("trade_no"), tradeNo}}),
      [](const HttpAnswer& answer) { return parsedInt(data(answer)).value_or(0); });
}

// Gives the text form of data. The coupon field is part of the form even when no coupon was
// chosen.
QCoro::Task<QString> PanelApiClient::saveOrder(QString period, qint64 planId,
                                               std::optional<QString> couponCode) {
  const QString operation = appMessages().createOrderFailed();
  const QString network = appMessages().createOrderFailedNetwork();
  return call<QString>({Envelope::messageUnlessOkData, appMessages().notLoggedInCannotCreateOrder(),
                        appMessages().createOrderFailedServerError(), operation, false,
                        [operation, network](std::exception_ptr failure) {
                          try {
                            // Separates two sources of failure: a request that failed in
                            // transport, and an answer that the envelope or build step turned
                            // down.
                            std::rethrow_exception(failure);
                          } catch (const TransportFailure& transport) {
                            // With an answer at hand the panel's reason comes first. Without one,
                            // for example when no connection was made, only the network text is
                            // left.
                            if (transport.response)
                              return refusalReason(transport.response->body).value_or(network);
                            return network;
                          } catch (...) {
                            // Inside the handler the current exception is the failure passed in,
                            // so a PanelError gets the usual treatment of `panelErrorText`.
                            return panelErrorText(std::current_exception(), operation);
                          }
                        }},
                       anyStatus(HttpRequest::postForm(
                           QStringLiteral("/user/order/save"),
                           {{QStringLiteral("period"), period},
                            {QStringLiteral("plan_id"), QString::number(planId)},
                            {QStringLiteral("coupon_code"), couponCode.value_or(QString())}})),
                       [](const HttpAnswer& answer) { return textOf(data(answer)); });
}

// There are two ways not to succeed: a refused answer throws, while data that is present but not
// truthy returns false. Callers must handle both.
QCoro::Task<bool> PanelApiClient::cancelOrder(QString tradeNo) {
  const QString failed = appMessages().cancelOrderFailed();
  return call<bool>(
      {Envelope::messageUnlessData, appMessages().notLoggedInCannotCancelOrder(), failed, failed},
      anyStatus(HttpRequest::postForm(QStringLiteral("/user/order/cancel"),
                                      {{QStringLiteral("trade_no"), tradeNo}})),
      [](const HttpAnswer& answer) { return truthy(data(answer)); });
}

QCoro::Task<Json> PanelApiClient::checkoutOrder(QString tradeNo, qint64 methodId) {
  HttpRequest request =
      anyStatus(HttpRequest::postForm(QStringLiteral("/user/order/checkout"),
                                      {{QStringLiteral("trade_no"), tradeNo},
                                       {QStringLiteral("method"), QString::number(methodId)}}));
  // Uses the token as it is at the moment of the call and without a scheme word in front. The
  // header is set on the request before `call` makes its own login check.
  if (authToken_) request.headers.emplaceBack("Authorization", authToken_->toUtf8());
  return call<Json>(
      {Envelope::messageUnlessOkData, appMessages().notLoggedInCannotSubmitPayment(),
       appMessages().submitPaymentFailedServerError(), appMessages().submitPaymentFailed()},
      std::move(request), [](const HttpAnswer& answer) {
        // The type stands beside data in the body, not inside it, so it is looked up in the body
        // itself.
        const Json* type = member(answer.body, "type");
        // A missing or unreadable type counts as 1. A type of 0 or "0" is kept as 0 and does not
        // fall back.
        const qint64 kind = type ? parsedInt(*type).value_or(1) : 1;
        return Json{{"type", kind}, {"data", textOf(data(answer)).toStdString()}};
      });
}

// Only the list itself is checked. Its entries may be of any type, unlike those that pass
// `listOfMaps`, so the reader has to test them.
QCoro::Task<Json> PanelApiClient::fetchPaymentMethods() {
  return call<Json>(
      {Envelope::messageUnlessOkData, appMessages().notLoggedInCannotGetPaymentMethod(),
       appMessages().getPaymentMethodFailedServerError(), appMessages().getPaymentMethodFailed()},
      anyStatus(
          withFormContentType(HttpRequest::get(QStringLiteral("/user/order/getPaymentMethod")))),
      dataList);
}

// The coupon is checked for one plan. Data has to be a map with its details: a bare true passes
// the envelope but fails in `dataObject`.
QCoro::Task<Json> PanelApiClient::checkCoupon(QString code, qint64 planId) {
  return call<Json>(
      {Envelope::messageUnlessData, appMessages().notLoggedInCannotCheckCoupon(),
       appMessages().checkCouponFailedServerError(), appMessages().checkCouponFailed()},
      anyStatus(HttpRequest::postForm(
          QStringLiteral("/user/coupon/check"),
          {{QStringLiteral("code"), code}, {QStringLiteral("plan_id"), QString::number(planId)}})),
      [](const HttpAnswer& answer) { return dataObject(answer); });
}

// This path signals success by data true, whereas `redeemGiftCard` looks at a status word. The two
// also name the code differently in their JSON bodies, so they cannot share a request.
QCoro::Task<bool> PanelApiClient::redeemGiftCardLegacy(QString code) {
  const QString failed = appMessages().redeemGiftCardFailed();
  return call<bool>(
      {Envelope::dataTrue, appMessages().notLoggedInCannotRedeemGiftCard(), failed, failed},
      HttpRequest::postJson(QStringLiteral("/user/redeemgiftcard"),
                            {{"giftcard", code.toStdString()}}),
      [](const HttpAnswer&) { return true; });
}

QCoro::Task<bool> PanelApiClient::redeemGiftCard(QString code) {
  const QString failed = appMessages().redeemGiftCardFailed();
  return call<bool>({Envelope::own, appMessages().notLoggedInCannotRedeemGiftCard(), {}, failed},
                    HttpRequest::postJson(QStringLiteral("/user/gift-card/redeem"),
                                          {{"code", code.toStdString()}}),
                    [failed](const HttpAnswer& answer) {
                      // Two different statuses are involved: this one is a field of the body, the
                      // other is the HTTP status. Both must agree, 200 and exactly "success".
                      const Json* status = member(answer.body, "status");
                      if (answer.status == 200 && status && *status == Json("success")) return true;
                      // Never returns false: each other outcome throws, with the panel's reason if
                      // it gives one.
                      failWith(reasonOr(answer, failed));
                    });
}

QCoro::Task<Json> PanelApiClient::fetchInviteCodes() {
  const QString emptyData = appMessages().getInviteCodeFailedEmptyData();
  const QString format = appMessages().getInviteCodeFailedFormatError();
  const QString missing = appMessages().getInviteCodeFailedMissingFields();
  return call<Json>(
      {Envelope::statusThenMessage, appMessages().notLoggedInCannotGetInviteCode(),
       appMessages().getInviteCodeFailedEmptyResponse(), appMessages().getInviteCodeFailed()},
      anyStatus(HttpRequest::get(QStringLiteral("/user/invite/fetch"))),
      [emptyData, format, missing](const HttpAnswer& answer) {
        // The envelope does not promise data, hence the test before the type is read.
        const Json* payload = member(answer.body, "data");
        if (!payload) failWith(emptyData);
        if (!payload->is_object()) failWith(format);
        // Makes sure that both keys exist, so the page can read them directly. What they hold is
        // not checked here.
        if (!payload->contains("codes") || !payload->contains("stat")) failWith(missing);
        return *payload;
      });
}

QCoro::Task<> PanelApiClient::createInviteCode() {
  const QString failed = appMessages().createInviteCodeFailed();
  const QString empty = appMessages().createInviteCodeFailedEmptyResponse();
  const QString invalid = appMessages().createInviteCodeFailedInvalidResponse();
  return discardValue(
      call<bool>({Envelope::own, appMessages().notLoggedInCannotCreateInviteCode(), {}, failed},
                 anyStatus(HttpRequest::get(QStringLiteral("/user/invite/save"))),
                 [failed, empty, invalid](const HttpAnswer& answer) {
                   // The checks go from the outside in, each with its own text: status, empty
                   // body, missing data, then the value of data. Moving the body checks forward
                   // would hide the HTTP status behind a vaguer text.
                   if (answer.status != 200)
                     failWith(reasonOr(answer, serverErrorText(answer.status)));
                   if (answer.body.is_null()) failWith(empty);
                   const Json* payload = member(answer.body, "data");
                   if (!payload) failWith(reasonOr(answer, invalid));
                   // Only the boolean true counts as created. The value goes no further, as
                   // `discardValue` drops it and the caller learns of success by the lack of an
                   // exception.
                   if (*payload == Json(true)) return true;
                   failWith(reasonOr(answer, failed));
                 }));
}

// A body with neither message nor data passes this envelope and is returned as it is, so the
// reader must allow for a missing "data" key.
QCoro::Task<Json> PanelApiClient::fetchCommissionRecords() {
  return call<Json>(
      {Envelope::statusThenMessage, appMessages().notLoggedInCannotGetCommission(),
       appMessages().getCommissionFailedEmptyResponse(), appMessages().getCommissionFailed()},
      anyStatus(HttpRequest::get(QStringLiteral("/user/invite/details"))), wholeBody);
}

QCoro::Task<bool> PanelApiClient::withdrawCommission(QString account, QString method) {
  const QString operation = appMessages().submitWithdrawFailed();
  return call<bool>({Envelope::messageUnlessData, appMessages().notLoggedInCannotSubmitWithdraw(),
                     appMessages().submitWithdrawFailedServerError(), operation, false,
                     [operation](std::exception_ptr failure) {
                       try {
                         // The PanelErrors that arrive here come from the login check or the
                         // envelope. Their text is replaced by one general text, while transport
                         // failures keep the wording of `panelErrorText`.
                         std::rethrow_exception(failure);
                       } catch (const PanelError&) {
                         return appMessages().getApiRequestFailed();
                       } catch (...) {
                         return panelErrorText(std::current_exception(), operation);
                       }
                     }},
                    anyStatus(HttpRequest::postForm(QStringLiteral("/user/ticket/withdraw"),
                                                    {{QStringLiteral("withdraw_account"), account},
                                                     {QStringLiteral("withdraw_method"), method}})),
                    [](const HttpAnswer& answer) { return truthy(data(answer)); });
}

// The amount is sent exactly as given, without conversion or a range check, so the caller has to
// supply the unit the panel expects.
QCoro::Task<bool> PanelApiClient::transferCommission(qint64 amount) {
  return call<bool>({Envelope::messageUnlessData, appMessages().notLoggedInCannotTransfer(),
                     appMessages().transferCommissionFailedServerError(),
                     appMessages().transferCommissionFailed()},
                    anyStatus(HttpRequest::postForm(
                        QStringLiteral("/user/transfer"),
                        {{QStringLiteral("transfer_amount"), QString::number(amount)}})),
                    [](const HttpAnswer& answer) {
                      const bool done = truthy(data(answer));
                      // Logged only for a truthy answer. Data such as false or 0 makes the method
                      // return false without an entry and without an exception.
                      if (done) appLog(QStringLiteral("划转佣金成功"));
                      return done;
                    });
}

QCoro::Task<Json> PanelApiClient::fetchTicketList() {
  return call<Json>(
      {Envelope::messageUnlessData, appMessages().notLoggedInCannotGetTicketList(),
       appMessages().getTicketListFailedServerError(), appMessages().getTicketListFailed()},
      HttpRequest::get(QStringLiteral("/user/ticket/fetch")), listOfMaps);
}

// Uses the path of the ticket list; the id makes the difference. Data must then be a map, where
// the list call demands a list of maps.
QCoro::Task<Json> PanelApiClient::fetchTicketDetail(qint64 ticketId) {
  return call<Json>(
      {Envelope::messageUnlessData, appMessages().notLoggedInCannotGetTicketDetail(),
       appMessages().getTicketDetailFailedServerError(), appMessages().getTicketDetailFailed()},
      HttpRequest::get(QStringLiteral("/user/ticket/fetch"),
                       {{QStringLiteral("id"), QString::number(ticketId)}}),
      [](const HttpAnswer& answer) { return dataObject(answer); });
}

// The loose `nonZero` accepts whatever kind of value the panel sends back for a new ticket. After
// the envelope only false or a numeric zero yields false.
QCoro::Task<bool> PanelApiClient::createTicket(QString subject, int level, QString message) {
  return call<bool>(
      {Envelope::messageUnlessOkData, appMessages().notLoggedInCannotCreateTicket(),
       appMessages().createTicketFailedServerError(), appMessages().createTicketFailed()},
      anyStatus(HttpRequest::postForm(QStringLiteral("/user/ticket/save"),
                                      {{QStringLiteral("subject"), subject},
                                       {QStringLiteral("level"), QString::number(level)},
                                       {QStringLiteral("message"), message}})),
      [](const HttpAnswer& answer) { return nonZero(data(answer)); });
}

QCoro::Task<bool> PanelApiClient::replyTicket(qint64 ticketId, QString message) {
  return call<bool>(
      {Envelope::messageUnlessOkData, appMessages().notLoggedInCannotReplyTicket(),
       appMessages().replyTicketFailedServerError(), appMessages().replyTicketFailed()},
      anyStatus(HttpRequest::postForm(QStringLiteral("/user/ticket/reply"),
                                      {{QStringLiteral("id"), QString::number(ticketId)},
                                       {QStringLiteral("message"), message}})),
      [](const HttpAnswer& answer) { return nonZero(data(answer)); });
}

// Judged like `replyTicket` by `nonZero`, so a refusal throws and only data false or zero returns
// false.
QCoro::Task<bool> PanelApiClient::closeTicket(qint64 ticketId) {
  return call<bool>(
      {Envelope::messageUnlessData, appMessages().notLoggedInCannotCloseTicket(),
       appMessages().closeTicketFailedServerError(), appMessages().closeTicketFailed()},
      anyStatus(HttpRequest::postForm(QStringLiteral("/user/ticket/close"),
                                      {{QStringLiteral("id"), QString::number(ticketId)}})),
      [](const HttpAnswer& answer) { return nonZero(data(answer)); });
}

// Returns the text to show for a successful check-in and throws with the text for a failed one.
QCoro::Task<QString> PanelApiClient::dailyCheckIn() {
  const QString failed = QStringLiteral("签到失败");
  return call<QString>({Envelope::own, QStringLiteral("请先登录"), {}, failed},
                       HttpRequest::get(QStringLiteral("/user/checkin")),
                       [failed](const HttpAnswer& answer) {
                         // Guards the lookups below, since no envelope has looked at the body.
                         if (!answer.body.is_object()) failWith(failed);
                         const Json* message = member(answer.body, "message");
                         // A message with text is the result itself, whatever data holds. The
                         // fixed success text is used only when there is no such message and data
                         // is true.
                         if (message && message->is_string() && !textOf(*message).isEmpty())
                           return textOf(*message);
                         const Json* payload = member(answer.body, "data");
                         if (payload && *payload == Json(true)) return QStringLiteral("签到成功");
                         failWith(reasonOr(answer, failed));
                       });
}

// Works without a login, as the empty first text switches off the token check in `call`.
QCoro::Task<> PanelApiClient::sendEmailVerify(QString email) {
  const QString failed = appMessages().sendEmailCodeFailed();
  return discardValue(call<bool>(
      {Envelope::own, {}, {}, failed},
      anyStatus(HttpRequest::postForm(
          QStringLiteral("/passport/comm/sendEmailVerify"),
          {{QStringLiteral("email"), email}, {QStringLiteral("recaptcha_data"), QString()}})),
      [failed](const HttpAnswer& answer) {
        if (answer.status != 200) failWith(reasonOr(answer, serverErrorText(answer.status)));
        // Presence decides, not the value: data false counts as sent as well.
        if (member(answer.body, "data")) return true;
        failWith(reasonOr(answer, failed));
      }));
}

QCoro::Task<Json> PanelApiClient::registerAccount(QString email, QString password,
                                                  QString inviteCode,
                                                  std::optional<QString> emailCode) {
  return call<Json>({Envelope::own, {}, {}, appMessages().registerFailed()},
                    anyStatus(HttpRequest::postForm(
                        QStringLiteral("/passport/auth/register"),
                        {{QStringLiteral("email"), email},
                         {QStringLiteral("password"), password},
                         {QStringLiteral("invite_code"), inviteCode},
                         {QStringLiteral("email_code"), emailCode.value_or(QString())}})),
                    [](const HttpAnswer& answer) {
                      // Success is told by data being present and not by the status. The whole
                      // body is returned, so the caller reads the login details under "data".
                      if (!member(answer.body, "data"))
                        failWith(reasonOr(answer, QStringLiteral("注册失败，请稍后重试")));
                      return answer.body;
                    });
}

// Needs no token, since the user cannot log in at this point. As with `registerAccount`, any data
// in the answer means success.
QCoro::Task<> PanelApiClient::forgetPassword(QString email, QString password, QString emailCode) {
  return discardValue(call<bool>(
      {Envelope::own, {}, {}, appMessages().resetPasswordFailed()},
      anyStatus(HttpRequest::postForm(QStringLiteral("/passport/auth/forget"),
                                      {{QStringLiteral("email"), email},
                                       {QStringLiteral("password"), password},
                                       {QStringLiteral("email_code"), emailCode}})),
      [](const HttpAnswer& answer) {
        if (member(answer.body, "data")) return true;
        const QString reason = reasonOr(answer, QStringLiteral("重置密码失败，请稍后重试"));
        // Logged before throwing because this is where the panel's reason is at hand; `call`
        // afterwards chooses the text for the page.
        appLog(QStringLiteral("重置密码失败: ") + reason);
        failWith(reason);
      }));
}
