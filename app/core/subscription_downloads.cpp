/*
 * Fetches a profile by subscription URL and, when the panel client's current API host gives a
 * different URL, from that one too. updateFromSubscriptionUrl races both through firstSuccess, and
 * limitedDownload puts each of them in a smaller race against a timer. tryDownloadWithUrl makes a
 * single attempt without the timer and turns failure into an empty result.
 */
#include "core/subscription_downloads.h"

#include <QCoroTimer>

#include "core/text_error.h"
#include "core/url_host_replacement.h"
#include "panel/panel_api_client.h"
#include "base/app_logger.h"
#include "base/task_race.h"

namespace {

// Declared as a Profile task, though it can only throw, so that it fits into the same list of
// entrants as the download.
QCoro::Task<Profile> failAfter(std::chrono::milliseconds limit) {
  co_await QCoro::sleepFor(limit);
  throw TextError(
      QStringLiteral("The subscription download did not finish within %1 ms").arg(limit.count()));
}

QCoro::Task<Profile> withUrl(QCoro::Task<Profile> download, QString url) {
  Profile profile = co_await std::move(download);
  profile.url = url;
  co_return profile;
}

}  // namespace

SubscriptionDownloads::SubscriptionDownloads(PanelApiClient& client, Download download,
                                             std::chrono::milliseconds limit)
    : client_(client), download_(std::move(download)), limit_(limit) {}

QString SubscriptionDownloads::replaceUrlHost(const QString& url) const {
  return ::replaceUrlHost(url, client_.currentApiBaseUrl());
}

QCoro::Task<Profile> SubscriptionDownloads::limitedDownload(Profile profile, QString url) {
  profile.url = url;
  std::vector<QCoro::Task<Profile>> entrants;
  entrants.push_back(download_(profile));
  entrants.push_back(failAfter(limit_));
  // With 1, a single failure ends the race, so the timer's throw is enough to give up on a
  // download that hangs.
  co_return co_await firstSuccess(std::move(entrants), 1);
}

QCoro::Task<Profile> SubscriptionDownloads::updateFromSubscriptionUrl(Profile profile,
                                                                      QString url) {
  const QString replaced = replaceUrlHost(url);
  if (replaced.isEmpty() || replaced == url) co_return co_await limitedDownload(profile, url);
  std::vector<QCoro::Task<Profile>> entrants;
  // A win through the original URL is relabelled, so the stored profile points at the current host
  // next time.
  entrants.push_back(withUrl(limitedDownload(profile, url), replaced));
  entrants.push_back(limitedDownload(profile, replaced));
  try {
    co_return co_await firstSuccess(std::move(entrants), 2);
  } catch (...) {
    appLog(QStringLiteral("[订阅更新] 原始URL和替换URL都失败，使用现有配置: ") +
               failureTextForm(std::current_exception()),
           LogLevel::error);
    // Passed on so that the caller can fall back to the profile it has.
    throw;
  }
}

QCoro::Task<std::optional<Profile>> SubscriptionDownloads::tryDownloadWithUrl(Profile profile,
                                                                              QString url) {
  appLog(QStringLiteral("尝试使用订阅URL更新配置: ") + url);
  profile.url = url;
  try {
    Profile result = co_await download_(profile);
    appLog(QStringLiteral("使用订阅URL更新成功"));
    const QString replaced = replaceUrlHost(url);
    if (!replaced.isEmpty() && replaced != url) result.url = replaced;
    co_return result;
  } catch (...) {
    appLog(QStringLiteral("使用订阅URL更新失败: ") + failureTextForm(std::current_exception()));
    co_return std::nullopt;
  }
}
