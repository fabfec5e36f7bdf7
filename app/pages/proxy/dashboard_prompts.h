#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "base/json.h"
#include "base/settle_signal.h"
#include "pages/proxy/panel_notice.h"
#include "panel/subscribe_info.h"

class ApiHostResolver;

// What the dashboard offers once per run when it is first shown: 0.5 s after its start and the
// remote configuration's load, the panel's first popup notice (0.5 s after its answer) and the
// daily check-in (0.8 s later), when the configuration offers it, the plan is valid and the
// account has not checked in today. The check-in waits until the notice is known and its popup
// closed. Destroying the prompts before a wait ends shows nothing. Once both checks are over
// (shown and closed, not due, or failed) the prompts say so.
class DashboardPrompts : public QObject {
  Q_OBJECT

 public:
  struct Timing {
    std::chrono::milliseconds startDelay{500};
    std::chrono::milliseconds noticeDelay{500};
    std::chrono::milliseconds checkInDelay{800};
    // How long the check-in waits for the account's subscription when none is held yet.
    std::chrono::milliseconds subscriptionWait{5000};
  };

  struct Services {
    // Whether the remote configuration offers the check-in ("checkIn" 1); a failure stops both.
    std::function<QCoro::Task<bool>()> loadCheckInOffered;
    // The panel's notices (a failure shows nothing).
    std::function<QCoro::Task<Json>()> fetchNotices;
    // Shows the popup; done when it closes.
    std::function<QCoro::Task<>(const PanelNotice&)> showNotice;
    // The account's subscription now; `subscriptionChanged` is emitted when it changes.
    std::function<std::optional<SubscribeInfo>()> subscription;
    // The e-mail of the account data (empty when unknown).
    std::function<QString()> email;
    std::function<std::optional<QString>(const QString& key)> storedPreference;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Shows the check-in dialog that stores its day under the key; done when it closes.
    std::function<QCoro::Task<>(const QString& key)> showCheckIn;
    // The run's flags: set once each check is finished.
    bool& noticeDone;
    bool& checkInDone;
    // Told when both checks of a start are over.
    std::function<void()> over = {};
  };

  DashboardPrompts(Services services, Timing timing, QObject* parent = nullptr);
  explicit DashboardPrompts(Services services, QObject* parent = nullptr)
      : DashboardPrompts(std::move(services), Timing{}, parent) {}

  const Services& services() const { return services_; }

  // The dashboard's start of both checks (those finished this run do nothing).
  QCoro::Task<> start();

  // For the owner of the subscription state: it changed.
  void subscriptionChanged();

 private:
  QCoro::Task<> runChecks();
  QCoro::Task<> maybeShowNoticePopup();
  QCoro::Task<> maybeShowCheckInReminder(bool offered);
  QCoro::Task<std::optional<SubscribeInfo>> awaitSubscription();

  Services services_;
  Timing timing_;
  std::function<void()> onSubscriptionChange_;
  // Settles once the notice check of this start is finished and its popup closed.
  std::shared_ptr<SettleSignal> noticeSettled_ = std::make_shared<SettleSignal>();
};

// Loads the remote configuration and tells whether it offers the check-in ("checkIn" 1).
QCoro::Task<bool> checkInOffered(ApiHostResolver& resolver);

// Whether an account with this subscription is offered the check-in on the day of `now`: its
// plan has an end date in the future.
bool hasValidPlan(const std::optional<SubscribeInfo>& subscription, const QDateTime& now);
