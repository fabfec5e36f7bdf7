#pragma once

#include <QList>
#include <optional>

#include "l10n/app_locale.h"
#include "l10n/catalogue_delegate.h"
#include "l10n/toolkit_translations.h"

class MessageCatalogue;

// Chooses the locale to show from the stored one or the operating system's preferred ones and
// loads the catalogue and Qt's own translations for it. The app root runs it at start and
// whenever the stored locale or the system's preferred locales change.
class LocaleChooser {
 public:
  explicit LocaleChooser(MessageCatalogue& catalogue,
                         QString toolkitDirectory = ToolkitTranslations::defaultDirectory());

  // The stored locale alone when there is one, else the system's list, resolved against the
  // supported locales; answers the locale loaded.
  AppLocale choose(const std::optional<AppLocale>& stored, const QList<AppLocale>& systemPreferred);

 private:
  CatalogueDelegate catalogue_;
  ToolkitTranslations toolkit_;
};
