// Small groups and members for the selection and order tests.
#pragma once

#include <QString>
#include <optional>

#include "model/group.h"

// Builds proxies and groups from UTF-8 literals for tests. A group made without the optional
// arguments has empty now and testUrl, while hidden holds false instead of being empty.
inline Proxy member(const char* name, const char* type = "Shadowsocks") {
  return Proxy{QString::fromUtf8(name), QString::fromUtf8(type), {}};
}

inline Group group(const char* name, GroupType type, QList<Proxy> all,
                   std::optional<QString> now = {}, std::optional<QString> testUrl = {},
                   std::optional<bool> hidden = false) {
  Group g;
  g.name = QString::fromUtf8(name);
  g.type = type;
  g.all = std::move(all);
  g.now = std::move(now);
  g.testUrl = std::move(testUrl);
  g.hidden = hidden;
  return g;
}
