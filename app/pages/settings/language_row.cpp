/*
 * Builds the row for the app's language from the stored locale text. Whenever that text changes,
 * the row gets a new subtitle and a new options dialog; choosing an entry writes its text back to
 * the app settings, which leads to the next refresh. An empty choice stands for Default
 * throughout.
 */
#include "pages/settings/language_row.h"

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "pages/settings/settings_icons.h"
#include "pages/settings/settings_rows.h"

namespace {

using Choice = std::optional<QString>;

// The empty choice comes first and is Default. The other texts are what gets stored, so they have
// to be ones `parseLocale` accepts.
const QList<Choice> kChoices{Choice(),
                             QStringLiteral("en"),
                             QStringLiteral("ja"),
                             QStringLiteral("ko"),
                             QStringLiteral("ru"),
                             QStringLiteral("vi"),
                             QStringLiteral("zh_CN"),
                             QStringLiteral("zh_TW")};

// The catalogue's name of the locale; a text it has no name for is shown as it is.
QString choiceName(const Choice& choice) {
  if (!choice) return appMessages().defaultText();
  return lookupMessage(*choice, *choice);
}

}  // namespace

ListItem* languageRow(SettingsRows& rows) {
  ProviderContainer* container = &rows.context().container;
  const UiText title = &AppMessages::language;
  ListItem* row = rows.fieldRow<StateProvider<AppSettingProps>, Choice>(
      SettingsRows::text(title, {}, settings_icons::language), appSettingProvider,
      [](const AppSettingProps& settings) { return settings.locale; },
      [container, title](ListItem& item, const Choice& stored) {
        // The name is looked up on evaluation, so it can follow a change of language.
        item.setSubtitle(UiText([stored] { return choiceName(stored); }));
        const std::optional<AppLocale> parsed = parseLocale(stored);
        // Goes through the parsed locale, so the value compared with the choices is in the form
        // `localeText` gives. A text that does not parse becomes the empty choice, the same as
        // Default; the index is corrected for that case below.
        const Choice current = parsed ? Choice(localeText(*parsed)) : Choice();
        OptionsDelegate delegate = OptionsDelegate::of<Choice>(
            kChoices, title, current, choiceName, [container](std::optional<Choice> chosen) {
              // A dismissed dialog delivers no choice, which is Default.
              SettingsRows::write(*container, appSettingProvider, field(&AppSettingProps::locale),
                                  chosen.value_or(Choice()));
            });
        // A stored text outside the seven locales selects nothing.
        if (stored && !parsed) delegate.current = -1;
        item.setDelegate(delegate);
      });
  row->setObjectName(QStringLiteral("languageRow"));
  return row;
}
