/*
 * Works out which periods of a plan can be bought, prices the selected one after the coupon, and
 * runs the reload, the coupon check and the order. Construction offers the periods as for an
 * unknown subscription; setSubscription later rebuilds them and carries the selection over by its
 * price key. Each request raises its busy flag and emits changed, waits, and then checks through a
 * QPointer that the object still exists before it clears the flag. Request failures are caught and
 * turned into text for the page.
 */
#include "pages/store/plan_purchase.h"

#include <QPointer>
#include <algorithm>

#include "l10n/message_catalogue.h"
#include "pages/store/commerce_labels.h"
#include "pages/store/failure_text.h"
#include "pages/store/store_amounts.h"
#include "panel/panel_api_client.h"

using namespace std::chrono_literals;

bool isResetEligible(const Plan& plan, const std::optional<SubscribeInfo>& subscription,
                     qint64 nowSeconds) {
  // A subscription without an expiry is not eligible, and the second of expiry itself still is. A
  // zero allowance must be refused here, because the comparison below would read 0 >= 0 and pass.
  // With an allowance of 100, use of 79 gives 395 >= 400 and fails, while 80 gives 400 >= 400 and
  // passes.
  if (!subscription || !plan.resetPrice || subscription->plan.id != plan.id ||
      !subscription->expiredAt || !plan.renew || nowSeconds > *subscription->expiredAt ||
      subscription->transferEnable <= 0)
    return false;
  // (u + d) / transfer_enable >= 0.8, in whole bytes.
  return 5 * (subscription->u + subscription->d) >= 4 * subscription->transferEnable;
}

QList<PeriodOption> buildPeriodOptions(const Plan& plan,
                                       const std::optional<SubscribeInfo>& subscription,
                                       qint64 nowSeconds) {
  QList<PeriodOption> options;
  for (const QString& key : periodKeys()) {
    const auto price = plan.price(key);
    if (!price) continue;
    // A priced key other than the reset is offered whatever the subscription. The reset is offered
    // with isLoading set until the subscription is known, then only if eligible.
    if (key != QLatin1String("reset_price"))
      options.append({planPeriodLabel(key), *price, key});
    else if (!subscription || isResetEligible(plan, subscription, nowSeconds))
      options.append({planPeriodLabel(key), *price, key, !subscription.has_value()});
  }
  return options;
}

std::optional<QString> periodNotice(const QString& type, int renewalTrafficNotice) {
  // Tested first, so the reset notice does not depend on renewalTrafficNotice.
  if (type == QLatin1String("reset_price")) return appMessages().resetPackageNotice();
  if (isPeriodicKey(type) && renewalTrafficNotice == 1) return appMessages().renewalTrafficNotice();
  return std::nullopt;
}

// periods_ is built from the plan_ member, since the parameter has been moved from by then; this
// relies on plan_ being declared before periods_. The time of 0 is not read while the subscription
// is unknown.
PlanPurchase::PlanPurchase(PanelApiClient& panel, Plan plan, bool preferReset, QObject* parent,
                           RefreshGate::Clock clock)
    : QObject(parent),
      panel_(panel),
      plan_(std::move(plan)),
      preferReset_(preferReset),
      gate_(std::move(clock)),
      periods_(buildPeriodOptions(plan_, std::nullopt, 0)) {
  // Without a priced period selected_ stays empty, so amountToPay has no value and submitPlanOrder
  // sends nothing.
  if (periods_.isEmpty()) return;
  selected_ = periods_.first();
  if (preferReset_)
    for (const PeriodOption& option : periods_)
      if (option.type == QLatin1String("reset_price")) {
        selected_ = option;
        break;
      }
}

