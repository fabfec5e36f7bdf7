/*
 * Turns a subscription URL into a validated profile file on disk. downloadProfile() fetches the
 * body, reads a name and the traffic figures from the response headers and passes the bytes to
 * saveDownloadedProfile(), which validates and writes them; checkProfileFile() takes the same
 * path. The profile travels by value, so the changes reach the caller only in the returned copy.
 */
#include "core/profile_downloader.h"

#include <QFile>
#include <QFileInfo>

#include "core/content_disposition.h"
#include "core/core_client.h"
#include "core/profile_files.h"
#include "core/request_service.h"
#include "core/subscription_userinfo.h"
#include "core/text_error.h"

namespace {

std::optional<QString> headerText(const FileResponse& response, const QByteArray& name) {
  const auto found = response.headers.constFind(name);
  if (found == response.headers.constEnd()) return std::nullopt;
  return QString::fromUtf8(found.value());
}

QString firstNonBlank(std::initializer_list<std::optional<QString>> candidates) {
  // With a label of two spaces and the file name " home ", the result is "home".
  for (const auto& candidate : candidates)
    if (candidate && !candidate->trimmed().isEmpty()) return candidate->trimmed();
  return QString();
}

// Removes the file when it goes out of scope.
struct TemporaryFile {
  QString path;
  // Runs on a throw as well, so a rejected validation also removes the file.
  ~TemporaryFile() { QFile::remove(path); }
};

}  // namespace

ProfileDownloader::ProfileDownloader(RequestService& requests, CoreClient& core,
                                     QString supportDirectory, QString temporaryDirectory)
    : requests_(requests),
      core_(core),
      supportDirectory_(std::move(supportDirectory)),
      temporaryDirectory_(std::move(temporaryDirectory)) {}

QCoro::Task<Profile> ProfileDownloader::downloadProfile(Profile profile) {
  const FileResponse response = co_await requests_.fetchProfileBytes(profile.url);
  std::optional<QString> filename;
  SubscriptionInfo info;
  // Both headers are read before anything is saved, so an unreadable one leaves the existing file
  // alone.
  try {
    filename = contentDispositionFilename(headerText(response, "content-disposition"));
    info = parseSubscriptionUserinfo(headerText(response, "subscription-userinfo"));
  } catch (const std::invalid_argument& error) {
    throw TextError(QStringLiteral("Unreadable response header: ") +
                    QString::fromUtf8(error.what()));
  }
  // A label already set outranks the server's file name; the id comes last and is never blank.
  profile.label = firstNonBlank({profile.label, filename, QString::number(profile.id)});
  profile.subscriptionInfo = info;
  co_return co_await saveDownloadedProfile(std::move(profile), response.body);
}

QCoro::Task<std::optional<Profile>> ProfileDownloader::checkProfileFile(Profile profile) {
  if (profile.url.isEmpty() || QFileInfo::exists(profileFile(supportDirectory_, profile, false)))
    co_return std::nullopt;
  co_return co_await downloadProfile(std::move(profile));
}

QCoro::Task<Profile> ProfileDownloader::saveDownloadedProfile(Profile profile, QByteArray bytes) {
  const TemporaryFile temporary{makeTempFilePath(temporaryDirectory_)};
  if (const std::optional<QString> failure = writeFileBytes(temporary.path, bytes))
    throw TextError(
        QStringLiteral("Cannot write the temporary file %1: %2").arg(temporary.path, *failure));
  const std::optional<QString> verdict = co_await core_.validateConfig(temporary.path);
  if (!verdict) throw TextError(QStringLiteral("The core did not answer the validation"));
  // The verdict has three states: none means no answer, empty means accepted, and other text is
  // the reason for refusal.
  if (!verdict->isEmpty()) throw TextError(*verdict);
  const QString target = profileFile(supportDirectory_, profile);
  const std::optional<QString> failure = writeFileBytes(target, bytes);
  // Told before the throw below, so that failed writes are reported too.
  if (saveOutcome_) saveOutcome_(failure);
  if (failure)
    throw TextError(QStringLiteral("Cannot write the profile file %1: %2").arg(target, *failure));
  // Set only after the write succeeded; a failed attempt does not count as an update.
  profile.lastUpdateDate = QDateTime::currentDateTimeUtc();
  co_return profile;
}
