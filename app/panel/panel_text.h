#pragma once

#include <QString>

// The one place where the panel client turns a message key into the text a user sees: the key's
// text in the current locale, the English text when the catalogue has none.
QString panelText(const char* key, const QString& english);
