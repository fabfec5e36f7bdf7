#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "model/profile.h"

class PanelApiClient;

// Downloads of a profile by subscription URL, also tried on the panel's current API host since
// the panel may move between hosts.
class SubscriptionDownloads {
 public:
  using Download = std::function<QCoro::Task<Profile>(Profile)>;

  SubscriptionDownloads(PanelApiClient& client, Download download, std::chrono::milliseconds limit);

  // The URL on the panel's current API host.
  QString replaceUrlHost(const QString& url) const;
  // Downloads with the URL and, when it differs, its replacement at once, each within the
  // limit; the first success wins and carries the replaced URL. Throws when all fail.
  QCoro::Task<Profile> updateFromSubscriptionUrl(Profile profile, QString url);
  // One logged download with the URL; none when it fails.
  QCoro::Task<std::optional<Profile>> tryDownloadWithUrl(Profile profile, QString url);

 private:
  QCoro::Task<Profile> limitedDownload(Profile profile, QString url);

  PanelApiClient& client_;
  Download download_;
  std::chrono::milliseconds limit_;
};
