/*
 * Derives the button's look from two flags, busy and allowed. setBusy() and setAllowed() each
 * store one, and showFace() works out label, ring and enabled state from both, so they may be
 * called in any order.
 */
#include "pages/store/busy_button.h"

#include "controls/circular_progress.h"
#include "controls/look_follower.h"

namespace {

constexpr int kRing = 20;

}  // namespace

BusyButton::BusyButton(UiText text, QWidget* parent)
    : QPushButton(parent), text_(std::move(text)), ring_(new CircularProgress(kRing, 2, this)) {
  // A busy button is disabled: its ring takes the disabled text colour.
  ring_->setColorOf([this](const Look& look) {
    return isEnabled() ? look.color(&ColorScheme::onPrimary)
                       : look.color(&ColorScheme::onSurface, 97);
  });
  ring_->hide();
  followLook(*this, [this](const Look&) { showFace(); });
}

void BusyButton::setBusy(bool busy) {
  busy_ = busy;
  showFace();
}

void BusyButton::setAllowed(bool allowed) {
  allowed_ = allowed;
  showFace();
}

void BusyButton::showFace() {
  setText(busy_ ? QString() : text_());
  ring_->setVisible(busy_);
  // Allowing a busy button does not enable it until the work ends.
  setEnabled(allowed_ && !busy_);
}

void BusyButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  // Centres the ring: in a width of 100 it starts at (100 - 20) / 2 = 40.
  ring_->move((width() - kRing) / 2, (height() - kRing) / 2);
}
