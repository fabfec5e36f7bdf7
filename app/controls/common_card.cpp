/*
 * Lays out an optional header above the child and paints the rounded background and outline behind
 * them. Selection, hover, focus and press all feed CardColors, which supplies the colours for each
 * paint. The text colours go into the palette instead, so they are set again on a selection or
 * look change. The overlay lies outside the layout and is placed by hand.
 */
#include "controls/common_card.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "controls/card_colors.h"
#include "controls/card_header.h"
#include "controls/entrance_animation.h"
#include "controls/look_follower.h"
#include "controls/theme.h"

CommonCard::CommonCard(QWidget* child, const Options& options, std::function<void()> onPressed,
                       QWidget* parent)
    : QAbstractButton(parent), options_(options), pressable_(static_cast<bool>(onPressed)) {
  setObjectName(QStringLiteral("commonCard"));
  // A button's own policy makes its size hint its least width in a layout: a card gives way to
  // its place as far as its content can instead of reaching past it.
  setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
  // Disabling the card would disable the controls inside it: it only refuses presses instead.
  if (onPressed)
    connect(this, &QAbstractButton::clicked, this, std::move(onPressed));
  else
    setFocusPolicy(Qt::NoFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (options.info) {
    const auto padding = [](const Look& look) {
      // Dropping the bottom margin lets the child follow the header without a second gap.
      QMargins margins = CardHeader::defaultPadding(look);
      margins.setBottom(0);
      return margins;
    };
    column->addWidget(new CardHeader(*options.info, {}, padding, this));
  }
  // The child takes all height the header leaves.
  if (child) column->addWidget(child, 1);
  if (options.animate) EntranceAnimation::attach(this);
  followLook(*this, [this](const Look&) { applyForeground(); });
}

void CommonCard::applyForeground() {
  // Always computed as not active, so hover and focus change the painted background and outline
  // but not the text colours.
  const CardColors colors = CardColors::of(themeSchemeOf(*this), options_.type, selected_, false);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, colors.foreground);
  palette.setColor(QPalette::ButtonText, colors.foreground);
  setPalette(palette);
}

void CommonCard::setSelected(bool selected) {
  // A card starts unselected, so setSelected(false) on a new card does nothing.
  if (selected == selected_) return;
  selected_ = selected;
  applyForeground();
  showOverlay();
  update();
}

void CommonCard::setSelectOverlay(QWidget* overlay) {
  // The old overlay goes on a later event-loop turn; passing null just removes it.
  if (overlay_) overlay_->deleteLater();
  overlay_ = overlay;
  if (overlay) {
    overlay->setParent(this);
    // Without this the overlay would take the presses meant for the card.
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  showOverlay();
}

// Called on every change of size, selection or overlay, since no layout keeps the overlay over the
// card; raising it puts it above the content.
void CommonCard::showOverlay() {
  if (!overlay_) return;
  overlay_->setGeometry(rect());
  overlay_->setVisible(selected_);
  overlay_->raise();
}

void CommonCard::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  showOverlay();
}

void CommonCard::mousePressEvent(QMouseEvent* event) {
  if (pressable_)
    QAbstractButton::mousePressEvent(event);
  else
    event->ignore();
}

void CommonCard::enterEvent(QEnterEvent* event) {
  // Stays false on a card without onPressed, so hovering it changes no colours.
  hovered_ = pressable_;
  update();
  QAbstractButton::enterEvent(event);
}

void CommonCard::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void CommonCard::paintEvent(QPaintEvent*) {
  const bool active = hovered_ || hasFocus() || isDown();
  const CardColors colors = CardColors::of(themeSchemeOf(*this), options_.type, selected_, active);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), options_.radius, options_.radius);
  painter.fillPath(shape, colors.background);
  if (colors.outline) {
    QPainterPath inside;
    inside.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), options_.radius - 0.5,
                          options_.radius - 0.5);
    painter.setPen(QPen(*colors.outline, 1));
    painter.drawPath(inside);
  }
}
