/*
 * Reads a profile's configuration through the core and turns its rule list into text lines,
 * answering a failed read with an empty list instead of an exception.
 */
#include "pages/profiles/original_rules.h"

#include "core/profile_config.h"

QCoro::Task<QStringList> originalRules(CoreClient& core, std::optional<qint64> profileId) {
  if (!profileId) co_return QStringList();
  Json config;
  try {
    config = co_await getProfileConfig(core, *profileId);
  } catch (const std::exception&) {
    co_return QStringList();
  }
  // find runs on an object only, and the next line tests is_object first, so iterators are
  // compared only for an object.
  const auto rules = config.is_object() ? config.find("rules") : config.end();
  if (!config.is_object() || rules == config.end() || !rules->is_array()) co_return QStringList();
  QStringList lines;
  for (const Json& item : *rules) {
    if (!item.is_string()) co_return QStringList();
    lines.append(QString::fromStdString(item.get<std::string>()));
  }
  co_return lines;
}
