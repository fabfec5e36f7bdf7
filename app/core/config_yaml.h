#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <functional>
#include <string_view>

#include "base/json.h"

// The core configuration as YAML text: block style, texts double-quoted with escapes (or literal
// blocks when they are lines that a block carries exactly), keys plain unless some YAML reader
// would misread them. Throws CoreConfigError for a text that is not UTF-8.
std::string configYamlText(const Json& configuration);

// The same text handed to `sink` in parts, in order, on the calling thread, while the long lists
// are written on threads of their own. The map is this call's own: it is freed on the thread
// pool, its long lists' items beside the writing as soon as their text is written, the rest
// once it returns.
void writeConfigYaml(Json configuration, const std::function<void(std::string_view part)>& sink);

// The same on a one-shot background worker that gets its own copy of the map.
QFuture<QString> encodeConfigYaml(Json configuration);

// The same as UTF-8 bytes, for writing without a detour through UTF-16.
QFuture<QByteArray> encodeConfigYamlBytes(Json configuration);
