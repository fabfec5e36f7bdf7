#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

#include "l10n/app_locale.h"

// Qt's own translations of its built-in texts (dialog buttons and the like) for the chosen
// locale, installed on the application while this object holds them.
class ToolkitTranslations {
 public:
  explicit ToolkitTranslations(QString directory = defaultDirectory());
  ~ToolkitTranslations();
  ToolkitTranslations(const ToolkitTranslations&) = delete;
  ToolkitTranslations& operator=(const ToolkitTranslations&) = delete;

  // Replaces the installed translations by the locale's; false when Qt ships none for it, and
  // then its texts stay English.
  bool load(const AppLocale& locale);

  static QString defaultDirectory();

 private:
  void remove();

  QString directory_;
  std::unique_ptr<QTranslator> translator_;
};
