#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "l10n/app_locale.h"
#include "l10n/app_messages.h"
#include "l10n/message_registry.h"
#include "l10n/message_table_holder.h"

// The message catalogue: finds and installs a locale's table, keeps the current locale name
// and answers every lookup by key with the English text of the call site as default. The app
// has one (instance()); all of it runs on the UI thread and completes at once.
class MessageCatalogue {
 public:
  // Reads the table files "<locale>.tsv" of the directory; the app's are built in.
  explicit MessageCatalogue(const QString& tableDirectory = QStringLiteral(":/l10n/tables"));
  MessageCatalogue(const MessageCatalogue&) = delete;
  MessageCatalogue& operator=(const MessageCatalogue&) = delete;

  static MessageCatalogue& instance();

  // Names the locale, installs its table when there is one and makes the name current.
  AppMessages loadMessages(const AppLocale& locale);
  // True when a table was found for the name (or one of its candidates) and installed.
  bool initializeMessages(const QString& localeName);
  // Makes the name current and a new AppMessages the current one; runs after every
  // initialisation, whether or not it found a table.
  AppMessages installMessageHolder(const QString& localeName);

  // The table of exactly one of the seven registered names, built at its first request.
  const MessageLookup* findMessagesForLocale(const QString& name);
  // The table of the first candidate of the name that has one.
  const MessageLookup* findVerifiedMessages(const QString& name);
  bool hasMessagesForLocale(const QString& name);

  // The current locale's text for the key (the English text itself when no key is given), or
  // the English text when there is no such table or entry.
  QString lookupMessage(const QString& english, const QString& key = {},
                        const QStringList& arguments = {});

  // The current message locale name; "en_US" from its first read when no load has set it.
  QString currentLocaleName();
  std::optional<AppMessages> currentMessages() const { return currentMessages_; }
  bool isInitialized() const { return registry_.has_value(); }
  bool hasBuiltTable(const QString& localeName) const;

 private:
  MessageTableHolder* holderFor(const QString& name) const;

  std::vector<std::unique_ptr<MessageTableHolder>> holders_;
  std::optional<MessageRegistry> registry_;
  std::optional<QString> currentLocaleName_;
  std::optional<AppMessages> currentMessages_;
};

// The app's catalogue, for code that has no AppMessages at hand.
AppMessages loadMessages(const AppLocale& locale);
QString lookupMessage(const QString& english, const QString& key = {},
                      const QStringList& arguments = {});
QString currentLocaleName();
std::optional<AppMessages> currentMessages();

// The app-wide AppMessages: the current one at its first read, kept from then on. Reading it
// before the first load is a programming error and throws std::logic_error.
const AppMessages& appMessages();
