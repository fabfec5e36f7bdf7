/*
 * Turns typed calls into requests on the core connection and turns the replies back into typed
 * values. Each operation packs its arguments as JSON, passes them to invokeCore and reads the
 * optional reply through a small set of helpers for flags, texts and JSON records. A missing or
 * unreadable reply becomes a default value or an empty optional instead of an exception. The
 * connection is the only state, and its timing settings bound the start, stop and delay test
 * calls.
 */
#include "core/core_client.h"

#include <QCoroFuture>
#include <QtConcurrent>
#include <variant>

#include "base/app_logger.h"
#include "core/core_event_stream.h"
#include "core/core_line_decoder.h"

namespace {

// An argument record travels as its JSON text.
template <typename Params>
Json argumentText(const Params& params) {
  // The inner dump makes the text and the outer Json wraps it as a string value, so {"a":1} is
  // sent as "{\"a\":1}" and not as a nested object.
  return Json(Json(params).dump());
}

// No reply and a reply that is not a boolean both read as false; callers that must tell silence
// from refusal check the reply first, as answeredFlag does.
bool flagOf(const std::optional<ActionResult>& reply) {
  return reply && reply->data.is_boolean() && reply->data.get<bool>();
}

// An error text: empty on success. Data of another kind is shown as its JSON text.
QString textOf(const std::optional<ActionResult>& reply) {
  // A missing reply looks the same as success here. Methods for which that matters test the reply
  // before they call this.
  if (!reply || reply->data.is_null()) return QString();
  if (reply->data.is_string())
    return QString::fromStdString(reply->data.get_ref<const std::string&>());
  return QString::fromStdString(reply->data.dump());
}

// Reads reply data as T; a reply of another shape is logged and gives nothing.
template <typename T>
std::optional<T> readReply(ActionMethod method, const Json& data) {
  // get throws when a field is missing or has the wrong type; catching it here keeps a malformed
  // reply from reaching the caller as an exception.
  try {
    return data.get<T>();
  } catch (const std::exception& error) {
    appLog(QStringLiteral("Core reply to %1 unreadable: %2")
               .arg(enumToWire(method), QString::fromUtf8(error.what())),
           LogLevel::warning);
    return std::nullopt;
  }
}

// Reads reply data as T on a worker, which also frees it: the answer of a large profile runs to
// tens of megabytes. The failure is logged here, on the caller's thread.
template <typename T>
QCoro::Task<std::optional<T>> readReplyInBackground(ActionMethod method, Json data) {
  using Outcome = std::variant<T, QString>;
  // The lambda is mutable so that it can release its own data. The outcome travels by shared
  // pointer, so the future hands over a pointer and not a copy of the whole record.
  QFuture<std::shared_ptr<Outcome>> read = QtConcurrent::run([data = std::move(data)]() mutable {
    auto outcome = std::make_shared<Outcome>(QString());
    try {
      *outcome = data.get<T>();
    } catch (const std::exception& error) {
      *outcome = QString::fromUtf8(error.what());
    }
    // Freed here on the worker; left to the lambda's destructor, the large tree could be torn down
    // on another thread.
    data = Json();
    return outcome;
  });
  const std::shared_ptr<Outcome> outcome = co_await read;
  // The text alternative marks a failure, so T itself must not be QString: the variant would then
  // hold the same type twice and this would not compile.
  if (const QString* error = std::get_if<QString>(outcome.get())) {
    appLog(QStringLiteral("Core reply to %1 unreadable: %2").arg(enumToWire(method), *error),
           LogLevel::warning);
    co_return std::nullopt;
  }
  co_return std::move(std::get<T>(*outcome));
}

// Reply data that is itself a JSON text, decoded (on a worker when long) and read as T;
// the empty text, or no reply, gives nothing.
template <typename T>
QCoro::Task<std::optional<T>> readJsonTextReply(ActionMethod method,
                                                std::optional<ActionResult> reply) {
  // Data that arrives as an object instead of a text is dumped by textOf and parsed again below,
  // so both forms are read.
  const QString text = textOf(reply);
  if (text.isEmpty()) co_return std::nullopt;
  const std::optional<Json> json = co_await parseJsonInBackgroundIfLarge(text.toUtf8());
  if (!json) {
    appLog(QStringLiteral("Core reply to %1 is not JSON").arg(enumToWire(method)),
           LogLevel::warning);
    co_return std::nullopt;
  }
  // Only the parsing may move to a worker; the conversion to T runs on the caller's thread.
  co_return readReply<T>(method, *json);
}

}  // namespace

