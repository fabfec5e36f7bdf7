/*
 * Draws a button whose icon gives way to a progress ring while a ticket is being created. The
 * creating flag decides what showIcon() paints, both when the state changes and when the look
 * does. The ring is a child outside any layout, so it is positioned by hand on resize.
 */
#include "pages/support/create_ticket_button.h"

#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"

namespace {

constexpr char32_t kAddIcon = 0xE145;
constexpr int kIconSize = 20;
// The height and start padding repeat the 56px and 16px in the style sheet below; change them
// together, or the ring no longer lies over the icon's place.
constexpr int kHeight = 56;
constexpr int kStartPadding = 16;

}  // namespace

CreateTicketButton::CreateTicketButton(QWidget* parent)
    : QPushButton(parent), ring_(new CircularProgress(kIconSize, 2, this)) {
  setObjectName(QStringLiteral("createTicket"));
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(kHeight);
  bindText(*this, &AppMessages::createTicket);
  setIconSize(QSize(kIconSize, kIconSize));
  // The icon is a picture painted in a fixed colour, which the style sheet cannot recolour, so it
  // is made again for a new look.
  followLook(*this, [this](const Look& look) { showIcon(look); });
  bindFont(*this, TextRole::labelLarge, QFont::DemiBold);
  bindStyleSheet(*this, QStringLiteral("QPushButton { background: {primary}; color: {onPrimary}; "
                                       "border: none; border-radius: 16px; padding: 0 20px 0 16px; "
                                       "min-height: 56px; }"
                                       "QPushButton:hover { background: {primary/230}; }"
                                       "QPushButton:disabled { background: {primary/190}; "
                                       "color: {onPrimary}; }"));
  ring_->setColorRole(&ColorScheme::onPrimary);
  ring_->hide();
}

void CreateTicketButton::setCreating(bool creating) {
  // The flag has to be set before showIcon() runs, since that picks the icon from it.
  creating_ = creating;
  setEnabled(!creating);
  ring_->setVisible(creating);
  showIcon(lookOf(*this));
}

void CreateTicketButton::showIcon(const Look& look) {
  // While creating, the ring sits where the icon was and a blank icon keeps the label in place.
  if (creating_) {
    QPixmap blank(kIconSize, kIconSize);
    blank.fill(Qt::transparent);
    setIcon(QIcon(blank));
  } else {
    setIcon(MaterialIcon::icon(kAddIcon, look.color(&ColorScheme::onPrimary), kIconSize));
  }
}

void CreateTicketButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  // Centres the ring vertically: at height 56 and size 20 it sits 18 pixels from the top.
  ring_->move(kStartPadding, (height() - kIconSize) / 2);
}
