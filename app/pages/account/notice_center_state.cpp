/*
 * Runs the notice load as a coroutine and reports it by signal: an accepted load emits changed()
 * once when it starts and, if the object still exists, once when it ends, each time with the flags
 * already set.
 */
#include "pages/account/notice_center_state.h"

#include <QPointer>

#include "pages/account/account_services.h"
#include "pages/account/notice_records.h"

namespace {

constexpr qint64 kRefreshGapMs = 2000;

}  // namespace

NoticeCenterState::NoticeCenterState(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

void NoticeCenterState::toggle(int position) {
  if (!expanded_.remove(position)) expanded_.insert(position);
  emit toggled(position);
}

QCoro::Task<> NoticeCenterState::load() {
  const qint64 now = services_.now();
  // The first load passes whatever the clock says. After one accepted at 10000, a call at 11500 is
  // refused (1500 < 2000) and one at 12000 runs, even if the earlier load failed.
  if (lastRefreshAt_ && now - *lastRefreshAt_ < kRefreshGapMs) {
    emit refusedTooSoon();
    co_return;
  }
  lastRefreshAt_ = now;
  QPointer<NoticeCenterState> self(this);
  if (notices_.isEmpty()) isLoading_ = true;
  errorText_.reset();
  isRefreshing_ = true;
  emit changed();
  // Copied into the coroutine frame so that the function outlives this object if it is deleted
  // during the wait.
  const auto fetch = services_.fetchNotices;
  std::optional<QList<Json>> loaded;
  std::optional<QString> failure;
  try {
    const Json answer = co_await fetch();
    loaded = visibleNotices(answer);
  } catch (...) {
    failure = shownFailureText(std::current_exception());
  }
  if (!self) co_return;
  if (loaded) {
    notices_ = *loaded;
    expanded_.clear();
  }
  errorText_ = failure;
  isLoading_ = false;
  isRefreshing_ = false;
  emit changed();
}
