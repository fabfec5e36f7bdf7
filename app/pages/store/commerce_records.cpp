/*
 * Turns JSON into plans, orders, payment methods and coupons, field by field through the
 * json_value readers. How bad input is met depends on the record: the list readers throw
 * RecordReadError for a wrong shape and give no partial list, the order detail drops a plan it
 * cannot read, and the plan detail answers with a placeholder plan when it gets no object. Callers
 * of the other readers must be ready for the exception.
 */
#include "pages/store/commerce_records.h"

#include "l10n/message_catalogue.h"
#include "pages/store/json_value_readers.h"
#include "pages/store/record_read_error.h"

using namespace json_value;

namespace {

// Hands back the reference it was given, so the check can be wrapped around an argument or a
// loop's source without copying the JSON.
const Json& object(const Json& json, const char* what) {
  if (!json.is_object()) throw RecordReadError(std::string(what) + " is not an object");
  return json;
}

// A missing key and a value of another kind fail with the same message. The result refers into the
// given JSON, which must outlive its use.
const Json& list(const Json& json, const char* key) {
  const Json* value = member(json, key);
  if (!value || !value->is_array())
    throw RecordReadError(std::string("\"") + key + "\" is not a list");
  return *value;
}

// An absent list is allowed and stays none, which differs from an empty list. A value that is not
// a list, or a null among the elements, fails the whole record.
std::optional<QList<qint64>> strictIntList(const Json& json, const char* key) {
  const Json* value = member(json, key);
  if (!value) return std::nullopt;
  if (!value->is_array()) throw RecordReadError(std::string("\"") + key + "\" is not a list");
  QList<qint64> numbers;
  for (const Json& element : *value) {
    // numberOrAbsent() looks a number up by key, so each element is wrapped in an object of its
    // own: 7 becomes {"n": 7}. An absent result can then only come from the element, not from a
    // missing key.
    const Json wrapped = {{"n", element}};
    const auto number = numberOrAbsent(wrapped, "n");
    if (!number) throw RecordReadError(std::string("\"") + key + "\" holds a null");
    numbers.append(*number);
  }
  return numbers;
}

// The eight prices, each absent or a whole number of cents.
void readPrices(const Json& json, Plan& plan) {
  // Plan::price() pairs the same eight keys with the same fields; a change here must be made there
  // too.
  plan.monthPrice = jsonToIntOrNull(member(json, "month_price"));
  plan.quarterPrice = jsonToIntOrNull(member(json, "quarter_price"));
  plan.halfYearPrice = jsonToIntOrNull(member(json, "half_year_price"));
  plan.yearPrice = jsonToIntOrNull(member(json, "year_price"));
  plan.twoYearPrice = jsonToIntOrNull(member(json, "two_year_price"));
  plan.threeYearPrice = jsonToIntOrNull(member(json, "three_year_price"));
  plan.onetimePrice = jsonToIntOrNull(member(json, "onetime_price"));
  plan.resetPrice = jsonToIntOrNull(member(json, "reset_price"));
}

}  // namespace

// None has two meanings here: the key is unknown, or the plan has no price for that period. The
// table holds pointers to this plan's own fields, so it is built on each call.
std::optional<qint64> Plan::price(const QString& periodKey) const {
  const std::pair<const char*, const std::optional<qint64>*> prices[] = {
      {"month_price", &monthPrice},        {"quarter_price", &quarterPrice},
      {"half_year_price", &halfYearPrice}, {"year_price", &yearPrice},
      {"two_year_price", &twoYearPrice},   {"three_year_price", &threeYearPrice},
      {"onetime_price", &onetimePrice},    {"reset_price", &resetPrice}};
  for (const auto& [key, value] : prices)
    if (periodKey == QLatin1String(key)) return *value;
  return std::nullopt;
}

Plan Plan::unknown() {
  Plan plan;
  // Sets a zero that is present, since none is a different state of this field.
  plan.transferEnable = 0;
  plan.name = appMessages().unknownPlanName();
  return plan;
}

