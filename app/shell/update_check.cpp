/*
 * Picks one update source for each check, reads it into a JSON document and turns that into an
 * outcome. Control runs from fetchLatestRelease through updateDocument to fetchSource, then on to
 * normalizeUpdateInfo and the version comparison. An exception thrown on the way, such as a failed
 * request, ends as the outcome's failure text.
 */
#include "shell/update_check.h"

#include <QUrl>
#include <exception>

#include "l10n/message_catalogue.h"
#include "panel/api_host_resolver.h"
#include "panel/doh_lookup.h"
#include "panel/panel_api_client.h"

namespace {

bool isDocumentUrl(const QString& source) {
  return source.startsWith(QLatin1String("http://")) ||
         source.startsWith(QLatin1String("https://"));
}

}  // namespace

UpdateCheck::UpdateCheck(PanelApiClient& panel, QString installedVersion, QString builtInSource)
    : panel_(panel),
      installedVersion_(std::move(installedVersion)),
      builtInSource_(std::move(builtInSource)) {}

// The source is taken by value so that the coroutine keeps its own copy while it is suspended.
QCoro::Task<std::optional<Json>> UpdateCheck::fetchSource(QString source) {
  if (!isDocumentUrl(source)) co_return co_await lookupUpdateInfoTxt(panel_, source);
  // The panel client refuses plain http other than loopback, redirects included.
  HttpRequest request = HttpRequest::get(source);
  request.headers.append({QByteArrayLiteral("accept"), QByteArrayLiteral("application/json")});
  request.plainText = true;
  const HttpAnswer answer = co_await panel_.send(std::move(request));
  co_return readUpdateDocument(answer.body);
}

QCoro::Task<UpdateCheck::Document> UpdateCheck::updateDocument() {
  ApiHostResolver& resolver = panel_.resolver();
  if (!resolver.currentRemoteConfig()) {
    try {
      co_await resolver.loadRemoteConfig();
    } catch (...) {
      // Without a configuration the build's own address still serves.
    }
  }
  const std::optional<RemoteConfig> config = resolver.currentRemoteConfig();
  const QString updateUrl = config ? config->updateUrl.trimmed() : QString();
  Document document;
  // The first source that is named wins, even when it yields no document: `named` stays true with
  // `json` empty, and the check fails instead of trying the next source.
  if (!updateUrl.isEmpty()) {
    document.named = true;
    document.json = co_await fetchSource(updateUrl);
  } else if (config && config->appUpdate && !config->appUpdate->value.empty()) {
    document.named = true;
    document.json = config->appUpdate->value;
  } else if (!builtInSource_.isEmpty()) {
    document.named = true;
    document.json = co_await fetchSource(builtInSource_);
  }
  co_return document;
}

QCoro::Task<UpdateCheckOutcome> UpdateCheck::fetchLatestRelease() {
  UpdateCheckOutcome outcome;
  try {
    const Document document = co_await updateDocument();
    // Both fields stay empty here, so upToDate() is true.
    if (!document.named) co_return outcome;
    const std::optional<UpdateInfo> info =
        document.json
            ? std::optional(normalizeUpdateInfo(*document.json, appMessages().newVersionReleased()))
            : std::nullopt;
    // Asked first because releaseNewerThan returns none both for an unreadable version and for one
    // that is not newer. A document without a version passes as "1.0.0".
    if (!info || !versionsReadable(info->version, installedVersion_))
      outcome.failure = appMessages().configParseFailed();
    else
      outcome.release = releaseNewerThan(*info, installedVersion_);
  } catch (...) {
    outcome.failure = failureTextForm(std::current_exception());
  }
  co_return outcome;
}

QString builtInUpdateSource() { return QStringLiteral(QUORVANE_UPDATE_SOURCE); }
