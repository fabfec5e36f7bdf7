/*
 * Shows the queue's current message as a card near the top right of its window, with an optional
 * action button and dismissal by a sideways swipe. refresh() takes over the message; place()
 * computes the geometry from window width, text, top offset, reveal progress and swipe offset, so
 * code that changes one of these calls it again. Dragging and the settling animation both move the
 * card through setSwipe(). A swiped message leaves through the queue, and the bar hides when
 * refresh() finds none.
 */
#include "controls/message_bar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "controls/backdrop_blur.h"
#include "controls/clamped_text.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/message_queue.h"
#include "controls/text_style.h"
#include "controls/theme.h"
#include "model/layout_providers.h"
#include "state/provider_container.h"

namespace {

// Room around the card for its shadow (elevation 10).
constexpr int shadowMargin = 10;
constexpr int cornerRadius = 14;
constexpr int paddingX = 16;
constexpr int paddingY = 8;
constexpr int actionGap = 16;
// A swipe past this share of the card's width dismisses it.
constexpr qreal swipeShare = 0.35;
constexpr int swipeMs = 200;
constexpr int revealMs = 100;

QColor cardColor(const ColorScheme& scheme) {
  // A surfaceContainerHigh of 0 falls back to the plain surface colour.
  return QColor::fromRgba(scheme.surfaceContainerHigh ? scheme.surfaceContainerHigh
                                                      : scheme.surface);
}

}  // namespace

MessageBar::MessageBar(MessageQueue& queue, ProviderContainer& container, QWidget* window)
    : QWidget(window),
      queue_(queue),
      container_(container),
      text_(new ClampedText(maxLines, this)),
      action_(new QPushButton(this)) {
  setObjectName(QStringLiteral("messageBar"));
  BackdropBlur::markChrome(*this);
  text_->setObjectName(QStringLiteral("messageText"));
  bindFont(*text_, TextRole::labelLarge);
  // Presses on the text fall through to the bar, so a swipe can start there too.
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  action_->setObjectName(QStringLiteral("messageAction"));
  connect(action_, &QPushButton::clicked, this, [this] { queue_.runAction(); });
  connect(&queue_, &MessageQueue::shownChanged, this, &MessageBar::refresh);
  swipeAnimation_.setDuration(swipeMs);
  swipeAnimation_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&swipeAnimation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setSwipe(value.toReal()); });
  connect(&swipeAnimation_, &QVariantAnimation::finished, this, [this] {
    // The animation signals finished only on reaching its end, not on stop(). swipedAway_ is empty
    // after a swipe that springs back, and comparing it with shownId_ keeps one message's swipe
    // from dismissing another.
    if (!swipedAway_.isEmpty() && swipedAway_ == shownId_) queue_.dismiss(swipedAway_);
  });
  reveal_.setDuration(revealMs);
  reveal_.setStartValue(0.0);
  reveal_.setEndValue(1.0);
  connect(&reveal_, &QVariantAnimation::valueChanged, this, [this] { place(); });
  window->installEventFilter(this);
  container.listen(overlayTopOffsetProvider, this, [this](double, double) { place(); });
  followLook(*this, [this](const Look& look) { restyle(look); });
  refresh();
}

