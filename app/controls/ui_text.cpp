/*
 * Each text becomes a callable, so a message is looked up again at every read.
 */
#include "controls/ui_text.h"

#include "l10n/message_catalogue.h"

UiText::UiText(Message message) : text_([message] { return (appMessages().*message)(); }) {}

UiText UiText::fixed(const QString& text) {
  return UiText([text] { return text; });
}
