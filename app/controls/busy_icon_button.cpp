#include "controls/busy_icon_button.h"

#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"

namespace {

constexpr int kIconSize = 20;

}  // namespace

BusyIconButton::BusyIconButton(UiText text, char32_t icon, ColorRole iconRole, QWidget* parent)
    : QPushButton(parent),
      icon_(icon),
      iconRole_(iconRole),
      ring_(new CircularProgress(kIconSize, 2, this)) {
  bindText(*this, std::move(text));
  setIconSize(QSize(kIconSize, kIconSize));
  followLook(*this, [this](const Look& look) { showIcon(look); });
  ring_->setColorRole(iconRole);
  ring_->hide();
}

void BusyIconButton::setBusy(bool busy) {
  busy_ = busy;
  setEnabled(!busy);
  ring_->setVisible(busy);
  showIcon(lookOf(*this));
  placeRing();
}

void BusyIconButton::showIcon(const Look& look) {
  // While busy the ring sits where the icon was and a blank icon keeps the label in place.
  if (busy_) {
    QPixmap blank(kIconSize, kIconSize);
    blank.fill(Qt::transparent);
    setIcon(QIcon(blank));
  } else {
    setIcon(MaterialIcon::icon(icon_, look.color(iconRole_), kIconSize));
  }
}

void BusyIconButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  placeRing();
}

void BusyIconButton::placeRing() {
  // The icon and label are centred together: the ring goes where the icon starts.
  const int content = kIconSize + 4 + fontMetrics().horizontalAdvance(text());
  ring_->move(qMax(0, (width() - content) / 2), (height() - kIconSize) / 2);
}
