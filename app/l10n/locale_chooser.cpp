/*
 * Resolves the preferred locales to one supported locale and loads it.
 */
#include "l10n/locale_chooser.h"

#include "l10n/locale_registry.h"
#include "l10n/supported_locale_resolution.h"

LocaleChooser::LocaleChooser(MessageCatalogue& catalogue, QString toolkitDirectory)
    : catalogue_(catalogue), toolkit_(std::move(toolkitDirectory)) {}

AppLocale LocaleChooser::choose(const std::optional<AppLocale>& stored,
                                const QList<AppLocale>& systemPreferred) {
  // A stored locale replaces the system's list; that list is no second choice behind it.
  const QList<AppLocale> preferred = stored ? QList<AppLocale>{*stored} : systemPreferred;
  const AppLocale resolved = resolveSupportedLocale(preferred, supportedLocales());
  // For an unsupported language the catalogue keeps its current messages.
  if (catalogue_.isSupported(resolved)) catalogue_.load(resolved);
  toolkit_.load(resolved);
  return resolved;
}