CoreClient& CoreClient::instance() {
  // Created on first use and never deleted, so no destructor runs at exit while other static
  // objects are going away.
  static CoreClient* client = new CoreClient(CoreEventStream::instance());
  return *client;
}

CoreClient::CoreClient(CoreEventStream& events, CoreTiming timing)
    : connection_(std::make_unique<CoreConnection>(events, timing)) {}

// Gives false for a missing reply as well, so it suits calls where silence and refusal are handled
// alike.
QCoro::Task<bool> CoreClient::invokeForFlag(ActionMethod method, Json data) {
  co_return flagOf(co_await connection_->invokeCore(method, std::move(data)));
}

QCoro::Task<std::optional<bool>> CoreClient::answeredFlag(ActionMethod method,
                                                          std::chrono::milliseconds bound,
                                                          Json data) {
  const std::optional<ActionResult> reply =
      co_await connection_->invokeCore(method, std::move(data), bound);
  // None means the core did not answer within the bound, while false means that it answered with
  // something other than true.
  if (!reply) co_return std::nullopt;
  co_return flagOf(reply);
}

QCoro::Task<QString> CoreClient::invokeForText(ActionMethod method, Json data) {
  co_return textOf(co_await connection_->invokeCore(method, std::move(data)));
}

void CoreClient::send(ActionMethod method) {
  // Not awaited: the reply, if any, is of no use.
  auto request = connection_->invokeCore(method);
}

QCoro::Task<std::optional<bool>> CoreClient::initClash(InitParams params) {
  // The parameters are turned into text before this returns, so the task does not depend on the
  // local params.
  return answeredFlag(ActionMethod::initClash, connection_->timing().startAnswerWait,
                      argumentText(params));
}

QCoro::Task<std::optional<bool>> CoreClient::getIsInit() {
  return answeredFlag(ActionMethod::getIsInit, connection_->timing().startAnswerWait);
}

QCoro::Task<std::optional<QString>> CoreClient::setupConfig(SetupParams params,
                                                            std::function<void()> onStarted) {
  // The call starts the request and the await comes later, which is what lets onStarted run in
  // between. Awaiting in this line would delay it until the reply.
  auto request = connection_->invokeCore(ActionMethod::setupConfig, argumentText(params));
  if (onStarted) onStarted();
  const std::optional<ActionResult> reply = co_await std::move(request);
  // Kept apart from the empty text, which means that the core took the configuration.
  if (!reply) co_return std::nullopt;
  co_return textOf(reply);
}

QCoro::Task<QString> CoreClient::updateConfig(UpdateParams params) {
  return invokeForText(ActionMethod::updateConfig, argumentText(params));
}

QCoro::Task<std::optional<QString>> CoreClient::validateConfig(QString path) {
  const auto reply = co_await connection_->invokeCore(ActionMethod::validateConfig, path);
  if (!reply) co_return std::nullopt;
  co_return textOf(reply);
}

QCoro::Task<std::optional<Result<Json>>> CoreClient::getConfig(QString path) {
  std::optional<ActionResult> reply =
      co_await connection_->invokeCore(ActionMethod::getConfig, path);
  // Only a reply naming getConfig becomes a result; anything else counts as no reply.
  if (!reply || reply->method != ActionMethod::getConfig) co_return std::nullopt;
  // An error reply carries its message in the same data field that holds the parsed profile on
  // success, so the code has to be checked before data is used.
  if (reply->code == ResultType::error) co_return Result<Json>::error(textOf(reply));
  co_return Result<Json>::success(std::move(reply->data));
}

QCoro::Task<ProxiesData> CoreClient::getProxies() {
  std::optional<ActionResult> reply = co_await connection_->invokeCore(ActionMethod::getProxies);
  if (!reply) co_return ProxiesData{};
  // The data is moved out and the reply dropped before the wait, so only the worker holds the
  // large tree and can free it.
  Json data = std::move(reply->data);
  reply.reset();
  co_return (co_await readReplyInBackground<ProxiesData>(ActionMethod::getProxies, std::move(data)))
      .value_or(ProxiesData{});
}

