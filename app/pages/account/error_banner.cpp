/*
 * Shows a message box that is driven by showText(): it sets the visibility, the icon, the text and
 * the details button together. The icons have their colour drawn in, so showIcons() runs both for
 * a new message and for a new look. The background and border read the theme's colours at each
 * paint.
 */
#include "pages/account/error_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "pages/account/account_icons.h"

ErrorBanner::ErrorBanner(QWidget* parent)
    : QFrame(parent),
      icon_(new QLabel(this)),
      text_(new QLabel(this)),
      details_(new QToolButton(this)) {
  setObjectName(QStringLiteral("errorBanner"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 8, 10);
  row->setSpacing(8);
  row->addWidget(icon_, 0, Qt::AlignTop);
  text_->setObjectName(QStringLiteral("errorBannerText"));
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(text_, 1);
  details_->setObjectName(QStringLiteral("errorBannerDetails"));
  row->addWidget(details_, 0, Qt::AlignTop);
  connect(details_, &QToolButton::clicked, this, [this] { emit detailsRequested(detailsText_); });
  bindTextColor(*text_, &ColorScheme::onErrorContainer);
  followLook(*this, [this](const Look& look) { showIcons(look); });
  // Starts hidden, until showText() is given a text.
  hide();
}

void ErrorBanner::showText(const std::optional<QString>& text, char32_t icon,
                           const std::optional<QString>& details) {
  setVisible(text.has_value());
  // The label keeps its old text while hidden; text() therefore checks the visibility first and
  // gives an empty string.
  if (!text) return;
  // Kept so that a later change of look can draw the same icon in the new colour.
  glyph_ = icon;
  showIcons(lookOf(*this));
  text_->setText(*text);
  detailsText_ = details.value_or(QString());
  details_->setVisible(details.has_value());
}

void ErrorBanner::showIcons(const Look& look) {
  const QColor error = look.color(&ColorScheme::error);
  // The glyph is 0 until the first text is shown, and then there is no icon to draw.
  if (glyph_) icon_->setPixmap(MaterialIcon::pixmap(glyph_, error, 20));
  details_->setIcon(MaterialIcon::icon(account_icons::info, error, 20));
}

QString ErrorBanner::text() const {
  // Asks about visibility relative to the parent, so the text is also given while the page around
  // the banner is not on screen yet.
  return isVisibleTo(parentWidget()) ? text_->text() : QString();
}

void ErrorBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ColorScheme scheme = themeSchemeOf(*this);
  painter.setPen(QPen(QColor::fromRgba(scheme.error), 1));
  painter.setBrush(QColor::fromRgba(scheme.errorContainer));
  // The pen is 1 wide and centred on the path. Moving the path in by 0.5 on each side keeps the
  // whole border inside the widget instead of cutting off half of it.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}
