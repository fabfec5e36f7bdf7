/*
 * Builds the checks that the settings dialogs run on typed text. Each function returns a closure
 * that answers with the message to show, or with none when the text passes. An absent text counts
 * as an empty one, and emptiness is tested first, so the later tests see at least one character.
 * Titles and messages are fetched when a check runs, not when it is built.
 */
#include "pages/settings/settings_validators.h"

#include <QRegularExpression>
#include <limits>

#include "l10n/message_catalogue.h"
#include "pages/settings/whole_number.h"

namespace settings_validators {

namespace {

constexpr int guardMinimum = 5;
constexpr int guardMaximum = 600;

}  // namespace

Validator notEmpty(UiText title) {
  return [title](const std::optional<QString>& text) -> std::optional<QString> {
    if (text.value_or(QString()).isEmpty()) return appMessages().emptyTip(title());
    return std::nullopt;
  };
}

Validator guardInterval(UiText title) {
  return [title](const std::optional<QString>& text) -> std::optional<QString> {
    const QString value = text.value_or(QString());
    if (value.isEmpty()) return appMessages().emptyTip(title());
    const std::optional<WholeNumber> number = WholeNumber::parse(value);
    if (!number) return appMessages().numberTip(title());
    // The value is none for a number that does not fit an int, so that test must come before the
    // dereferences. Such a number gets the same message as one out of range: 4 and 601 fail, 5 and
    // 600 pass.
    if (!number->value || *number->value < guardMinimum || *number->value > guardMaximum)
      return appMessages().proxyGuardIntervalDesc();
    return std::nullopt;
  };
}

Validator keepAliveInterval() {
  return [](const std::optional<QString>& text) -> std::optional<QString> {
    const QString title = appMessages().interval();
    const QString value = text.value_or(QString());
    if (value.isEmpty()) return appMessages().emptyTip(title);
    const std::optional<WholeNumber> number = WholeNumber::parse(value);
    if (!number) return appMessages().numberTip(title);
    // Digits that overflow an int, such as 2147483648, are still a number, so the tip names the
    // int limits instead of asking for a number.
    if (!number->value)
      return appMessages().rangeTip(title, QString::number(std::numeric_limits<int>::min()),
                                    QString::number(std::numeric_limits<int>::max()));
    return std::nullopt;
  };
}

Validator testUrl() {
  return [](const std::optional<QString>& text) -> std::optional<QString> {
    // Compiled once and shared by later runs. It is anchored at the start and matches lower case
    // only.
    static const QRegularExpression scheme(QStringLiteral("^(http|https|ftp)://"));
    const QString title = appMessages().testUrl();
    const QString value = text.value_or(QString());
    if (value.isEmpty()) return appMessages().emptyTip(title);
    if (!scheme.match(value).hasMatch()) return appMessages().urlTip(title);
    return std::nullopt;
  };
}

}  // namespace settings_validators