QCoro::Task<QString> CoreClient::changeProxy(ChangeProxyParams params) {
  return invokeForText(ActionMethod::changeProxy, argumentText(params));
}

QCoro::Task<bool> CoreClient::closeConnections() {
  return invokeForFlag(ActionMethod::closeConnections);
}

QCoro::Task<bool> CoreClient::resetConnections() {
  return invokeForFlag(ActionMethod::resetConnections);
}

QCoro::Task<QString> CoreClient::asyncTestDelay(QString proxyName, QString testUrl) {
  Json request = Json::object();
  request["proxy-name"] = proxyName;
  request["timeout"] = 5000;
  request["test-url"] = testUrl;
  // The wait for the reply has its own limit, separate from the timeout of 5000 that is sent to
  // the core inside the request.
  const auto reply = co_await connection_->invokeCore(ActionMethod::asyncTestDelay, request.dump(),
                                                      connection_->timing().delayTestTimeout);
  if (reply && reply->data.is_string())
    co_return QString::fromStdString(reply->data.get_ref<const std::string&>());
  // The fallback names the proxy and the address, so the caller can match a failed test to its
  // entry just like an answered one.
  Json failed = Json::object();
  failed["name"] = proxyName;
  failed["url"] = testUrl;
  failed["value"] = -1;
  co_return QString::fromStdString(failed.dump());
}

QCoro::Task<Traffic> CoreClient::invokeForTraffic(ActionMethod method, bool onlyStatisticsProxy) {
  // The flag goes out as a bare JSON boolean, but the answer comes back as JSON text and needs the
  // text reader. An unreadable answer gives a default Traffic.
  auto reply = co_await connection_->invokeCore(method, onlyStatisticsProxy);
  co_return (co_await readJsonTextReply<Traffic>(method, std::move(reply))).value_or(Traffic{});
}

QCoro::Task<Traffic> CoreClient::getTraffic(bool onlyStatisticsProxy) {
  return invokeForTraffic(ActionMethod::getTraffic, onlyStatisticsProxy);
}

QCoro::Task<Traffic> CoreClient::getTotalTraffic(bool onlyStatisticsProxy) {
  return invokeForTraffic(ActionMethod::getTotalTraffic, onlyStatisticsProxy);
}

void CoreClient::resetTraffic() { send(ActionMethod::resetTraffic); }

void CoreClient::startLog() { send(ActionMethod::startLog); }

void CoreClient::stopLog() { send(ActionMethod::stopLog); }

QCoro::Task<std::optional<bool>> CoreClient::startListener() {
  return answeredFlag(ActionMethod::startListener, connection_->timing().startAnswerWait);
}

QCoro::Task<std::optional<bool>> CoreClient::stopListener() {
  return answeredFlag(ActionMethod::stopListener, connection_->timing().stopAnswerWait);
}

QCoro::Task<QList<ExternalProvider>> CoreClient::getExternalProviders() {
  auto reply = co_await connection_->invokeCore(ActionMethod::getExternalProviders);
  // The list is read as a whole: one entry that cannot be converted makes the result empty and not
  // merely shorter.
  co_return (co_await readJsonTextReply<QList<ExternalProvider>>(ActionMethod::getExternalProviders,
                                                                 std::move(reply)))
      .value_or(QList<ExternalProvider>{});
}

QCoro::Task<std::optional<ExternalProvider>> CoreClient::getExternalProvider(QString name) {
  auto reply = co_await connection_->invokeCore(ActionMethod::getExternalProvider, name);
  // Passed on without a default, so the caller can tell an absent or unreadable provider from a
  // real one.
  co_return co_await readJsonTextReply<ExternalProvider>(ActionMethod::getExternalProvider,
                                                         std::move(reply));
}

QCoro::Task<QString> CoreClient::updateGeoData(UpdateGeoDataParams params) {
  return invokeForText(ActionMethod::updateGeoData, argumentText(params));
}

QCoro::Task<QString> CoreClient::deleteFile(QString path) {
  // The empty text stands for success and also for no reply; any other text is the core's
  // complaint, which cleanOrphanFiles throws.
  return invokeForText(ActionMethod::deleteFile, path);
}

// Gives false when the core goes down without replying, so the flag does not tell whether the
// crash took place.
QCoro::Task<bool> CoreClient::crash() { return invokeForFlag(ActionMethod::crash); }
