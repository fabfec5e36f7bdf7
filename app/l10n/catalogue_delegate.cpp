/*
 * Answers whether a locale's language is supported and passes loading on to the catalogue.
 */
#include "l10n/catalogue_delegate.h"

#include "l10n/locale_registry.h"
#include "l10n/message_catalogue.h"

bool CatalogueDelegate::isSupported(const AppLocale& locale) const {
  const QString language = currentLanguageCode(locale);
  for (const AppLocale& supported : supportedLocales()) {
    // Both sides go through the aliases, so old and current codes match.
    if (currentLanguageCode(supported) == language) return true;
  }
  return false;
}

AppMessages CatalogueDelegate::load(const AppLocale& locale) const {
  return catalogue_->loadMessages(locale);
}
