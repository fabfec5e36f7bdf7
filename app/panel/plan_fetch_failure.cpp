#include "panel/plan_fetch_failure.h"

#include "l10n/message_catalogue.h"
#include "panel/panel_api_client.h"
#include "panel/transport_failure.h"

namespace {

const QString kPlanNotFound = QStringLiteral("订阅计划不存在");

bool answerSaysPlanNotFound(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const TransportFailure& transport) {
    if (!transport.response || !transport.response->body.is_object()) return false;
    const Json& body = transport.response->body;
    const auto message = body.find("message");
    return message != body.end() && message->is_string() &&
           QString::fromStdString(message->get<std::string>()) == kPlanNotFound;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool isPlanNotFoundError(std::exception_ptr failure) {
  return failureTextForm(failure).contains(kPlanNotFound) || answerSaysPlanNotFound(failure);
}

QString planInfoFailureText(std::exception_ptr failure) {
  // The failure's names are read before "Exception: " is taken out, which would turn
  // "SocketException: ..." into "Socket...".
  const QString original = failureTextForm(failure);
  const auto& texts = appMessages();
  // A transport failure names its time-out kind ("[receiveTimeout]"); the app's own time limit
  // ("Request timeout, ...") is shown as it is.
  if (original.contains(QStringLiteral("TimeoutException")) ||
      original.contains(QStringLiteral("Timeout]")))
    return texts.networkConnectionTimeout();
  if (original.contains(QStringLiteral("SocketException")) ||
      original.contains(QStringLiteral("[connectionError]")))
    return texts.networkConnectionFailed();
  if (original.contains(QStringLiteral("未登录"))) return texts.loginStatusExpired();
  return QString(original).remove(QStringLiteral("Exception: "));
}