// The strict reader, used for plan lists and for the plan inside an order. The name must be
// present and a text; it is checked before anything is filled in, so the conversion further down
// meets a string.
Plan planFromJson(const Json& json) {
  object(json, "the plan");
  const Json* name = member(json, "name");
  if (!name || !name->is_string()) throw RecordReadError("the plan's \"name\" is not a text");
  Plan plan;
  plan.id = jsonToInt(member(json, "id"));
  plan.groupId = jsonToInt(member(json, "group_id"));
  plan.transferEnable = jsonToIntOrNull(member(json, "transfer_enable"));
  plan.deviceLimit = jsonToIntOrNull(member(json, "device_limit"));
  plan.name = name->get<QString>();
  plan.speedLimit = jsonToIntOrNull(member(json, "speed_limit"));
  plan.show = jsonToBool(member(json, "show"));
  plan.sort = jsonToIntOrNull(member(json, "sort"));
  plan.renew = jsonToBool(member(json, "renew"));
  plan.content = textOrAbsent(json, "content");
  readPrices(json, plan);
  plan.resetTrafficMethod = jsonToIntOrNull(member(json, "reset_traffic_method"));
  plan.capacityLimit = jsonToIntOrNull(member(json, "capacity_limit"));
  plan.createdAt = jsonToInt(member(json, "created_at"));
  plan.updatedAt = jsonToInt(member(json, "updated_at"));
  return plan;
}

// Turns a failed read into none, so that a caller can do without the plan. Only RecordReadError is
// caught; other exceptions pass through.
std::optional<Plan> planFromJsonOrNull(const Json& json) {
  try {
    return planFromJson(json);
  } catch (const RecordReadError&) {
    return std::nullopt;
  }
}

// More lenient than planFromJson(): input that is no object gives a plan named with the parse
// failure message, and a missing name becomes an empty text. It reads fewer fields; the group,
// speed limit, content and times, among others, keep the defaults of Plan.
Plan planDetailFromJson(const Json& json) {
  Plan plan;
  plan.transferEnable = 0;
  if (!json.is_object()) {
    plan.name = appMessages().parseFailed();
    return plan;
  }
  plan.id = jsonToInt(member(json, "id"));
  plan.transferEnable = jsonToInt(member(json, "transfer_enable"));
  plan.deviceLimit = jsonToIntOrNull(member(json, "device_limit"));
  plan.name = coerceStringOrNull(member(json, "name")).value_or(QString());
  // Compares a number with 1, where planFromJson() reads the same key through jsonToBool(); a 2
  // would mean false here.
  plan.renew = jsonToInt(member(json, "renew")) == 1;
  readPrices(json, plan);
  return plan;
}

PlanListResponse planListResponseFromJson(const Json& json) {
  // One element that cannot be read throws out of the loop, and the plans gathered before it are
  // lost with the response.
  PlanListResponse response;
  for (const Json& element : list(object(json, "the plan list"), "data"))
    response.data.append(planFromJson(object(element, "a plan")));
  return response;
}

// Fields read with value_or() turn absence into 0 or an empty text, while the optional ones keep
// it: a missing "total_amount" becomes 0, but a missing "discount_amount" stays none and can be
// told from a discount of zero.
Order orderFromJson(const Json& json) {
  object(json, "the order");
  Order order;
  order.inviteUserId = numberOrAbsent(json, "invite_user_id");
  order.planId = numberOrAbsent(json, "plan_id").value_or(0);
  order.couponId = numberOrAbsent(json, "coupon_id");
  order.paymentId = numberOrAbsent(json, "payment_id");
  order.type = numberOrAbsent(json, "type").value_or(0);
  order.period = textOrAbsent(json, "period").value_or(QString());
  order.tradeNo = textOrAbsent(json, "trade_no").value_or(QString());
  order.callbackNo = textOrAbsent(json, "callback_no");
  order.totalAmount = numberOrAbsent(json, "total_amount").value_or(0);
  order.handlingAmount = numberOrAbsent(json, "handling_amount");
  order.discountAmount = numberOrAbsent(json, "discount_amount");
  order.surplusAmount = numberOrAbsent(json, "surplus_amount");
  order.refundAmount = numberOrAbsent(json, "refund_amount");
  order.balanceAmount = numberOrAbsent(json, "balance_amount");
  order.surplusOrderIds = strictIntList(json, "surplus_order_ids");
  order.status = numberOrAbsent(json, "status").value_or(0);
  order.commissionStatus = numberOrAbsent(json, "commission_status").value_or(0);
  order.commissionBalance = numberOrAbsent(json, "commission_balance").value_or(0);
  order.actualCommissionBalance = numberOrAbsent(json, "actual_commission_balance");
  order.paidAt = numberOrAbsent(json, "paid_at");
  order.createdAt = numberOrAbsent(json, "created_at").value_or(0);
  order.updatedAt = numberOrAbsent(json, "updated_at").value_or(0);
  // An order without a plan is accepted, but a plan that is present and malformed fails the order,
  // and through orderResponseFromJson() the whole list.
  if (const Json* plan = member(json, "plan"))
    order.plan = planFromJson(object(*plan, "the order's plan"));
  return order;
}

OrderResponse orderResponseFromJson(const Json& json) {
  OrderResponse response;
  // The elements are passed on unchecked because orderFromJson() tests for an object itself.
  for (const Json& element : list(object(json, "the order list"), "data"))
    response.data.append(orderFromJson(element));
  return response;
}

