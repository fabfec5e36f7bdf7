#pragma once

#include <QString>
#include <QStringList>

// The one place where the panel client turns a message key into the text a user sees: the key's
// text in the current locale with the arguments filled in, or the English text (given filled in)
// when the catalogue has none.
QString panelText(const char* key, const QString& english, const QStringList& arguments = {});
