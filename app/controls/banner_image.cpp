/*
 * Shows one web picture in a box of fixed height. The constructor starts the load, finish settles
 * the state once a result comes in, and paintEvent draws from that state and the corner radius
 * alone. Whatever changes either of them therefore ends in update().
 */
#include "controls/banner_image.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/circular_progress.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"

BannerImage::BannerImage(const QString& address, int height, QWidget* parent)
    : QWidget(parent), spinner_(new CircularProgress(24, 2, this)) {
  setObjectName(QStringLiteral("bannerImage"));
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Decoded at twice the box height to save memory.
  pictures_.load(address, QSize(1, 2 * height), this,
                 [this](const QImage& picture) { finish(picture); });
}

void BannerImage::finish(QImage image) {
  image_ = std::move(image);
  // A null image is what marks a failed load; the spinner goes either way.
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
    // Scales the picture until it covers the box: 400x200 in a box of 300x180 becomes 360x180, so
    // target starts at x -30 and 30 pixels are cut off at each side.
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
  // Icon, gap and text are centred as one block: at a height of 130 with text 15 high, top is (130
  // - 55) / 2 = 37 and the text starts at 77.
  const int top = (height() - (32 + 8 + textHeight)) / 2;
  MaterialIcon::icon(MaterialIcon::brokenImage, ink, 32)
      .paint(&painter, QRect((width() - 32) / 2, top, 32, 32));
  painter.setPen(ink);
  painter.drawText(QRect(0, top + 40, width(), textHeight), Qt::AlignCenter, text);
}
