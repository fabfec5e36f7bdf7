/*
 * Keeps the typed text apart from the address that is sent: update() and selectSuffix() build the
 * address, while validate() checks the raw text.
 */
#include "pages/account/register_email.h"

#include <QRegularExpression>

#include "l10n/message_catalogue.h"

void RegisterEmail::setSuffixes(const QStringList& suffixes) {
  suffixes_ = suffixes;
  selectedSuffix_.reset();
  if (!suffixes_.isEmpty()) selectedSuffix_ = suffixes_.first();
}

void RegisterEmail::update(const QString& typed) {
  typed_ = typed;
  if (suffixMode()) {
    localPart_ = typed.section(u'@', 0, 0).trimmed();
    address_ = localPart_ + *selectedSuffix_;
  } else {
    localPart_ = typed.trimmed();
    address_ = localPart_;
  }
}

void RegisterEmail::selectSuffix(const QString& suffix) {
  selectedSuffix_ = suffix;
  address_ = localPart_ + suffix;
}

std::optional<QString> RegisterEmail::validate() const {
  if (typed_.isEmpty()) return appMessages().emailInput();
  if (suffixes_.isEmpty()) {
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    if (!pattern.match(typed_).hasMatch()) return appMessages().pleaseInputEmail();
    return std::nullopt;
  }
  if (typed_.section(u'@', 0, 0).isEmpty()) return appMessages().emailInput();
  // One "@" is allowed although its tail is replaced; a second one is an error.
  if (typed_.count(u'@') > 1) return appMessages().emailInputError();
  return std::nullopt;
}
