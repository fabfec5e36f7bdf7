/*
 * Translates menu choices into changes of the theme and app settings, and the stored settings back
 * into menu entries and labels. Each change copies the current settings, alters one field and
 * hands the copy to the notifier, so the other fields keep their values.
 */
#include "pages/account/login_quick_settings.h"

#include "base/enum_table.h"
#include "l10n/app_locale.h"
#include "l10n/locale_registry.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "state/provider_container.h"

namespace login_quick_settings {

namespace {

const QString kSystem = QStringLiteral("system");

// The change is applied to a copy; `current` is never altered in place.
template <typename F>
void updateTheme(ProviderContainer& container, F&& change) {
  container.notifier(themeSettingProvider).updateNotifierState([&](const ThemeProps& current) {
    ThemeProps next = current;
    change(next);
    return next;
  });
}

}  // namespace

void chooseThemeEntry(ProviderContainer& container, const QString& value) {
  // This entry flips a switch of its own and leaves the theme mode alone, just as picking a mode
  // leaves pure black alone.
  if (value == QLatin1String("pureBlack")) {
    updateTheme(container, [](ThemeProps& theme) { theme.pureBlack = !theme.pureBlack; });
    return;
  }
  // A value that names no theme mode changes nothing.
  const std::optional<ThemeMode> mode = enumFromWire<ThemeMode>(value);
  if (!mode) return;
  updateTheme(container, [mode](ThemeProps& theme) { theme.themeMode = *mode; });
}

void setPureBlack(ProviderContainer& container, bool on) {
  updateTheme(container, [on](ThemeProps& theme) { theme.pureBlack = on; });
}

// An empty optional is stored as it is and means that no colour is chosen.
void setPrimaryColor(ProviderContainer& container, std::optional<quint32> color) {
  updateTheme(container, [color](ThemeProps& theme) { theme.primaryColor = color; });
}

void setSchemeVariant(ProviderContainer& container, SchemeVariant variant) {
  updateTheme(container, [variant](ThemeProps& theme) { theme.schemeVariant = variant; });
}

QString schemeVariantLabel(SchemeVariant variant) {
  // The message key is the variant's wire name with "Scheme" appended.
  return lookupMessage(enumToWire(variant) + QStringLiteral("Scheme"));
}

QStringList languageValues() { return QStringList{kSystem} + registeredLocaleNames(); }

QString languageLabel(const QString& value) {
  if (value == kSystem) return appMessages().defaultText();
  return lookupMessage(value);
}

void chooseLanguage(ProviderContainer& container, const QString& value) {
  // "system" is stored as the absence of a locale, not as text.
  const std::optional<QString> locale =
      value == kSystem ? std::nullopt : std::optional<QString>(value);
  container.notifier(appSettingProvider).updateNotifierState([&](const AppSettingProps& current) {
    AppSettingProps next = current;
    next.locale = locale;
    return next;
  });
}

std::optional<QString> currentLanguageValue(ProviderContainer& container) {
  const std::optional<AppLocale> locale = parseLocale(container.read(appSettingProvider).locale);
  if (!locale) return kSystem;
  // Compared in the form localeText() gives, not as the raw stored text.
  const QString text = localeText(*locale);
  if (registeredLocaleNames().contains(text)) return text;
  return std::nullopt;
}

// Unlike currentLanguageValue(), this also names a locale that the registry does not list.
QString languageButtonText(ProviderContainer& container) {
  const std::optional<AppLocale> locale = parseLocale(container.read(appSettingProvider).locale);
  return locale ? lookupMessage(localeText(*locale)) : QString();
}

// A width of exactly 600 still gives 4 columns.
int colorGridColumns(double windowWidth) { return windowWidth > 600 ? 8 : 4; }

}  // namespace login_quick_settings
