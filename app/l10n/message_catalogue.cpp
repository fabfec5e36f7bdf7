/*
 * Loads locales and answers message lookups. A load first registers the table of the best
 * candidate name, then makes the canonical name current even if no table was found. A lookup goes
 * from the current name through the registry to a table and returns the English text wherever that
 * path ends early. The registry keeps plain pointers obtained from the holders, which live as long
 * as the catalogue.
 */
#include "l10n/message_catalogue.h"

#include <stdexcept>

#include "l10n/locale_name.h"
#include "l10n/locale_registry.h"

using namespace Qt::StringLiterals;

MessageCatalogue::MessageCatalogue(const QString& tableDirectory) {
  for (const QString& name : registeredLocaleNames()) {
    holders_.push_back(
        std::make_unique<MessageTableHolder>(name, tableDirectory + u'/' + name + u".tsv"_s));
  }
}

MessageCatalogue& MessageCatalogue::instance() {
  static MessageCatalogue catalogue;
  return catalogue;
}

AppMessages MessageCatalogue::loadMessages(const AppLocale& locale) {
  const auto country = currentCountryCode(locale);
  // A country that is present but empty drops the script as well: "zh", "Hant" and "" give "zh",
  // whereas an absent country gives "zh_Hant".
  const QString name =
      country && country->isEmpty() ? currentLanguageCode(locale) : localeText(locale);
  const QString localeName = canonicalLocaleName(name);
  initializeMessages(localeName);
  return installMessageHolder(localeName);
}

bool MessageCatalogue::initializeMessages(const QString& localeName) {
  const auto available = resolveLocaleName(localeName, hasLocaleLoader);
  if (!available) return false;
  // The registry comes into being with the first name that resolves; until then isInitialized() is
  // false and each lookup returns English.
  if (!registry_) registry_.emplace();
  registry_->add(*available, [this](const QString& name) { return findVerifiedMessages(name); });
  return true;
}

AppMessages MessageCatalogue::installMessageHolder(const QString& localeName) {
  // The requested name is kept, not the candidate that matched: after loading "ja_JP" it stays
  // current, and the registry resolves it to "ja" at lookup.
  currentLocaleName_ = localeName;
  currentMessages_.emplace(*this);
  return *currentMessages_;
}

MessageTableHolder* MessageCatalogue::holderFor(const QString& name) const {
  for (const auto& holder : holders_) {
    if (holder->localeName() == name) return holder.get();
  }
  return nullptr;
}

const MessageLookup* MessageCatalogue::findMessagesForLocale(const QString& name) {
  MessageTableHolder* holder = holderFor(name);
  return holder == nullptr ? nullptr : holder->lookup();
}

const MessageLookup* MessageCatalogue::findVerifiedMessages(const QString& name) {
  const auto resolved =
      resolveLocaleName(name, [this](const QString& n) { return hasMessagesForLocale(n); });
  return resolved ? findMessagesForLocale(*resolved) : nullptr;
}

bool MessageCatalogue::hasMessagesForLocale(const QString& name) {
  return findMessagesForLocale(name) != nullptr;
}

QString MessageCatalogue::lookupMessage(const QString& english, const QString& key,
                                        const QStringList& arguments) {
  if (!registry_) return english;
  const MessageLookup* table = registry_->lookupFor(currentLocaleName());
  if (table == nullptr) return english;
  const Message* message = table->messageFor(key.isEmpty() ? english : key);
  // Arguments are applied to the table's text only; the English text is returned as the caller
  // passed it.
  return message == nullptr ? english : message->apply(arguments);
}

QString MessageCatalogue::currentLocaleName() {
  // The default is stored, so currentLocaleName_ is set from here on; "en_US" resolves to the "en"
  // table when that is installed.
  if (!currentLocaleName_) currentLocaleName_ = u"en_US"_s;
  return *currentLocaleName_;
}

bool MessageCatalogue::hasBuiltTable(const QString& localeName) const {
  // Asks the holder for its state and not for its lookup, so the question does not cause a build.
  const MessageTableHolder* holder = holderFor(localeName);
  return holder != nullptr && holder->isBuilt();
}

AppMessages loadMessages(const AppLocale& locale) {
  return MessageCatalogue::instance().loadMessages(locale);
}

QString lookupMessage(const QString& english, const QString& key, const QStringList& arguments) {
  return MessageCatalogue::instance().lookupMessage(english, key, arguments);
}

QString currentLocaleName() { return MessageCatalogue::instance().currentLocaleName(); }

std::optional<AppMessages> currentMessages() {
  return MessageCatalogue::instance().currentMessages();
}

const AppMessages& appMessages() {
  static const AppMessages messages = [] {
    const auto current = currentMessages();
    // A throw leaves the static uninitialised, so a later call runs the lambda again and can
    // succeed once a locale is loaded.
    if (!current) throw std::logic_error("appMessages read before the first loadMessages");
    return *current;
  }();
  return messages;
}
