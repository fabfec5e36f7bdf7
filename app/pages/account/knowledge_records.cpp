/*
 * Turns the panel's JSON into records, tolerating missing and mistyped fields. memberOf yields
 * null for what is absent and the coerce functions accept null, so the fromJson readers chain the
 * two without checks of their own. The one strict spot is a list item, which has to be an object.
 */
#include "pages/account/knowledge_records.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The pointer leads into the given object and is valid no longer than that object. A key holding
// JSON null gives a pointer to that null, not a null pointer.
const Json* memberOf(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// -3.7 becomes -3; NaN and infinities give none. The upper test is >= because the largest qint64
// has no exact double and rounds up to 2^63, which no longer fits; the lower bound is exact.
std::optional<qint64> wholeOfFraction(double value) {
  const double truncated = std::trunc(value);
  if (!std::isfinite(truncated) || truncated < double(std::numeric_limits<qint64>::min()) ||
      truncated >= double(std::numeric_limits<qint64>::max()))
    return std::nullopt;
  return qint64(truncated);
}

}  // namespace

std::optional<qint64> coerceIntOrNull(const Json* value) {
  if (!value) return std::nullopt;
  if (value->is_number_integer()) {
    // An unsigned value above the qint64 range would turn negative in the conversion below.
    if (value->is_number_unsigned() &&
        value->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
      return std::nullopt;
    return value->get<qint64>();
  }
  if (value->is_number_float()) return wholeOfFraction(value->get<double>());
  if (value->is_string()) {
    bool ok = false;
    // The whole text has to be a number: "42" gives 42, "4.5" gives none.
    const qint64 parsed = QString::fromStdString(value->get<std::string>()).toLongLong(&ok, 10);
    if (ok) return parsed;
  }
  return std::nullopt;
}

qint64 coerceInt(const Json* value) { return coerceIntOrNull(value).value_or(0); }

QString coerceString(const Json* value) {
  if (!value || value->is_null()) return {};
  if (value->is_string()) return QString::fromStdString(value->get<std::string>());
  return QString::fromStdString(value->dump());
}

KnowledgeItem KnowledgeItem::fromJson(const Json& json) {
  if (!json.is_object()) throw std::invalid_argument("a knowledge item is not an object");
  return {coerceInt(memberOf(json, "id")), coerceString(memberOf(json, "category")),
          coerceString(memberOf(json, "title")), coerceIntOrNull(memberOf(json, "updated_at"))};
}

// The keys of "data" are the category names. An entry that is not an array is skipped, while an
// empty array still makes a category, shown with a count of 0.
KnowledgeListResponse KnowledgeListResponse::fromJson(const Json& json) {
  KnowledgeListResponse response;
  const Json* data = memberOf(json, "data");
  if (!data || !data->is_object()) return response;
  for (auto entry = data->begin(); entry != data->end(); ++entry) {
    if (!entry.value().is_array()) continue;
    KnowledgeCategory category{QString::fromStdString(entry.key()), {}};
    for (const Json& item : entry.value()) category.items.append(KnowledgeItem::fromJson(item));
    response.categories.append(std::move(category));
  }
  return response;
}

KnowledgeArticle KnowledgeArticle::fromJson(const Json& json) {
  KnowledgeArticle article;
  article.id = coerceInt(memberOf(json, "id"));
  article.language = coerceString(memberOf(json, "language"));
  article.category = coerceString(memberOf(json, "category"));
  article.title = coerceString(memberOf(json, "title"));
  article.body = coerceString(memberOf(json, "body"));
  article.sort = coerceIntOrNull(memberOf(json, "sort"));
  article.show = coerceIntOrNull(memberOf(json, "show"));
  article.createdAt = coerceIntOrNull(memberOf(json, "created_at"));
  article.updatedAt = coerceIntOrNull(memberOf(json, "updated_at"));
  return article;
}

KnowledgeArticle knowledgeArticleOfAnswer(const Json& json) {
  const Json* data = memberOf(json, "data");
  // Without "data" the article comes out with id 0 and empty texts.
  return KnowledgeArticle::fromJson(data ? *data : Json::object());
}
