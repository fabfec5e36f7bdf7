/*
 * Turns a content-disposition header into the file name it offers. The header is first cut at its
 * semicolons into a map of parameters with lower-case names, and the result is then picked from
 * that map: the percent-encoded "filename*" wins over "filename". Nothing here keeps state between
 * calls, and a missing header or one without either parameter gives no name.
 */
#include "core/content_disposition.h"

#include <QHash>
#include <QStringList>
#include <stdexcept>

namespace {

// The parameters after the disposition type, names in lower case, quoted values unquoted.
QHash<QString, QString> dispositionParameters(const QString& header) {
  QHash<QString, QString> parameters;
  qsizetype pos = header.indexOf(u';');
  while (pos >= 0 && pos < header.size()) {
    ++pos;  // past ';'
    const qsizetype equals = header.indexOf(u'=', pos);
    const qsizetype semicolon = header.indexOf(u';', pos);
    // A piece without "=" of its own is skipped: in "a; b; c=d" the first "=" seen from b lies
    // beyond the next ";", so it belongs to c.
    if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
      pos = semicolon;
      continue;
    }
    const QString name = header.mid(pos, equals - pos).trimmed().toLower();
    pos = equals + 1;
    while (pos < header.size() && header[pos].isSpace()) ++pos;
    QString value;
    if (pos < header.size() && header[pos] == u'"') {
      for (++pos; pos < header.size() && header[pos] != u'"'; ++pos) {
        // A backslash takes the next character as it stands, so an escaped quote does not end the
        // value; a ";" inside the quotes is kept too.
        if (header[pos] == u'\\' && pos + 1 < header.size()) ++pos;
        value += header[pos];
      }
      pos = header.indexOf(u';', pos);
    } else {
      const qsizetype end = header.indexOf(u';', pos);
      value = header.mid(pos, end < 0 ? -1 : end - pos).trimmed();
      pos = end;
    }
    // The first of two equal names wins, and a nameless "=x" is dropped.
    if (!name.isEmpty() && !parameters.contains(name)) parameters.insert(name, value);
  }
  return parameters;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

QString percentDecoded(const QString& text) {
  const QByteArray encoded = text.toUtf8();
  QByteArray decoded;
  for (qsizetype i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      decoded += encoded[i];
      continue;
    }
    // Digits past the end count as -1, so a cut-off "%4" throws just as "%zz" does. "%41" gives 4
    // * 16 + 1 = 65, the letter A.
    const int high = i + 1 < encoded.size() ? hexValue(encoded[i + 1]) : -1;
    const int low = i + 2 < encoded.size() ? hexValue(encoded[i + 2]) : -1;
    if (high < 0 || low < 0)
      throw std::invalid_argument(
          ("Malformed percent escape in content-disposition file name: " + text).toStdString());
    decoded += char(high * 16 + low);
    i += 2;
  }
  return QString::fromUtf8(decoded);
}

}  // namespace

std::optional<QString> contentDispositionFilename(const std::optional<QString>& header) {
  if (!header) return std::nullopt;
  const QHash<QString, QString> parameters = dispositionParameters(*header);
  if (const auto extended = parameters.constFind(QStringLiteral("filename*"));
      extended != parameters.cend()) {
    // "UTF-8''a%20b" splits into "UTF-8" and "a%20b". The charset label is not looked at, and a
    // value without two adjacent quotes falls through to "filename".
    const QStringList pieces = extended->split(QStringLiteral("''"));
    if (pieces.size() >= 2) return percentDecoded(pieces[1]);
  }
  if (const auto plain = parameters.constFind(QStringLiteral("filename"));
      plain != parameters.cend())
    return *plain;
  return std::nullopt;
}
