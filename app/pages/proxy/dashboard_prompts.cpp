#include "pages/proxy/dashboard_prompts.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

#include "pages/proxy/check_in_action.h"
#include "panel/api_host_resolver.h"

DashboardPrompts::DashboardPrompts(Services services, Timing timing, QObject* parent)
    : QObject(parent), services_(std::move(services)), timing_(timing) {}

void DashboardPrompts::subscriptionChanged() {
  // A copy: the waiter it resumes may run on while the call is in progress.
  const std::function<void()> notify = onSubscriptionChange_;
  if (notify) notify();
}

QCoro::Task<> DashboardPrompts::start() {
  const QPointer<DashboardPrompts> self(this);
  co_await runChecks();
  // Prompts gone meanwhile tell nothing: the next dashboard's start does.
  if (self && self->services_.over) self->services_.over();
}

QCoro::Task<> DashboardPrompts::runChecks() {
  const QPointer<DashboardPrompts> self(this);
  co_await QCoro::sleepFor(timing_.startDelay);
  if (!self || (services_.noticeDone && services_.checkInDone)) co_return;
  bool offered = false;
  try {
    offered = co_await services_.loadCheckInOffered();
  } catch (...) {
    co_return;
  }
  if (!self) co_return;
  auto notice = maybeShowNoticePopup();
  auto checkIn = maybeShowCheckInReminder(offered);
  co_await std::move(notice);
  co_await std::move(checkIn);
}

QCoro::Task<> DashboardPrompts::maybeShowNoticePopup() {
  const std::shared_ptr<SettleSignal> settled = noticeSettled_;
  bool& done = services_.noticeDone;
  if (done) {
    settled->settle();
    co_return;
  }
  const QPointer<DashboardPrompts> self(this);
  std::optional<PanelNotice> notice;
  try {
    const Json notices = co_await services_.fetchNotices();
    notice = popupNotice(notices);
  } catch (...) {
    // A failure ends the attempt; the flag stays for a later dashboard.
    settled->settle();
    co_return;
  }
  if (!self || !notice) {
    done = true;
    settled->settle();
    co_return;
  }
  co_await QCoro::sleepFor(timing_.noticeDelay);
  // Gone before the popup: the flag stays, so a later dashboard tries again.
  if (!self || done) {
    settled->settle();
    co_return;
  }
  done = true;
  co_await services_.showNotice(*notice);
  settled->settle();
}

QCoro::Task<> DashboardPrompts::maybeShowCheckInReminder(bool offered) {
  if (services_.checkInDone) co_return;
  if (!offered) {
    services_.checkInDone = true;
    co_return;
  }
  const QPointer<DashboardPrompts> self(this);
  const std::optional<SubscribeInfo> subscription = co_await awaitSubscription();
  if (!self || services_.checkInDone) co_return;
  const QDateTime now = services_.now();
  if (!hasValidPlan(subscription, now)) {
    services_.checkInDone = true;
    co_return;
  }
  const QString email = services_.email();
  const QString key =
      CheckInAction::keyFor(email.isEmpty() ? std::nullopt : std::optional<QString>(email));
  services_.checkInDone = true;
  if (services_.storedPreference(key) == now.date().toString(Qt::ISODate)) co_return;
  const std::shared_ptr<SettleSignal> noticeSettled = noticeSettled_;
  co_await QCoro::sleepFor(timing_.checkInDelay);
  if (!self) co_return;
  // One dialog after the other: the check-in comes once the notice popup has closed.
  co_await noticeSettled->wait();
  if (self) co_await services_.showCheckIn(key);
}

QCoro::Task<std::optional<SubscribeInfo>> DashboardPrompts::awaitSubscription() {
  std::optional<SubscribeInfo> held = services_.subscription();
  if (held) co_return held;
  const QPointer<DashboardPrompts> self(this);
  // Settles at the subscription's next change or after the wait, whichever comes first.
  const auto changed = std::make_shared<SettleSignal>();
  // No context object: the timer resumes the wait also after the prompts are gone.
  QTimer::singleShot(timing_.subscriptionWait, [changed] { changed->settle(); });
  onSubscriptionChange_ = [changed] { changed->settle(); };
  co_await changed->wait();
  if (!self) co_return std::nullopt;
  held = services_.subscription();
  co_return held;
}

QCoro::Task<bool> checkInOffered(ApiHostResolver& resolver) {
  const RemoteConfig config = co_await resolver.loadRemoteConfig();
  co_return config.checkIn == 1;
}

bool hasValidPlan(const std::optional<SubscribeInfo>& subscription, const QDateTime& now) {
  if (!subscription || !subscription->expiredAt || *subscription->expiredAt == 0) return false;
  return now.toSecsSinceEpoch() < *subscription->expiredAt;
}
