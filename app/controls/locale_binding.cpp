/*
 * Turns the locale held in the app settings into loaded texts through choose(), which runs once at
 * construction and again from the settings listener.
 */
#include "controls/locale_binding.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "controls/look_follower.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"

LocaleBinding::LocaleBinding(ProviderContainer& container, QObject* parent)
    : LocaleBinding(container, MessageCatalogue::instance(), parent) {}

LocaleBinding::LocaleBinding(ProviderContainer& container, MessageCatalogue& catalogue,
                             QObject* parent)
    : QObject(parent), chooser_(catalogue) {
  subscription_ = container.listen(
      appSettingProvider, [this](const AppSettingProps& previous, const AppSettingProps& next) {
        // The listener hears of other settings too; only a different locale is worth loading a
        // catalogue for.
        if (previous.locale != next.locale) choose(next.locale);
      });
  choose(container.read(appSettingProvider).locale);
}

void LocaleBinding::choose(const std::optional<QString>& stored) {
  chooser_.choose(parseLocale(stored), systemPreferredLocales());
  // The catalogue is switched first, because followers read their texts while the broadcast runs.
  broadcastLookChange();
  // Qt's own widgets retranslate on the event, which widgets hand on to their children.
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) {
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(window, &change);
  }
}