void PlanPurchase::setSubscription(const std::optional<SubscribeInfo>& subscription,
                                   qint64 nowSeconds) {
  periods_ = buildPeriodOptions(plan_, subscription, nowSeconds);
  if (selected_) {
    const auto still = std::find_if(periods_.begin(), periods_.end(), [&](const PeriodOption& o) {
      return o.type == selected_->type;
    });
    // The rebuilt option replaces the stored copy even when the key is unchanged; otherwise a
    // selected reset would keep isLoading set after the subscription arrived.
    if (still != periods_.end())
      selected_ = *still;
    else if (!periods_.isEmpty())
      selected_ = periods_.first();
    else
      selected_.reset();
  }
  emit changed();
}

QCoro::Task<> PlanPurchase::refresh(Reload reload) {
  // A reload does not start while an order or a coupon check is running; such a call ends without
  // a message.
  if (isRefreshing_ || isBuying_ || isCheckingCoupon_) co_return;
  if (const auto wait = gate_.secondsToWait()) {
    emit message(pageMessage(appMessages().pleaseWaitSeconds(*wait), 1s));
    co_return;
  }
  QPointer<PlanPurchase> self = this;
  isRefreshing_ = true;
  emit changed();
  QString failure;
  bool failed = false;
  try {
    co_await reload();
  } catch (...) {
    failure = failureText(std::current_exception());
    failed = true;
  }
  if (!self) co_return;
  isRefreshing_ = false;
  // Only a success marks the gate, so a failed reload does not start a new waiting time.
  if (!failed) gate_.markRefreshed();
  emit changed();
  if (failed)
    emit message(pageMessage(appMessages().refreshFailed(failure), 2s, MessageTone::failure));
  else
    emit message(pageMessage(appMessages().refreshSuccess(), 1s, MessageTone::success));
}

void PlanPurchase::select(const PeriodOption& option) {
  selected_ = option;
  emit changed();
}

std::optional<qint64> PlanPurchase::amountToPay() const {
  if (!selected_) return std::nullopt;
  return discountedPrice(selected_->price, appliedCoupon_);
}

QCoro::Task<> PlanPurchase::applyCouponCode(QString text) {
  const QString code = text.trimmed();
  if (code.isEmpty()) {
    couponError_ = appMessages().couponCodeInput();
    emit changed();
    co_return;
  }
  QPointer<PlanPurchase> self = this;
  isCheckingCoupon_ = true;
  couponError_.reset();
  // The earlier coupon is dropped before the request, so amountToPay gives the full price during
  // the check and after a failed one.
  appliedCoupon_.reset();
  emit changed();
  std::optional<Coupon> coupon;
  // A failed request and an answer that cannot be parsed both leave coupon empty and end in the
  // same error text.
  try {
    const Json data = co_await panel_.checkCoupon(code, plan_.id);
    coupon = couponFromJson(data);
  } catch (...) {
  }
  if (!self) co_return;
  isCheckingCoupon_ = false;
  if (coupon)
    appliedCoupon_ = coupon;
  else
    couponError_ = appMessages().checkCouponFailed();
  emit changed();
}

QCoro::Task<std::variant<PlanPurchase::Created, QString>> PlanPurchase::submitPlanOrder() {
  std::variant<Created, QString> outcome = QString();
  // With nothing selected or an order already running, the result is an empty text, not an order.
  if (!selected_ || isBuying_) co_return outcome;
  QPointer<PlanPurchase> self = this;
  isBuying_ = true;
  emit changed();
  // The amounts, coupon code and period are copied before the wait, so a selection changed during
  // the request does not alter what the result reports.
  Created created;
  if (appliedCoupon_) created.appliedCouponCode = appliedCoupon_->code;
  created.originalAmount = selected_->price;
  created.amountDue = discountedPrice(selected_->price, appliedCoupon_);
  const QString period = selected_->type;
  try {
    created.tradeNo = co_await panel_.saveOrder(period, plan_.id, created.appliedCouponCode);
    outcome = created;
  } catch (...) {
    outcome = panelErrorText(std::current_exception(), appMessages().createOrderFailed());
  }
  // The outcome is a local, so the caller still gets it when the purchase has been deleted; only
  // the members are left alone.
  if (!self) co_return outcome;
  isBuying_ = false;
  emit changed();
  co_return outcome;
}
