/*
 * Loads the traffic log and tracks loading, refreshing and the error text for the page. Coroutines
 * recheck a QPointer after each wait, as the object may have been destroyed.
 */
#include "pages/support/traffic_log_page_state.h"

#include <QCoroTimer>
#include <QPointer>

#include "panel/panel_api_client.h"

TrafficLogPageState::TrafficLogPageState(PanelApiClient& panel, SupportTiming timing,
                                         QObject* parent)
    : QObject(parent), panel_(panel), timing_(std::move(timing)) {}

QCoro::Task<> TrafficLogPageState::loadTrafficLog() {
  QPointer<TrafficLogPageState> self = this;
  loading_ = true;
  errorText_.reset();
  emit changed();
  std::exception_ptr error;
  QList<TrafficLog> logs;
  try {
    logs = co_await fetchTrafficLog(panel_);
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  loading_ = false;
  // A failure keeps the earlier logs_ next to the error.
  if (error)
    errorText_ = failureTextForm(error);
  else
    logs_ = logs;
  emit changed();
}

QCoro::Task<> TrafficLogPageState::refreshTrafficLog() {
  if (refreshing_) co_return;
  QPointer<TrafficLogPageState> self = this;
  refreshing_ = true;
  emit changed();
  co_await loadTrafficLog();
  if (!self) co_return;
  // Keeps refreshing_ set for a further moment after the load ends, however fast the answer came.
  co_await QCoro::sleepFor(timing_.trafficRefreshHold);
  if (!self) co_return;
  refreshing_ = false;
  emit changed();
}
