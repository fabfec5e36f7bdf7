#pragma once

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
