#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "shell/update_info.h"

class PanelApiClient;

// What a check found: a newer release, nothing newer, or why it could not tell.
struct UpdateCheckOutcome {
  std::optional<Release> release;
  std::optional<QString> failure;

  bool upToDate() const { return !release && !failure; }
};

// Finds the newest release from the remote configuration's update source (a document URL or a
// TXT name), its inline update map, or the build's own address, and compares it with the
// installed version. With none of them named there is nothing newer to offer.
class UpdateCheck {
 public:
  UpdateCheck(PanelApiClient& panel, QString installedVersion, QString builtInSource);

  QCoro::Task<UpdateCheckOutcome> fetchLatestRelease();
  const QString& installedVersion() const { return installedVersion_; }

  // The document at a source, or none; throws the reason a document URL could not be read.
  QCoro::Task<std::optional<Json>> fetchSource(QString source);

 private:
  // The update document of the remote configuration or the build, and whether either names one.
  struct Document {
    bool named = false;
    std::optional<Json> json;
  };
  QCoro::Task<Document> updateDocument();

  PanelApiClient& panel_;
  QString installedVersion_;
  QString builtInSource_;
};

// The update address the build names (empty: none).
QString builtInUpdateSource();
