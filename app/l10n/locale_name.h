#pragma once

#include <QString>
#include <functional>
#include <optional>

// Locale names as the catalogue keys its tables: "en", "zh_CN", "en_GB".

// "C" gives "en_ISO"; a name of fewer than five characters is unchanged; otherwise a "-" or "_"
// as third or fourth character splits language and region, joined again with "_", a region of
// at most three characters upper-cased. A longer name without such a separator is unchanged.
QString canonicalLocaleName(const QString& name);

// The lower-cased text before the first separator ("zh_TW" gives "zh").
QString shortLocaleName(const QString& name);

// The other code of the same language: "iw"/"he", "fil"/"tl", "id"/"in", "no"/"nb"; or none.
std::optional<QString> legacyLocaleTwin(const QString& name);

// The first candidate that `has` accepts: the name, its canonical form, its short form, the
// legacy twins of the name, of the short form and of the canonical form, then "fallback".
std::optional<QString> resolveLocaleName(const QString& name,
                                         const std::function<bool(const QString&)>& has);
