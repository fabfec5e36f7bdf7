/*
 * Holds the five port texts as typed, checks them and turns them into a ClashConfig. portMember()
 * maps a field to its member of the config, so loading and applying can loop over the fields. The
 * rules sit in validate() alone: firstInvalid() runs it field by field, and apply() writes nothing
 * while one fails.
 */
#include "pages/settings/port_settings_form.h"

#include "l10n/message_catalogue.h"
#include "pages/settings/whole_number.h"

namespace {

constexpr int lowestPort = 1024;
constexpr int highestPort = 49151;
constexpr int defaultMixedPort = 7892;
const QString kOff = QStringLiteral("0");

int ClashConfig::*portMember(PortSettingsForm::Field field) {
  switch (field) {
    case PortSettingsForm::mixed:
      return &ClashConfig::mixedPort;
    case PortSettingsForm::http:
      return &ClashConfig::port;
    case PortSettingsForm::socks:
      return &ClashConfig::socksPort;
    case PortSettingsForm::redir:
      return &ClashConfig::redirPort;
    case PortSettingsForm::tproxy:
      return &ClashConfig::tproxyPort;
  }
  return &ClashConfig::mixedPort;
}

}  // namespace

PortSettingsForm::PortSettingsForm(const ClashConfig& patch) {
  for (int field = 0; field < fieldCount; ++field)
    texts_[field] = QString::number(patch.*portMember(Field(field)));
}

QString PortSettingsForm::label(Field field) {
  const AppMessages m = appMessages();
  switch (field) {
    case mixed:
      return m.mixedPort();
    case http:
      return m.port();
    case socks:
      return m.socksPort();
    case redir:
      return m.redirPort();
    case tproxy:
      return m.tproxyPort();
  }
  return {};
}

std::optional<QString> PortSettingsForm::validate(Field field) const {
  const QString& text = texts_[field];
  const QString title = label(field);
  if (text.isEmpty()) return appMessages().emptyTip(title);
  const std::optional<WholeNumber> number = WholeNumber::parse(text);
  if (!number) return appMessages().numberTip(title);
  const QString own = text.trimmed();
  // An unused listener is 0: in range, and never in conflict with another.
  if (field != mixed && number->value == 0) return std::nullopt;
  // A number that parsed but carries no value gets the range message, not the number message. A
  // mixed port of 0 ends here too, as only the other four may be off.
  if (!number->value || *number->value < lowestPort || *number->value > highestPort)
    return appMessages().portTip(title);
  // Spaces around a text do not hide a conflict: "7890" and " 7890 " count as equal.
  for (int other = 0; other < fieldCount; ++other)
    if (other != field && texts_[other].trimmed() == own) return appMessages().portConflictTip();
  return std::nullopt;
}

std::optional<PortSettingsForm::Field> PortSettingsForm::firstInvalid() const {
  for (int field = 0; field < fieldCount; ++field)
    if (validate(Field(field))) return Field(field);
  return std::nullopt;
}

std::optional<ClashConfig> PortSettingsForm::apply(ClashConfig patch) const {
  if (firstInvalid()) return std::nullopt;
  // Both dereferences rely on firstInvalid() having found nothing: each text then parses and has a
  // value, either 0 or one within the port range.
  for (int field = 0; field < fieldCount; ++field)
    patch.*portMember(Field(field)) = *WholeNumber::parse(texts_[field])->value;
  return patch;
}

ClashConfig PortSettingsForm::reset(ClashConfig patch) {
  patch.mixedPort = defaultMixedPort;
  patch.port = 0;
  patch.socksPort = 0;
  patch.redirPort = 0;
  patch.tproxyPort = 0;
  return patch;
}
