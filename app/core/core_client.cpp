#include "core/core_client.h"

#include "core/core_event_stream.h"

namespace {

// An argument record travels as its JSON text.
template <typename Params>
Json argumentText(const Params& params) {
  return Json(Json(params).dump());
}

bool flagOf(const std::optional<ActionResult>& reply) {
  return reply && reply->data.is_boolean() && reply->data.get<bool>();
}

// An error text: empty on success. Data of another kind is shown as its JSON text.
QString textOf(const std::optional<ActionResult>& reply) {
  if (!reply || reply->data.is_null()) return QString();
  if (reply->data.is_string())
    return QString::fromStdString(reply->data.get_ref<const std::string&>());
  return QString::fromStdString(reply->data.dump());
}

}  // namespace

CoreClient& CoreClient::instance() {
  static CoreClient* client = new CoreClient(CoreEventStream::instance());
  return *client;
}

CoreClient::CoreClient(CoreEventStream& events, CoreTiming timing)
    : connection_(std::make_unique<CoreConnection>(events, timing)) {}

QCoro::Task<bool> CoreClient::invokeForFlag(ActionMethod method, Json data) {
  co_return flagOf(co_await connection_->invokeCore(method, std::move(data)));
}

QCoro::Task<QString> CoreClient::invokeForText(ActionMethod method, Json data) {
  co_return textOf(co_await connection_->invokeCore(method, std::move(data)));
}

void CoreClient::send(ActionMethod method) {
  // Not awaited: the reply, if any, is of no use.
  auto request = connection_->invokeCore(method);
}

QCoro::Task<bool> CoreClient::initClash(InitParams params) {
  return invokeForFlag(ActionMethod::initClash, argumentText(params));
}

QCoro::Task<bool> CoreClient::getIsInit() { return invokeForFlag(ActionMethod::getIsInit); }

QCoro::Task<QString> CoreClient::setupConfig(SetupParams params, std::function<void()> onStarted) {
  auto request = connection_->invokeCore(ActionMethod::setupConfig, argumentText(params));
  if (onStarted) onStarted();
  co_return textOf(co_await std::move(request));
}

QCoro::Task<QString> CoreClient::validateConfig(QString path) {
  return invokeForText(ActionMethod::validateConfig, path);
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
  const auto reply = co_await connection_->invokeCore(ActionMethod::asyncTestDelay, request.dump(),
                                                      connection_->timing().delayTestTimeout);
  if (reply && reply->data.is_string())
    co_return QString::fromStdString(reply->data.get_ref<const std::string&>());
  Json failed = Json::object();
  failed["name"] = proxyName;
  failed["url"] = testUrl;
  failed["value"] = -1;
  co_return QString::fromStdString(failed.dump());
}

void CoreClient::resetTraffic() { send(ActionMethod::resetTraffic); }

void CoreClient::startLog() { send(ActionMethod::startLog); }

void CoreClient::stopLog() { send(ActionMethod::stopLog); }

QCoro::Task<bool> CoreClient::startListener() { return invokeForFlag(ActionMethod::startListener); }

QCoro::Task<bool> CoreClient::stopListener() { return invokeForFlag(ActionMethod::stopListener); }

QCoro::Task<QString> CoreClient::updateGeoData(UpdateGeoDataParams params) {
  return invokeForText(ActionMethod::updateGeoData, argumentText(params));
}

QCoro::Task<QString> CoreClient::deleteFile(QString path) {
  return invokeForText(ActionMethod::deleteFile, path);
}

QCoro::Task<bool> CoreClient::crash() { return invokeForFlag(ActionMethod::crash); }
