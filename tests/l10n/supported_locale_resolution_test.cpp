/*
 * Checks which supported locale is chosen for a list of preferred ones, from an exact match
 * through language or country alone down to English.
 */
#include <gtest/gtest.h>

#include "l10n/locale_registry.h"
#include "l10n/supported_locale_resolution.h"

using namespace Qt::StringLiterals;

namespace {
AppLocale tag(const QString& text) { return *localeFromTag(text); }
}  // namespace

TEST(SupportedLocaleResolution, PicksTheBestSupportedLocale) {
  // For zh-Hant-HK neither script nor country finds a partner, so the language decides and gives
  // zh_CN. An en-US in front keeps en, although zh-CN behind it matches exactly.
  const struct {
    QList<AppLocale> preferred;
    QString resolved;
  } cases[] = {
      {{}, u"en"_s},
      {{tag(u"zh_TW"_s)}, u"zh_TW"_s},
      {{tag(u"zh-Hans-CN"_s)}, u"zh_CN"_s},
      {{tag(u"zh-Hant-TW"_s)}, u"zh_TW"_s},
      {{tag(u"zh-Hant-HK"_s)}, u"zh_CN"_s},
      {{tag(u"de-DE"_s), tag(u"ja-JP"_s)}, u"ja"_s},
      {{tag(u"en-US"_s), tag(u"zh-CN"_s)}, u"en"_s},
      {{tag(u"de-DE"_s)}, u"en"_s},
      {{tag(u"ru-UA"_s)}, u"ru"_s},
      // The second preferred locale shares the language and names the country exactly.
      {{tag(u"zh-SG"_s), tag(u"zh-TW"_s)}, u"zh_TW"_s},
      // Only the country matches.
      {{tag(u"fr-TW"_s)}, u"zh_TW"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(localeText(resolveSupportedLocale(c.preferred, supportedLocales())), c.resolved)
        << c.resolved.toStdString();
  }
}
