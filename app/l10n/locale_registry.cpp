/*
 * Holds the registered names, from which both the loader check and the supported locales are
 * derived.
 */
#include "l10n/locale_registry.h"

using namespace Qt::StringLiterals;

const QStringList& registeredLocaleNames() {
  static const QStringList names{u"en"_s, u"ja"_s,    u"ko"_s,   u"ru"_s,
                                 u"vi"_s, u"zh_CN"_s, u"zh_TW"_s};
  return names;
}

bool hasLocaleLoader(const QString& name) { return registeredLocaleNames().contains(name); }

QList<AppLocale> supportedLocales() {
  QList<AppLocale> locales;
  // The dereference relies on each name having one to three parts, as parseLocale gives none
  // otherwise.
  for (const QString& name : registeredLocaleNames()) locales << *parseLocale(name);
  return locales;
}
