#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "model/scheme_variant.h"

class ProviderContainer;

// What the login screen's theme and language menus change, over the settings providers.
namespace login_quick_settings {

// The theme menu's entries "system", "light", "dark" and "pureBlack".
void chooseThemeEntry(ProviderContainer& container, const QString& value);
void setPureBlack(ProviderContainer& container, bool on);
void setPrimaryColor(ProviderContainer& container, std::optional<quint32> color);
void setSchemeVariant(ProviderContainer& container, SchemeVariant variant);
QString schemeVariantLabel(SchemeVariant variant);

// "system", then the seven locales in registry order.
QStringList languageValues();
// The catalogue's name of the locale text (the text itself when it has none); "Default" for
// "system".
QString languageLabel(const QString& value);
void chooseLanguage(ProviderContainer& container, const QString& value);
// The entry matching the stored locale: "system" for none, none for a locale outside the seven.
std::optional<QString> currentLanguageValue(ProviderContainer& container);
// The name the language button shows next to its icon; empty for the system default.
QString languageButtonText(ProviderContainer& container);

// Columns of the colour grid: 8 on a window wider than 600, else 4.
int colorGridColumns(double windowWidth);

}  // namespace login_quick_settings
