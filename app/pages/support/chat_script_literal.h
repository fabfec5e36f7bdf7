#pragma once

#include <QString>

#include "base/json.h"

// App data for page scripts: a JSON literal that every script reads back unchanged (a text as
// a string literal, anything else as its JSON value).
QString chatScriptLiteral(const QString& text);
QString chatScriptLiteral(const Json& value);
