#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

#include "base/json.h"

// App data for page scripts: a JSON literal that every script reads back unchanged (a text as
// a string literal, anything else as its JSON value).
QString chatScriptLiteral(const QString& text);
QString chatScriptLiteral(const Json& value);

// A value a page script gave, as JSON (none when it does not convert).
std::optional<Json> chatJsonOf(const QVariant& value);

// Fills the "@@NAME@@" places of a script template in one pass, so no filled-in text is ever
// read as a place.
QString chatScriptFilled(const QString& script, const QHash<QString, QString>& places);
