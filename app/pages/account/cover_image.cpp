/*
 * Fetches one picture and paints it cropped to the widget. Until the reply finishes there is
 * neither an image nor a failure, and a plain fill is drawn; afterwards it is the picture, or the
 * fill with an icon. The image is kept at its own size and scaled in each paint, so a resize needs
 * no new download.
 */
#include "pages/account/cover_image.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>

#include "controls/content_links.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "pages/account/account_icons.h"

namespace {

constexpr int kIconSize = 48;
constexpr qint64 kLargestImageBytes = 16LL * 1024 * 1024;

}  // namespace

CoverImage::CoverImage(const QUrl& source, QNetworkAccessManager& network, int height,
                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("noticeImage"));
  setFixedHeight(height);
  // Fails at once without a request, so the first paint already shows the icon.
  if (!isLoadableImage(source)) {
    failed_ = true;
    return;
  }
  QNetworkRequest request(source);
  // Redirects are followed, but not from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = network.get(request);
  // As a child of the widget the reply is destroyed with it, which ends a download still running.
  reply->setParent(this);
  connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
    // Aborting makes the reply finish with an error, so the handler below marks the picture as
    // failed. The limit is 16 * 1024 * 1024 = 16777216 bytes.
    if (received > kLargestImageBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    reply->deleteLater();
    // After redirects the reply's address can differ from the source, so the final one is checked
    // too.
    const bool safeEnd = isLoadableImage(reply->url());
    if (reply->error() == QNetworkReply::NoError && safeEnd) image_.loadFromData(reply->readAll());
    failed_ = image_.isNull();
    update();
  });
}

void CoverImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!image_.isNull()) {
    const QImage scaled =
        image_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Takes the middle of the scaled picture: 400x200 in a 100x100 widget is scaled to 200x100,
    // and the offset (50, 0) cuts 50 pixels from the left and the right.
    const QPoint offset((scaled.width() - width()) / 2, (scaled.height() - height()) / 2);
    painter.drawImage(QPoint(0, 0), scaled, QRect(offset, size()));
    return;
  }
  const ColorScheme scheme = themeSchemeOf(*this);
  painter.fillRect(rect(), QColor::fromRgba(scheme.surfaceContainerHighest));
  if (!failed_) return;
  const QPixmap icon = MaterialIcon::icon(account_icons::brokenImage,
                                          QColor::fromRgba(scheme.onSurfaceVariant), kIconSize)
                           .pixmap(kIconSize);
  painter.drawPixmap((width() - kIconSize) / 2, (height() - kIconSize) / 2, icon);
}
