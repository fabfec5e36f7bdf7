#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "base/json.h"

// Lenient readers of panel values: numbers (fractions truncated toward zero) and decimal texts
// read as whole numbers, anything else as 0 or none; texts as given, null as empty, other values
// as their JSON text.
qint64 coerceInt(const Json* value);
std::optional<qint64> coerceIntOrNull(const Json* value);
QString coerceString(const Json* value);

struct KnowledgeItem {
  qint64 id = 0;
  QString category;
  QString title;
  std::optional<qint64> updatedAt;

  static KnowledgeItem fromJson(const Json& json);
};

struct KnowledgeCategory {
  QString name;
  QList<KnowledgeItem> items;
};

// The categories in the order the panel sends them.
struct KnowledgeListResponse {
  QList<KnowledgeCategory> categories;

  // Reads the answer's "data"; an item that is not an object throws std::invalid_argument.
  static KnowledgeListResponse fromJson(const Json& json);
};

struct KnowledgeArticle {
  qint64 id = 0;
  QString language;
  QString category;
  QString title;
  QString body;
  std::optional<qint64> sort;
  std::optional<qint64> show;
  std::optional<qint64> createdAt;
  std::optional<qint64> updatedAt;

  static KnowledgeArticle fromJson(const Json& json);
};

// Reads the article under the answer's "data".
KnowledgeArticle knowledgeArticleOfAnswer(const Json& json);
