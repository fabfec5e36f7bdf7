/*
 * Finds, for a requested locale name, one that the caller can serve. resolveLocaleName builds an
 * ordered candidate list from the other functions and leaves the decision to the caller's
 * predicate, so the catalogue and the registry share one order of fallbacks.
 */
#include "l10n/locale_name.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

qsizetype separatorIndex(const QString& name) {
  const auto isSeparator = [&](qsizetype i) {
    return i < name.size() && (name[i] == u'-' || name[i] == u'_');
  };
  if (isSeparator(2)) return 2;
  if (isSeparator(3)) return 3;
  return -1;
}

}  // namespace

QString canonicalLocaleName(const QString& name) {
  if (name == u"C"_s) return u"en_ISO"_s;
  if (name.size() < 5) return name;
  const qsizetype separator = separatorIndex(name);
  if (separator < 0) return name;
  const QString region = name.mid(separator + 1);
  // "zh-tw" becomes "zh_TW", while "zh_Hant_TW" is unchanged, as "Hant_TW" is longer than three
  // characters. The language part keeps its case.
  return name.left(separator) + u'_' + (region.size() <= 3 ? region.toUpper() : region);
}

QString shortLocaleName(const QString& name) {
  if (name == u"invalid"_s) return u"in"_s;
  const qsizetype separator = name.indexOf(QRegularExpression(u"[-_]"_s));
  return (separator < 0 ? name : name.left(separator)).toLower();
}

std::optional<QString> legacyLocaleTwin(const QString& name) {
  static const QHash<QString, QString> twins{
      {u"iw"_s, u"he"_s}, {u"he"_s, u"iw"_s}, {u"fil"_s, u"tl"_s}, {u"tl"_s, u"fil"_s},
      {u"id"_s, u"in"_s}, {u"in"_s, u"id"_s}, {u"no"_s, u"nb"_s},  {u"nb"_s, u"no"_s},
  };
  const auto twin = twins.constFind(name);
  if (twin == twins.cend()) return std::nullopt;
  return *twin;
}

std::optional<QString> resolveLocaleName(const QString& name,
                                         const std::function<bool(const QString&)>& has) {
  const QString canonical = canonicalLocaleName(name);
  const QString shortName = shortLocaleName(name);
  QStringList candidates{name, canonical, shortName};
  // Twins exist for bare language codes only, so "iw_IL" reaches "he" through its short form "iw".
  // Repeated candidates do no harm: the predicate is merely asked again.
  for (const QString& source : {name, shortName, canonical}) {
    if (const auto twin = legacyLocaleTwin(source)) candidates << *twin;
  }
  candidates << u"fallback"_s;
  for (const QString& candidate : candidates) {
    if (has(candidate)) return candidate;
  }
  return std::nullopt;
}
