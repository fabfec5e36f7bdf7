#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "base/app_logger.h"
#include "base/json.h"
#include "platform/preferences_store.h"

// The user's own settings that a system layer keeps under a preference key before it changes
// them: none when absent, or when unreadable (logged, then taken as no record).
template <typename Kept>
std::optional<Kept> readKeptSettings(const PreferencesStore& preferences, const QString& key) {
  const std::optional<QString> stored = preferences.getPreferenceString(key);
  if (!stored) return std::nullopt;
  const std::optional<Json> json = parseJson(stored->toStdString());
  try {
    if (json) return json->get<Kept>();
  } catch (const Json::exception& error) {
    appLog(QStringLiteral("The kept settings under ") + key + QStringLiteral(" are unreadable: ") +
               QString::fromUtf8(error.what()),
           LogLevel::warning);
  }
  return std::nullopt;
}

// Stores the record, or without one removes it; true once that is written.
template <typename Kept>
QCoro::Task<bool> storeKeptSettings(PreferencesStore& preferences, QString key,
                                    std::optional<Kept> kept) {
  if (!kept) co_return co_await preferences.removePreference(key);
  co_return co_await preferences.setPreferenceString(key,
                                                     QString::fromStdString(Json(*kept).dump()));
}
