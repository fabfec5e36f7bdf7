/*
 * Tests for emptiness before length, so an empty password gets the request to enter one and seven
 * units get the length message.
 */
#include "controls/password_rule.h"

#include "l10n/message_catalogue.h"

namespace {

constexpr qsizetype minimumPasswordLength = 8;

}  // namespace

std::optional<QString> passwordError(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return appMessages().pleaseInputPassword();
  if (text->size() < minimumPasswordLength)
    return appMessages().passwordInputMustBeAtLeast8Characters();
  return std::nullopt;
}
