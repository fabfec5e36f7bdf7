#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

#include "base/json.h"

// The core configuration as YAML text: block style, texts double-quoted (or literal blocks when
// they hold line breaks), keys plain unless plain YAML would misread them.
std::string configYamlText(const Json& configuration);

// The same on a one-shot background worker that gets its own copy of the map.
QFuture<QString> encodeConfigYaml(Json configuration);

// The same as UTF-8 bytes, for writing without a detour through UTF-16.
QFuture<QByteArray> encodeConfigYamlBytes(Json configuration);
