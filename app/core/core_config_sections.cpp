/*
 * Converts single settings into the JSON values and text used in a core configuration; the
 * functions are independent of one another.
 */
#include "core/core_config_sections.h"

#include <QCryptographicHash>
#include <QRegularExpression>

// The records' JSON forms use the core's keys in the core's order.
Json dnsToMap(const Dns& dns) { return Json(dns); }

Json geoXUrlToMap(const GeoXUrl& geoXUrl) { return Json(geoXUrl); }

Json addressListValue(const QString& value) {
  static const QRegularExpression separators(QStringLiteral("[, ;]+"));
  const QStringList parts = value.split(separators, Qt::SkipEmptyParts);
  if (parts.size() > 1) return Json(parts);
  return Json(value);
}

QString md5Hex(const QString& text) {
  return QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
