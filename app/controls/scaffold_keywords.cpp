/*
 * Keeps a list of distinct keywords and emits changed only when a call really alters it.
 */
#include "controls/scaffold_keywords.h"

void ScaffoldKeywords::add(const QString& keyword) {
  if (list_.contains(keyword)) return;
  list_.append(keyword);
  emit changed(list_);
}

void ScaffoldKeywords::remove(const QString& keyword) {
  if (list_.removeAll(keyword) > 0) emit changed(list_);
}