// The lenient counterpart of strictIntList(): a value that is no list gives none instead of an
// error, and elements that yield no number are skipped, so the result can be shorter than the JSON
// list and positions need not match.
std::optional<QList<qint64>> jsonToIntList(const Json* value) {
  if (!value || !value->is_array()) return std::nullopt;
  QList<qint64> numbers;
  for (const Json& element : *value)
    if (const auto number = coerceIntOrNull(&element)) numbers.append(*number);
  return numbers;
}

// Reads a single order, mostly through the coerce functions where orderFromJson() uses
// numberOrAbsent(). Input that is no object still throws.
OrderDetail orderDetailFromJson(const Json& json) {
  object(json, "the order");
  OrderDetail detail;
  detail.id = coerceInt(member(json, "id"));
  detail.inviteUserId = coerceIntOrNull(member(json, "invite_user_id"));
  detail.userId = coerceInt(member(json, "user_id"));
  detail.planId = coerceInt(member(json, "plan_id"));
  detail.couponId = coerceIntOrNull(member(json, "coupon_id"));
  detail.paymentId = coerceIntOrNull(member(json, "payment_id"));
  detail.type = coerceInt(member(json, "type"));
  detail.period = textOrAbsent(json, "period").value_or(QString());
  detail.tradeNo = textOrAbsent(json, "trade_no").value_or(QString());
  detail.callbackNo = coerceStringOrNull(member(json, "callback_no"));
  detail.totalAmount = coerceInt(member(json, "total_amount"));
  detail.handlingAmount = coerceIntOrNull(member(json, "handling_amount"));
  detail.discountAmount = coerceIntOrNull(member(json, "discount_amount"));
  detail.surplusAmount = coerceIntOrNull(member(json, "surplus_amount"));
  detail.refundAmount = coerceIntOrNull(member(json, "refund_amount"));
  detail.balanceAmount = coerceIntOrNull(member(json, "balance_amount"));
  detail.surplusOrderIds = jsonToIntList(member(json, "surplus_order_ids"));
  detail.status = coerceInt(member(json, "status"));
  detail.commissionStatus = coerceInt(member(json, "commission_status"));
  detail.commissionBalance = coerceInt(member(json, "commission_balance"));
  detail.actualCommissionBalance = coerceIntOrNull(member(json, "actual_commission_balance"));
  detail.paidAt = coerceIntOrNull(member(json, "paid_at"));
  detail.createdAt = coerceInt(member(json, "created_at"));
  detail.updatedAt = coerceInt(member(json, "updated_at"));
  // A broken plan is dropped here and the order kept, unlike in orderFromJson(), where it fails
  // the order.
  if (const Json* plan = member(json, "plan")) detail.plan = planFromJsonOrNull(*plan);
  detail.tryOutPlanId = coerceInt(member(json, "try_out_plan_id"));
  detail.paymentMethod = coerceStringOrNull(member(json, "payment_method"));
  detail.paymentUrl = coerceStringOrNull(member(json, "payment_url"));
  return detail;
}

PaymentMethod paymentMethodFromJson(const Json& json) {
  object(json, "the payment method");
  PaymentMethod method;
  method.id = coerceInt(member(json, "id"));
  method.name = textOrAbsent(json, "name").value_or(QString());
  method.payment = textOrAbsent(json, "payment").value_or(QString());
  method.icon = coerceStringOrNull(member(json, "icon"));
  // Both fees stay optional texts; whoever calculates with them has to convert them and handle a
  // missing one.
  method.handlingFeeFixed = coerceStringOrNull(member(json, "handling_fee_fixed"));
  method.handlingFeePercent = coerceStringOrNull(member(json, "handling_fee_percent"));
  return method;
}

Coupon couponFromJson(const Json& json) {
  object(json, "the coupon");
  // The list of plans may be missing, but if present it must be a list, or the coupon is refused.
  // Only its kind is checked; its contents are not copied into the Coupon.
  const Json* limits = member(json, "limit_plan_ids");
  if (limits && !limits->is_array())
    throw RecordReadError("the coupon's \"limit_plan_ids\" is not a list");
  Coupon coupon;
  coupon.code = coerceStringOrNull(member(json, "code")).value_or(QString());
  coupon.name = coerceStringOrNull(member(json, "name")).value_or(QString());
  // A missing type or value becomes 0, so the caller cannot tell it from a zero that was sent.
  coupon.type = jsonToIntOrNull(member(json, "type")).value_or(0);
  coupon.value = jsonToIntOrNull(member(json, "value")).value_or(0);
  return coupon;
}
