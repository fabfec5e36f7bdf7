/*
 * Keeps at most one Qt translator installed for its owner. Loading and destruction both start from
 * remove, so a former language never stays underneath a new one.
 */
#include "l10n/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

using namespace Qt::StringLiterals;

ToolkitTranslations::ToolkitTranslations(QString directory) : directory_(std::move(directory)) {}

ToolkitTranslations::~ToolkitTranslations() { remove(); }

QString ToolkitTranslations::defaultDirectory() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool ToolkitTranslations::load(const AppLocale& locale) {
  remove();
  auto translator = std::make_unique<QTranslator>();
  // "qt_<locale>" gathers the translations of every Qt module that ships them.
  const QLocale qtLocale(localeText(locale));
  if (!translator->load(qtLocale, u"qt"_s, u"_"_s, directory_)) return false;
  // The application is handed a bare pointer, so translator_ has to own the object for as long as
  // it is installed.
  QCoreApplication::installTranslator(translator.get());
  translator_ = std::move(translator);
  return true;
}

void ToolkitTranslations::remove() {
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
  translator_.reset();
}
