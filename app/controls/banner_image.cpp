#include "controls/banner_image.h"

#include <QImageReader>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>

#include "controls/circular_progress.h"
#include "controls/content_links.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"

namespace {

// Pictures beyond this size are refused rather than held in memory.
constexpr qint64 kMaxImageBytes = 8 * 1024 * 1024;

}  // namespace

BannerImage::BannerImage(const QString& address, int height, QWidget* parent)
    : QWidget(parent), spinner_(new CircularProgress(24, 2, this)) {
  setObjectName(QStringLiteral("bannerImage"));
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const QUrl source(address.trimmed(), QUrl::StrictMode);
  if (!isLoadableImage(source)) {
    finish({});
    return;
  }
  network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = network_.get(QNetworkRequest(source));
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > kMaxImageBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, height] {
    reply->deleteLater();
    QImage image;
    if (reply->error() == QNetworkReply::NoError && isLoadableImage(reply->url())) {
      QImageReader reader(reply);
      const QSize own = reader.size();
      // Decoded at twice the box height to save memory.
      if (own.isValid() && own.height() > 2 * height)
        reader.setScaledSize(own.scaled(QSize(own.width(), 2 * height), Qt::KeepAspectRatio));
      image = reader.read();
    }
    finish(std::move(image));
  });
}

void BannerImage::finish(QImage image) {
  image_ = std::move(image);
  state_ = image_.isNull() ? State::failed : State::shown;
  spinner_->hide();
  update();
}

void BannerImage::setCornerRadius(int radius) {
  radius_ = radius;
  update();
}

void BannerImage::paintEvent(QPaintEvent*) {
  const ColorScheme scheme = themeSchemeOf(*this);
  QPainter painter(this);
  painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
  if (radius_ > 0) {
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.setClipPath(clip);
  }
  if (state_ == State::shown) {
    const QSize fill = image_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - fill.width()) / 2, (height() - fill.height()) / 2), fill);
    painter.drawImage(target, image_);
    return;
  }
  QColor box = QColor::fromRgba(scheme.surfaceContainer);
  box.setAlphaF(0.3F);
  painter.fillRect(rect(), box);
  if (state_ == State::loading) {
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    return;
  }
  const QColor ink = QColor::fromRgba(scheme.onSurfaceVariant);
  const QString text = appMessages().loadingFailed();
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  const int textHeight = painter.fontMetrics().height();
  const int top = (height() - (32 + 8 + textHeight)) / 2;
  MaterialIcon::icon(MaterialIcon::brokenImage, ink, 32)
      .paint(&painter, QRect((width() - 32) / 2, top, 32, 32));
  painter.setPen(ink);
  painter.drawText(QRect(0, top + 40, width(), textHeight), Qt::AlignCenter, text);
}
