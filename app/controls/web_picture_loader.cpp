/*
 * Fetches pictures by address and hands them to callbacks. A request is answered from `kept_`,
 * joins the waiters of a running fetch, or starts one; each fetch ends in `finish`, which stores
 * the result and empties the waiting list.
 */
#include "controls/web_picture_loader.h"

#include <QImageReader>
#include <QNetworkReply>
#include <QUrl>

#include "controls/content_links.h"

namespace {

// Pictures beyond this size are refused rather than held in memory.
constexpr qint64 kMaxImageBytes = 8 * 1024 * 1024;

}  // namespace

WebPictureLoader::WebPictureLoader(QObject* parent) : QObject(parent) {
  network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void WebPictureLoader::load(const QString& address, QSize cover, QObject* receiver, Done done) {
  if (const auto kept = kept_.constFind(address); kept != kept_.constEnd()) {
    done(*kept);
    return;
  }
  const bool fetching = waiting_.contains(address);
  // Queued before the address is checked, so that `finish` also answers a request refused without
  // a fetch.
  waiting_[address].append(Waiting{receiver, std::move(done)});
  if (fetching) return;
  const QUrl source(address.trimmed(), QUrl::StrictMode);
  if (!isLoadableImage(source)) {
    finish(address, {});
    return;
  }
  QNetworkReply* reply = network_.get(QNetworkRequest(source));
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    // Aborting still emits `finished`, with an error, so the waiters get a null picture.
    if (received > kMaxImageBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, address, cover] {
    reply->deleteLater();
    QImage picture;
    // A redirect may not lead anywhere but http or https either.
    if (reply->error() == QNetworkReply::NoError && isLoadableImage(reply->url())) {
      QImageReader reader(reply);
      const QSize own = reader.size();
      // Only a picture larger in both directions is scaled down: 4000x2000 for a cover of 200x200
      // decodes at 400x200.
      if (own.isValid() && cover.isValid() && own.width() > cover.width() &&
          own.height() > cover.height())
        reader.setScaledSize(own.scaled(cover, Qt::KeepAspectRatioByExpanding));
      picture = reader.read();
    }
    finish(address, picture);
  });
}

void WebPictureLoader::finish(const QString& address, const QImage& picture) {
  // Stored and taken off the list before the callbacks run, so one that calls `load` again is
  // answered from `kept_`.
  kept_.insert(address, picture);
  const QList<Waiting> waiting = waiting_.take(address);
  for (const Waiting& entry : waiting)
    if (entry.receiver && entry.done) entry.done(picture);
}
