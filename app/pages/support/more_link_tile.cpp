/*
 * Draws one link as a clickable tile whose box shows one of four faces. The constructor picks the
 * first face from the icon address and, if there is one, starts the picture load; showPicture then
 * settles on the picture or the failed face and repaints. The caption and the ring are child
 * widgets placed in resizeEvent, while the box is painted by the tile itself. Both take their
 * position from box(), which keeps them aligned.
 */
#include "pages/support/more_link_tile.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "controls/circular_progress.h"
#include "controls/clamped_text.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "controls/web_picture_loader.h"
#include "pages/support/support_icons.h"

namespace {

constexpr int kTopGap = 4;
constexpr int kCaptionGap = 6;
constexpr int kBottomGap = 4;
constexpr int kBoxRadius = 14;
constexpr int kIconSide = 28;
constexpr int kRingSide = 20;
constexpr int kCaptionSide = 4;

}  // namespace

MoreLinkTile::MoreLinkTile(const MoreLink& link, WebPictureLoader& pictures, QWidget* parent)
    : QAbstractButton(parent),
      face_(link.icon.trimmed().isEmpty() ? Face::none : Face::loading),
      caption_(new ClampedText(2, this)) {
  setObjectName(QStringLiteral("moreLinkTile"));
  setCursor(Qt::PointingHandCursor);
  setText(link.text);
  setToolTip(link.text);
  setAccessibleName(link.text);
  caption_->setText(link.text);
  caption_->setAlignment(Qt::AlignHCenter);
  // Lets presses on the caption reach the button beneath it.
  caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
  bindFont(*caption_, TextRole::bodySmall);
  followLook(*caption_,
             [this](const Look& look) { caption_->setColor(look.color(&ColorScheme::onSurface)); });
  if (face_ == Face::loading) {
    // Created before the load starts, so that showPicture finds a ring to hide however soon the
    // picture comes.
    ring_ = new CircularProgress(kRingSide, 2, this);
    pictures.load(link.icon, QSize(2 * boxSide, 2 * boxSide), this,
                  [this](const QImage& picture) { showPicture(picture); });
  }
}

int MoreLinkTile::heightIn(const QWidget& widget) {
  const QFontMetrics caption(lookOf(widget).font(TextRole::bodySmall));
  // Two lines are always counted, even for a short caption, so tiles in a row share one height.
  // With a line spacing of 16 this is 4 + 58 + 6 + 32 + 4 = 104.
  return kTopGap + boxSide + kCaptionGap + 2 * caption.lineSpacing() + kBottomGap;
}

QRect MoreLinkTile::box() const {
  return QRect((width() - boxSide) / 2, kTopGap, boxSide, boxSide);
}

void MoreLinkTile::showPicture(const QImage& picture) {
  picture_ = picture;
  // A null image is how a failed load shows itself here.
  face_ = picture.isNull() ? Face::failed : Face::picture;
  if (ring_) ring_->hide();
  update();
}

void MoreLinkTile::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  const QRect square = box();
  if (ring_)
    ring_->move(square.center().x() - kRingSide / 2 + 1, square.center().y() - kRingSide / 2 + 1);
  // QRect::bottom() is the last row inside the box, hence the 1; the caption starts at 4 + 58 + 6
  // = 68.
  const int top = square.bottom() + 1 + kCaptionGap;
  caption_->setGeometry(kCaptionSide, top, std::max(0, width() - 2 * kCaptionSide),
                        std::max(0, height() - top - kBottomGap));
}

void MoreLinkTile::paintEvent(QPaintEvent*) {
  const Look look = lookOf(*this);
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  if (isDown() || underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.color(&ColorScheme::primary, isDown() ? 40 : 20));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
  }
  const QRect square = box();
  QPainterPath clip;
  clip.addRoundedRect(QRectF(square), kBoxRadius, kBoxRadius);
  painter.save();
  // Rounds the corners of whatever face is drawn and cuts off the parts of a picture that reach
  // past the box.
  painter.setClipPath(clip);
  const QRect mark((square.width() - kIconSide) / 2 + square.left(),
                   (square.height() - kIconSide) / 2 + square.top(), kIconSide, kIconSide);
  switch (face_) {
    case Face::picture: {
      // Covers the box without distortion: a 100 × 50 picture becomes 116 × 58 and loses its left
      // and right ends to the clip.
      const QSize fill = picture_.size().scaled(square.size(), Qt::KeepAspectRatioByExpanding);
      painter.drawImage(QRect(square.center() - QPoint(fill.width() / 2, fill.height() / 2), fill),
                        picture_);
      break;
    }
    case Face::none: {
      QLinearGradient gradient(square.topLeft(), square.bottomRight());
      gradient.setColorAt(0, look.color(&ColorScheme::primary));
      gradient.setColorAt(1, look.color(&ColorScheme::tertiary));
      painter.fillRect(square, gradient);
      painter.drawPixmap(
          mark, MaterialIcon::pixmap(support_icons::link, look.color(&ColorScheme::onPrimary),
                                     kIconSide));
      break;
    }
    case Face::loading:
    // Both share the plain background; while loading, the ring widget lies over it and no icon is
    // painted.
    case Face::failed:
      painter.fillRect(square, look.color(&ColorScheme::surfaceContainerHighest));
      if (face_ == Face::failed)
        painter.drawPixmap(
            mark, MaterialIcon::pixmap(support_icons::link,
                                       look.color(&ColorScheme::onSurfaceVariant), kIconSide));
      break;
  }
  painter.restore();
}
