/*
 * Converts the panel's invitation and commission JSON to records and back. Each fromJson first
 * insists on an object, then reads its fields through small helpers that differ in how they treat
 * odd values, and lists are built by calling the item type's own fromJson. A wrong shape throws a
 * Json type error and no partial record is returned. The toJson methods write the same keys that
 * fromJson reads.
 */
#include "pages/support/invite_records.h"

#include "panel/remote_config.h"

namespace {

const Json& memberOrNull(const Json& object, const char* key) {
  // Static, because the function returns a reference that must stay valid after the call.
  static const Json null;
  const auto found = object.find(key);
  return found == object.end() ? null : *found;
}

template <typename T>
T strict(const Json& object, const char* key) {
  // A missing key and an explicit null both give T{}, such as 0 or an empty string; other values
  // go through jsonRead.
  const Json& value = memberOrNull(object, key);
  return value.is_null() ? T{} : qv::jsonRead<T>(value);
}

qint64 lenient(const Json& object, const char* key) {
  // Even a missing key goes through jsonToIntFlag, as null, so that function alone decides the
  // result.
  return jsonToIntFlag(memberOrNull(object, key));
}

const Json& objectOf(const Json& json) {
  // Without this check a non-object would find no keys and read as a record of defaults. 302 is
  // the JSON library's own id for a value of the wrong type.
  if (!json.is_object()) throw Json::type_error::create(302, "expected an object", &json);
  return json;
}

template <typename T>
QList<T> listOf(const Json& object, const char* key) {
  const Json& value = memberOrNull(object, key);
  // Unlike a scalar field, a list is required: a missing key arrives here as null and throws,
  // while [] gives an empty list.
  if (!value.is_array())
    throw Json::type_error::create(302, std::string(key) + ": expected a list", &value);
  QList<T> items;
  for (const Json& item : value) items.append(T::fromJson(item));
  return items;
}

}  // namespace

InviteCode InviteCode::fromJson(const Json& json) {
  const Json& o = objectOf(json);
  return {strict<qint64>(o, "id"),        strict<qint64>(o, "user_id"),
          strict<QString>(o, "code"),     int(lenient(o, "status")),
          strict<qint64>(o, "pv"),        strict<qint64>(o, "created_at"),
          strict<qint64>(o, "updated_at")};
}

Json InviteCode::toJson() const {
  return {{"id", id}, {"user_id", userId},       {"code", code},           {"status", status},
          {"pv", pv}, {"created_at", createdAt}, {"updated_at", updatedAt}};
}

InviteCodeResponse InviteCodeResponse::fromJson(const Json& json) {
  const Json& o = objectOf(json);
  InviteCodeResponse response;
  response.codes = listOf<InviteCode>(o, "codes");
  const Json& stat = memberOrNull(o, "stat");
  // Required like the codes, but its length is not checked; statAt gives 0 for positions past the
  // end.
  if (!stat.is_array()) throw Json::type_error::create(302, "stat: expected a list", &stat);
  for (const Json& entry : stat) response.stat.append(qv::jsonRead<qint64>(entry));
  return response;
}

Json InviteCodeResponse::toJson() const {
  Json codesJson = Json::array();
  for (const InviteCode& code : codes) codesJson.push_back(code.toJson());
  return {{"codes", codesJson}, {"stat", stat}};
}

CommissionRecord CommissionRecord::fromJson(const Json& json) {
  const Json& o = objectOf(json);
  return {lenient(o, "id"), strict<QString>(o, "trade_no"), lenient(o, "order_amount"),
          lenient(o, "get_amount"), lenient(o, "created_at")};
}

Json CommissionRecord::toJson() const {
  return {{"id", id},
          {"trade_no", tradeNo},
          {"order_amount", orderAmount},
          {"get_amount", getAmount},
          {"created_at", createdAt}};
}

CommissionRecordsResponse CommissionRecordsResponse::fromJson(const Json& json) {
  const Json& o = objectOf(json);
  return {listOf<CommissionRecord>(o, "data"), lenient(o, "total")};
}

Json CommissionRecordsResponse::toJson() const {
  Json records = Json::array();
  for (const CommissionRecord& record : data) records.push_back(record.toJson());
  return {{"data", records}, {"total", total}};
}
