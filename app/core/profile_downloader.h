#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

#include "base/save_outcome.h"
#include "model/profile.h"

class CoreClient;
class RequestService;

// Fetches a subscription profile, has the core validate it and stores it as the profile's file.
class ProfileDownloader {
 public:
  ProfileDownloader(RequestService& requests, CoreClient& core, QString supportDirectory,
                    QString temporaryDirectory);

  // The updated copy (label, traffic figures, update time); the caller stores it. Throws
  // TextError.
  QCoro::Task<Profile> downloadProfile(Profile profile);
  // Downloads the profile only when its file is missing and it has a URL.
  QCoro::Task<std::optional<Profile>> checkProfileFile(Profile profile);
  // Validates the bytes through the core, then replaces the profile's file. A rejected or
  // unanswered validation keeps the old file. The temporary file never outlives the call.
  QCoro::Task<Profile> saveDownloadedProfile(Profile profile, QByteArray bytes);

  // Told of every write of a profile's file.
  void setSaveOutcome(SaveOutcome outcome) { saveOutcome_ = std::move(outcome); }

 private:
  RequestService& requests_;
  CoreClient& core_;
  QString supportDirectory_;
  QString temporaryDirectory_;
  SaveOutcome saveOutcome_;
};
