/*
 * Sends the daily check-in and keeps its outcome for a view to read, emitting changed() when the
 * request starts and again when it ends.
 */
#include "pages/proxy/check_in_action.h"

#include <QPointer>

#include "panel/panel_api_client.h"

QString CheckInAction::keyFor(const std::optional<QString>& email) {
  QString key = QStringLiteral("checkin_last_shown_date");
  if (email && !email->isEmpty()) key += u'_' + *email;
  return key;
}

CheckInAction::CheckInAction(QString key, Services services, QObject* parent)
    : QObject(parent), key_(std::move(key)), services_(std::move(services)) {}

QCoro::Task<> CheckInAction::submit() {
  // A failure leaves success_ false, so submitting again is possible after it.
  if (busy_ || success_) co_return;
  const QPointer<CheckInAction> self(this);
  busy_ = true;
  emit changed();
  std::optional<QString> answer;
  std::exception_ptr failure;
  try {
    answer = co_await services_.dailyCheckIn();
  } catch (...) {
    failure = std::current_exception();
  }
  // The action may be destroyed while the request runs; no member may be touched then.
  if (!self) co_return;
  busy_ = false;
  if (failure) {
    message_ = failureTextForm(failure);
  } else {
    // The first ten characters of an ISO date-time are its yyyy-MM-dd part, so the time of day is
    // dropped.
    services_.storePreference(key_, services_.now().toString(Qt::ISODate).left(10));
    success_ = true;
    message_ = answer;
  }
  emit changed();
}
