/*
 * Replaces hosts entries by asterisks, so that only a key's number of dotted parts and the
 * presence of a colon in a value still show.
 */
#include "pages/settings/host_mask.h"

#include <QStringList>

QString maskHostKey(const QString& key) {
  const QString piece = QStringLiteral("****");
  if (key.isEmpty()) return piece;
  QStringList pieces;
  // One piece more than there are dots: "a.example.com" has two and becomes "****.****.****".
  for (qsizetype count = key.count(u'.') + 1; count > 0; --count) pieces.append(piece);
  return pieces.join(u'.');
}

QString maskHostValue(const QString& value) {
  if (value.isEmpty()) return QStringLiteral("***");
  if (value.contains(u':')) return QStringLiteral("****:****:****:****");
  return QStringLiteral("***.***.***.***");
}
