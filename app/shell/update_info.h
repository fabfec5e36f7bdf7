#pragma once

#include <QString>
#include <optional>

#include "base/json.h"
#include "base/record.h"

// The update information in one form, whatever shape the document had.
struct UpdateInfo {
  QString version = QStringLiteral("1.0.0");
  int forceUpdate = 0;
  QString body;
  std::optional<QString> downloadUrl;

  QUORVANE_RECORD(UpdateInfo, version, forceUpdate, body, downloadUrl)
};

// A newer version than the installed one: the version as the document gave it.
struct Release {
  QString version;
  QString body;
  std::optional<QString> downloadUrl;
  int forceUpdate = 0;

  bool forced() const { return forceUpdate == 1; }

  QUORVANE_RECORD(Release, version, body, downloadUrl, forceUpdate)
};

// Reads an update document: trimmed texts, defaults for what is missing, the "macos" entries of
// "platforms" taking precedence. `defaultBody` stands in for missing release notes.
UpdateInfo normalizeUpdateInfo(const Json& document, const QString& defaultBody);

// The body of a fetched update document: a JSON object, or Base64 of one.
std::optional<Json> readUpdateDocument(const Json& body);

// -1, 0 or 1 comparing major, minor, patch and the build after "+"; none when a component is not
// a whole number.
std::optional<int> compareVersions(const QString& a, const QString& b);

// Whether both versions (with every "v" removed) can be compared.
bool versionsReadable(const QString& latest, const QString& installed);

// The release to offer when `info` is newer than `installed`; none when it is not or when either
// version cannot be read.
std::optional<Release> releaseNewerThan(const UpdateInfo& info, const QString& installed);
