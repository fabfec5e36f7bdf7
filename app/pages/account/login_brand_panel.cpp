#include "pages/account/login_brand_panel.h"

#include <QPainter>
#include <QRadialGradient>

#include "controls/material_icon.h"
#include "controls/theme.h"
#include "pages/account/account_icons.h"
#include "pages/account/auth_foreground.h"

namespace {

constexpr int kBadge = 160;
constexpr int kGap = 24;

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
  font.setPixelSize(qRound(45 * lookOf(*this).textScale));
  font.setWeight(QFont::Bold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  const int textHeight = QFontMetrics(font).height();
  const int top = (height() - kBadge - kGap - textHeight) / 2;
  const QRectF badge((width() - kBadge) / 2.0, top, kBadge, kBadge);
  QColor shadow = QColor::fromRgba(themeSchemeOf(*this).shadow);
  shadow.setAlpha(60);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shadow);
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
  painter.drawEllipse(badge.adjusted(1, 1, -1, -1));
  const QIcon icon = MaterialIcon::icon(account_icons::shield, white, 80);
  icon.paint(&painter, badge.center().x() - 40, badge.center().y() - 40, 80, 80);
  painter.setFont(font);
  painter.setPen(white);
  painter.drawText(QRectF(0, badge.bottom() + kGap, width(), textHeight), Qt::AlignCenter,
                   title_());
}
