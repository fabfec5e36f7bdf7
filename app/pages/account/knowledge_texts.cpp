/*
 * Derives the language code for the help requests and words the age of an article.
 */
#include "pages/account/knowledge_texts.h"

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"

namespace {

constexpr qint64 kMicrosPerMinute = 60'000'000;
constexpr qint64 kMicrosPerHour = 3'600'000'000;
constexpr qint64 kMicrosPerDay = 86'400'000'000;
constexpr qint64 kDaysShownAsCount = 7;

}  // namespace

QString knowledgeLanguage(const std::optional<QString>& localeSetting) {
  const std::optional<AppLocale> locale = parseLocale(localeSetting);
  if (!locale) return QStringLiteral("zh-CN");
  const QString language = currentLanguageCode(*locale);
  if (language == QLatin1String("zh")) {
    // Regions other than TW, such as HK, and a missing region get the zh-CN texts.
    return currentCountryCode(*locale) == QStringLiteral("TW") ? QStringLiteral("zh-TW")
                                                               : QStringLiteral("zh-CN");
  }
  return language;
}

QString formatTimeAgo(qint64 seconds, const QDateTime& now) {
  const QDateTime then = QDateTime::fromSecsSinceEpoch(seconds).toLocalTime();
  const qint64 micros = then.msecsTo(now) * 1000;
  // Divisions drop the remainder, so each unit counts full ones: 90 minutes are 0 days and then 1
  // hour, and 30 seconds come out as 0 minutes. Six full days are still counted, seven give the
  // date.
  const qint64 days = micros / kMicrosPerDay;
  const auto& texts = appMessages();
  if (days == 0) {
    const qint64 hours = micros / kMicrosPerHour;
    if (hours != 0) return texts.hoursAgo(hours);
    return texts.minutesAgo(micros / kMicrosPerMinute);
  }
  if (days < kDaysShownAsCount) return texts.daysAgo(days);
  return then.toString(QStringLiteral("yyyy-MM-dd"));
}