QRect MessageBar::cardGeometry() const {
  return geometry().adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void MessageBar::refresh() {
  const CommonMessage* message = queue_.shown();
  // Any swipe ends here, even one still held: with pressX_ reset, further moves are ignored until
  // the next press.
  swipeAnimation_.stop();
  swipe_ = 0;
  swipedAway_.clear();
  pressX_.reset();
  if (!message) {
    shownId_.clear();
    hide();
    return;
  }
  // An update that keeps the id changes the card without revealing it again. Hiding clears
  // shownId_, so the same id shown later counts as fresh.
  const bool fresh = message->id != shownId_;
  shownId_ = message->id;
  // One that stays until dismissed is there to be read: all of it.
  text_->setMaxLines(message->untilDismissed ? 0 : maxLines);
  text_->setText(message->text);
  action_->setVisible(message->action.has_value());
  if (message->action) action_->setText(message->action->label);
  if (fresh) reveal_.start();
  place();
  show();
  raise();
}

void MessageBar::restyle(const Look& look) {
  text_->setColor(look.color(&ColorScheme::onSurfaceVariant));
  // A tonal button: the secondary container under its own text colour.
  const QString sheet = QStringLiteral(
                            "QPushButton { background: %1; color: %2; border: none; "
                            "border-radius: 18px; padding: 6px 16px; }")
                            .arg(look.color(&ColorScheme::secondaryContainer).name(),
                                 look.color(&ColorScheme::onSecondaryContainer).name());
  // Setting a style sheet polishes the button again, so an equal one is left alone.
  if (action_->styleSheet() != sheet) action_->setStyleSheet(sheet);
  place();
  update();
}

void MessageBar::place() {
  const QWidget* window = parentWidget();
  if (!window) return;
  const int available = std::max(0, window->width() - 2 * rightMargin);
  const int cardWidth = std::min(available, maximumWidth);
  // isHidden() gives the button's own state. isVisible() would also be false while the bar is
  // hidden, and refresh() places the bar before showing it.
  const QSize actionSize = action_->isHidden() ? QSize() : action_->sizeHint();
  // A 400 px card with an 80 px action leaves 400 - 32 - 96 = 272 px for the text.
  const int textWidth = std::max(
      0, cardWidth - 2 * paddingX - (action_->isHidden() ? 0 : actionSize.width() + actionGap));
  const int textHeight = text_->heightForWidth(textWidth);
  const int cardHeight =
      std::max({minimumHeight, textHeight + 2 * paddingY, actionSize.height() + 2 * paddingY});
  const int top = int(container_.read(overlayTopOffsetProvider)) + topGap;
  const qreal shown =
      reveal_.state() == QAbstractAnimation::Running ? reveal_.currentValue().toReal() : 1.0;
  const int x = window->width() - rightMargin - cardWidth + int(std::lround(swipe_));
  // The widget is larger than the card by the shadow margin on each side. Halfway through the
  // reveal, a 48 px card makes it 24 + 20 = 44 px tall.
  setGeometry(x - shadowMargin, top - shadowMargin, cardWidth + 2 * shadowMargin,
              int(cardHeight * shown) + 2 * shadowMargin);
  // Text and action are centred in the full card height, so they stay still while the reveal
  // uncovers them.
  text_->setGeometry(shadowMargin + paddingX, shadowMargin + (cardHeight - textHeight) / 2,
                     textWidth, textHeight);
  if (!action_->isHidden())
    action_->setGeometry(shadowMargin + cardWidth - paddingX - actionSize.width(),
                         shadowMargin + (cardHeight - actionSize.height()) / 2, actionSize.width(),
                         actionSize.height());
}

void MessageBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card =
      QRectF(rect()).adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
  painter.setPen(Qt::NoPen);
  // Ten faint layers overlap into a shadow that is darkest beside the card and fades outwards; the
  // shift of 2 px makes it fall downwards.
  for (int spread = shadowMargin; spread > 0; --spread) {
    painter.setBrush(QColor(0, 0, 0, 4));
    painter.drawRoundedRect(card.adjusted(-spread, -spread + 2, spread, spread + 2),
                            cornerRadius + spread, cornerRadius + spread);
  }
  painter.setBrush(cardColor(themeSchemeOf(*this)));
  painter.drawRoundedRect(card, cornerRadius, cornerRadius);
}

void MessageBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  swipeAnimation_.stop();
  // Global coordinates are needed because the bar moves under the pointer. Subtracting the current
  // offset lets a moving card be caught without a jump: pressed at 500 with an offset of 40 stores
  // 460, and a move to 510 gives 50.
  pressX_ = event->globalPosition().x() - swipe_;
  event->accept();
}

void MessageBar::mouseMoveEvent(QMouseEvent* event) {
  if (!pressX_) return QWidget::mouseMoveEvent(event);
  setSwipe(event->globalPosition().x() - *pressX_);
  event->accept();
}

void MessageBar::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressX_) return QWidget::mouseReleaseEvent(event);
  pressX_.reset();
  event->accept();
  settleSwipe();
}

void MessageBar::setSwipe(qreal offset) {
  swipe_ = offset;
  place();
}

void MessageBar::settleSwipe() {
  const int cardWidth = cardGeometry().width();
  // A 400 px card has to be more than 140 px off, to either side; otherwise it slides back to 0.
  const bool away = std::abs(swipe_) > cardWidth * swipeShare;
  swipeAnimation_.stop();
  swipeAnimation_.setStartValue(swipe_);
  // The window's full width carries the card out of view on either side.
  const qreal beyond = parentWidget() ? parentWidget()->width() : cardWidth;
  swipeAnimation_.setEndValue(away ? (swipe_ > 0 ? beyond : -beyond) : 0.0);
  swipedAway_ = away ? shownId_ : QString();
  swipeAnimation_.start();
}
