/*
 * Fetches the traffic log from the panel and formats its figures for display. A missing sign-in, a
 * failed request and an unusable answer all reach the caller as a PanelError with a text to show.
 */
#include "pages/support/traffic_log.h"

#include <QDateTime>
#include <array>

#include "l10n/message_catalogue.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"

namespace {

QList<TrafficLog> logsOf(const Json& body) {
  const AppMessages& m = appMessages();
  if (!body.is_object()) throw PanelError(m.getTrafficLogFailed());
  const auto data = body.find("data");
  // Without data the panel's own message is preferred: a null "data" with "message" set to "Busy"
  // throws "Busy".
  if (data == body.end() || data->is_null()) {
    const auto message = body.find("message");
    if (message != body.end() && message->is_string()) throw PanelError(message->get<QString>());
    throw PanelError(m.getTrafficLogFailed());
  }
  return data->get<QList<TrafficLog>>();
}

}  // namespace

QCoro::Task<QList<TrafficLog>> fetchTrafficLog(PanelApiClient& panel) {
  const AppMessages& m = appMessages();
  if (!co_await panel.authToken()) throw PanelError(m.notLoggedInCannotGetTrafficLog());
  QList<TrafficLog> logs;
  try {
    const HttpAnswer answer =
        co_await panel.send(HttpRequest::get(QStringLiteral("/user/stat/getTrafficLog")));
    logs = logsOf(answer.body);
  } catch (...) {
    // Conversion errors from logsOf() are caught here too, so callers need to expect just one
    // error type.
    throw PanelError(panelErrorText(std::current_exception(), m.getTrafficLogFailed()));
  }
  co_return logs;
}

QString formatTrafficBytes(qint64 bytes) {
  constexpr qint64 kKilo = 1024;
  if (bytes < kKilo) return QStringLiteral("%1 B").arg(bytes);
  const std::array<const char*, 3> units{"KB", "MB", "GB"};
  double value = double(bytes) / kKilo;
  std::size_t unit = 0;
  // Stops at the last unit: 1536 gives "1.50 KB", and 5 × 1024⁴ bytes gives "5120.00 GB".
  while (value >= kKilo && unit + 1 < units.size()) {
    value /= kKilo;
    ++unit;
  }
  return QStringLiteral("%1 %2").arg(value, 0, 'f', 2).arg(QLatin1String(units[unit]));
}

QString formatTrafficDate(qint64 seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(
      QStringLiteral("yyyy-MM-dd"));
}
