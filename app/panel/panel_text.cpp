/*
 * Passes the key on as Latin-1; the catalogue takes English first.
 */
#include "panel/panel_text.h"

#include "l10n/message_catalogue.h"

QString panelText(const char* key, const QString& english, const QStringList& arguments) {
  return lookupMessage(english, QString::fromLatin1(key), arguments);
}
