#include "pages/store/plan_purchase.h"

#include <QPointer>

#include "l10n/message_catalogue.h"
#include "pages/store/commerce_labels.h"
#include "pages/store/store_amounts.h"
#include "panel/panel_api_client.h"

QList<PeriodOption> buildPeriodOptions(const Plan& plan) {
  QList<PeriodOption> options;
  for (const QString& key : periodKeys())
    if (key != QLatin1String("reset_price"))
      if (const auto price = plan.price(key)) options.append({planPeriodLabel(key), *price, key});
  return options;
}

PlanPurchase::PlanPurchase(PanelApiClient& panel, Plan plan, QObject* parent)
    : QObject(parent), panel_(panel), plan_(std::move(plan)), periods_(buildPeriodOptions(plan_)) {
  if (!periods_.isEmpty()) selected_ = periods_.first();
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
  appliedCoupon_.reset();
  emit changed();
  std::optional<Coupon> coupon;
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
  if (!selected_ || isBuying_) co_return outcome;
  QPointer<PlanPurchase> self = this;
  isBuying_ = true;
  emit changed();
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
  if (!self) co_return outcome;
  isBuying_ = false;
  emit changed();
  co_return outcome;
}
