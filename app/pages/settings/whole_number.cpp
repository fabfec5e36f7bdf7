/*
 * Reads in two stages, so callers can tell text that is no number, such as "12a", from a number
 * too large for an int, such as "99999999999", which gives a result without a value.
 */
#include "pages/settings/whole_number.h"

#include <QRegularExpression>

std::optional<WholeNumber> WholeNumber::parse(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
  const QString trimmed = text.trimmed();
  if (!pattern.match(trimmed).hasMatch()) return std::nullopt;
  bool fits = false;
  const int value = trimmed.toInt(&fits);
  return WholeNumber{fits ? std::optional<int>(value) : std::nullopt};
}
