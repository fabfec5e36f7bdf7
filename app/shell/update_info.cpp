/*
 * Turns update documents of varying shape into one UpdateInfo and decides whether it beats the
 * installed version. readUpdateDocument unpacks the fetched body, normalizeUpdateInfo fills the
 * fields, and releaseNewerThan compares versions after the letter "v" is removed. Bad input gives
 * defaults or an empty optional.
 */
#include "shell/update_info.h"

#include <QByteArray>
#include <QStringList>
#include <array>

namespace {

// A value's text, trimmed; none when missing, null or empty.
std::optional<QString> textOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  QString text;
  // A version written as the number 2 becomes "2"; an array or object counts as missing.
  if (it->is_string())
    text = QString::fromStdString(it->get<std::string>());
  else if (it->is_number() || it->is_boolean())
    text = QString::fromStdString(it->dump());
  else
    return std::nullopt;
  text = text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

// Takes an integer or its text, so 1 and "1" both give 1. Missing values, fractions, booleans,
// unreadable text and numbers too large for int, such as 3000000000, give 0.
int forceUpdateOf(const Json& object) {
  const auto it = object.find("forceUpdate");
  if (it == object.end()) return 0;
  if (it->is_number_integer()) {
    const qint64 value = it->get<qint64>();
    return value >= INT_MIN && value <= INT_MAX ? int(value) : 0;
  }
  if (it->is_string()) {
    bool ok = false;
    const int value = QString::fromStdString(it->get<std::string>()).trimmed().toInt(&ok);
    return ok ? value : 0;
  }
  return 0;
}

// "1.2.3+45" gives {1, 2, 3, 45} and "1.2" gives {1, 2, 0, 0}. Dotted components after the third
// are ignored, while "1.2.x" gives none.
std::optional<std::array<qint64, 4>> versionParts(const QString& version) {
  const qsizetype plus = version.indexOf(QLatin1Char('+'));
  const QString core = plus < 0 ? version : version.left(plus);
  const QStringList parts = core.split(QLatin1Char('.'));
  std::array<qint64, 4> out{0, 0, 0, 0};
  for (int i = 0; i < 3 && i < parts.size(); ++i) {
    bool ok = false;
    out[i] = parts[i].trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
  }
  if (plus >= 0) {
    bool ok = false;
    out[3] = version.mid(plus + 1).trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
  }
  return out;
}

QString withoutV(QString version) { return version.remove(QLatin1Char('v')).trimmed(); }

}  // namespace

UpdateInfo normalizeUpdateInfo(const Json& document, const QString& defaultBody) {
  UpdateInfo info;
  info.body = defaultBody;
  // Anything but an object keeps the defaults, so the version stays "1.0.0".
  if (!document.is_object()) return info;
  if (auto version = textOf(document, "version")) info.version = *version;
  info.forceUpdate = forceUpdateOf(document);
  if (auto body = textOf(document, "body")) info.body = *body;
  info.downloadUrl = textOf(document, "download_url");
  const auto platforms = document.find("platforms");
  if (platforms != document.end() && platforms->is_object()) {
    const auto macos = platforms->find("macos");
    if (macos != platforms->end() && macos->is_object()) {
      // Each field is replaced on its own: a "macos" entry with just a version keeps the general
      // body and address.
      if (auto url = textOf(*macos, "download_url")) info.downloadUrl = url;
      if (auto body = textOf(*macos, "body")) info.body = *body;
      if (auto version = textOf(*macos, "version")) info.version = *version;
    }
  }
  return info;
}

std::optional<Json> readUpdateDocument(const Json& body) {
  if (body.is_object()) return std::optional<Json>(std::in_place, body);
  const std::string text = body.is_string() ? body.get<std::string>() : body.dump();
  const QByteArray trimmed = QByteArray::fromStdString(text).trimmed();
  // Strict decoding is what tells the two forms apart: "{" is not a Base64 character, so plain
  // JSON fails here and is parsed as text below. Lenient decoding would skip such characters and
  // produce garbage.
  const auto decoded = QByteArray::fromBase64Encoding(
      trimmed, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  std::optional<Json> document;
  if (decoded && !decoded.decoded.isEmpty()) document = parseJson(decoded.decoded.toStdString());
  if (!document) document = parseJson(text);
  if (!document || !document->is_object()) return std::nullopt;
  return document;
}

std::optional<int> compareVersions(const QString& a, const QString& b) {
  const auto left = versionParts(a);
  const auto right = versionParts(b);
  if (!left || !right) return std::nullopt;
  // The first differing component decides, compared as numbers: 1.10.0 against 1.9.5 gives 1
  // because 10 > 9. With equal cores the build decides, so 1.2.0+5 is newer than 1.2.0.
  for (size_t i = 0; i < left->size(); ++i) {
    if ((*left)[i] != (*right)[i]) return (*left)[i] < (*right)[i] ? -1 : 1;
  }
  return 0;
}

bool versionsReadable(const QString& latest, const QString& installed) {
  return compareVersions(withoutV(latest), withoutV(installed)).has_value();
}

std::optional<Release> releaseNewerThan(const UpdateInfo& info, const QString& installed) {
  // An empty optional also differs from 1, so unreadable versions leave here together with equal
  // and older ones.
  if (compareVersions(withoutV(info.version), withoutV(installed)) != 1) return std::nullopt;
  return Release{info.version, info.body, info.downloadUrl, info.forceUpdate};
}
