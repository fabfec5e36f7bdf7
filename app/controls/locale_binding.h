#pragma once

#include <QObject>
#include <optional>

#include "l10n/locale_chooser.h"
#include "state/provider_container.h"

class MessageCatalogue;

// Keeps the app's texts in the stored language: at start and on every change of the stored
// locale it loads the catalogue (and Qt's own translations) of the locale chosen, then has every
// widget follow (broadcastLookChange) and sends every window QEvent::LanguageChange for Qt's own.
class LocaleBinding : public QObject {
  Q_OBJECT

 public:
  explicit LocaleBinding(ProviderContainer& container, QObject* parent = nullptr);
  LocaleBinding(ProviderContainer& container, MessageCatalogue& catalogue,
                QObject* parent = nullptr);

 private:
  void choose(const std::optional<QString>& stored);

  LocaleChooser chooser_;
  Subscription subscription_;
};
