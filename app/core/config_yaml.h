#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "base/json.h"

// Items a list of the map is written with but does not hold, made one at a time as they are
// written, possibly on several threads at once: `count` of them ahead of the list's own items,
// or after them.
struct AddedYamlItems {
  const Json::array_t* list = nullptr;
  bool ahead = false;
  size_t count = 0;
  std::function<Json(size_t index)> make;
};

// The core configuration as YAML text: block style, texts double-quoted with escapes (or literal
// blocks when they are lines that a block carries exactly), keys plain unless some YAML reader
// would misread them. Throws CoreConfigError for a text that is not UTF-8.
std::string configYamlText(const Json& configuration);

// The same text handed to `sink` in parts, in order, on the calling thread, while the long lists
// are written on threads of their own. The map is this call's own: it is freed on the thread
// pool, its long lists' items beside the writing as soon as their text is written, the rest
// once it returns.
// A list may be written with added items; at most one set of them goes ahead of a list and one
// after it.
void writeConfigYaml(Json configuration, const std::function<void(std::string_view part)>& sink,
                     const std::vector<AddedYamlItems>& added = {});

// The same on a one-shot background worker that gets its own copy of the map.
QFuture<QString> encodeConfigYaml(Json configuration);

// The same as UTF-8 bytes, for writing without a detour through UTF-16.
QFuture<QByteArray> encodeConfigYamlBytes(Json configuration);
