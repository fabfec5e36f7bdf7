/*
 * Paints a badge and a title below it as one block centred in the pane, all within paintEvent. The
 * title's text, font size and height are worked out anew on each paint, since the block's top
 * depends on how many lines the title takes.
 */
#include "pages/account/login_brand_panel.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

#include "controls/material_icon.h"
#include "controls/theme.h"
#include "pages/account/account_icons.h"
#include "pages/account/auth_foreground.h"

namespace {

constexpr int kBadge = 160;
constexpr int kGap = 24;
constexpr int kTitlePixels = 45;
constexpr int kSmallestTitlePixels = 24;
constexpr int kSideMargin = 24;

}  // namespace

LoginBrandPanel::LoginBrandPanel(UiText title, QWidget* parent) : QWidget(parent), title_(title) {
  setObjectName(QStringLiteral("loginBrandPanel"));
  setMinimumSize(kBadge + 40, kBadge + kGap + 80);
}

void LoginBrandPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor white = authForeground(lookOf(*this));
  QFont font = this->font();
  font.setPixelSize(qRound(kTitlePixels * lookOf(*this).textScale));
  font.setWeight(QFont::Bold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  // A long title gets smaller until it fits the pane, and wraps below the smallest size.
  const QString title = title_();
  // At least 1, so that a pane narrower than its margins does not give a negative width.
  const int room = std::max(1, width() - 2 * kSideMargin);
  const int natural = QFontMetrics(font).horizontalAdvance(title);
  // With 300 of room, a title 400 wide at 45 pixels shrinks to 33. One 600 wide would need 22, is
  // held at 24 and wraps.
  if (natural > room)
    font.setPixelSize(
        std::max(kSmallestTitlePixels, int(font.pixelSize() * double(room) / natural)));
  // Measured with the final font and the same flags as the drawing below, so that the height fits
  // the lines drawn.
  const QRect titleBox = QFontMetrics(font).boundingRect(QRect(0, 0, room, 0),
                                                         Qt::AlignCenter | Qt::TextWordWrap, title);
  const int textHeight = titleBox.height();
  const int top = (height() - kBadge - kGap - textHeight) / 2;
  const QRectF badge((width() - kBadge) / 2.0, top, kBadge, kBadge);
  QColor shadow = QColor::fromRgba(themeSchemeOf(*this).shadow);
  shadow.setAlpha(60);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shadow);
  // Drawn before the badge, whose fill is translucent and lies over it.
  painter.drawEllipse(badge.translated(0, 8));
  QLinearGradient fill(badge.topLeft(), badge.bottomRight());
  QColor light = white;
  light.setAlpha(64);
  QColor soft = white;
  soft.setAlpha(26);
  fill.setColorAt(0, light);
  fill.setColorAt(1, soft);
  QColor ring = white;
  ring.setAlpha(77);
  painter.setPen(QPen(ring, 2));
  painter.setBrush(fill);
  // The pen is 2 wide and centred on the outline; the inset of 1 keeps the ring inside the badge's
  // square.
  painter.drawEllipse(badge.adjusted(1, 1, -1, -1));
  const QIcon icon = MaterialIcon::icon(account_icons::shield, white, 80);
  icon.paint(&painter, badge.center().x() - 40, badge.center().y() - 40, 80, 80);
  painter.setFont(font);
  painter.setPen(white);
  painter.drawText(QRectF(kSideMargin, badge.bottom() + kGap, room, textHeight),
                   Qt::AlignCenter | Qt::TextWordWrap, title);
}
