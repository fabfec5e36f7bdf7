#pragma once

#include "l10n/app_locale.h"
#include "l10n/app_messages.h"

class MessageCatalogue;

// What the app's localisation asks of the catalogue when the locale changes.
class CatalogueDelegate {
 public:
  explicit CatalogueDelegate(MessageCatalogue& catalogue) : catalogue_(&catalogue) {}

  // True when the locale's language is one of the supported ones; the country is not looked at.
  bool isSupported(const AppLocale& locale) const;
  AppMessages load(const AppLocale& locale) const;

 private:
  MessageCatalogue* catalogue_;
};
