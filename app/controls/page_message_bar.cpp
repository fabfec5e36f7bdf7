/*
 * Shows the queue's current message as a coloured bar at the foot of a page. The queue's
 * shownChanged runs refresh, which fills the text and action, starts the reveal for a new message
 * id, then calls restyle and place. All geometry is set in place, which reruns on reveal ticks,
 * look changes, and moves, resizes, shows or hides of the window or the followed foot. No message
 * is kept here: each step reads the queue again and must cope with null.
 */
#include "controls/page_message_bar.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>

#include "controls/backdrop_blur.h"
#include "controls/clamped_text.h"
#include "controls/look.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/message_queue.h"
#include "controls/text_style.h"
#include "controls/theme.h"

namespace {

constexpr int paddingX = 16;
constexpr int paddingY = 14;
constexpr int actionGap = 8;
constexpr int floatingRadius = 4;
constexpr int revealMs = 250;
// Dark enough under white text (5:1 and more).
constexpr QRgb successFill = 0xFF2E7D32;
constexpr QRgb failureFill = 0xFFC62828;

struct BarColours {
  QColor fill;
  QColor text;
  QColor action;
};

// Success and failure use fixed fills in every theme; error and plain follow the scheme. Plain
// leaves the switch, so its colours are also the fallback.
BarColours coloursOf(MessageTone tone, const ColorScheme& scheme) {
  switch (tone) {
    case MessageTone::success:
      return {QColor::fromRgba(successFill), Qt::white, Qt::white};
    case MessageTone::failure:
      return {QColor::fromRgba(failureFill), Qt::white, Qt::white};
    case MessageTone::error:
      return {QColor::fromRgba(scheme.error), QColor::fromRgba(scheme.onError),
              QColor::fromRgba(scheme.onError)};
    case MessageTone::plain:
      break;
  }
  return {QColor::fromRgba(scheme.inverseSurface), QColor::fromRgba(scheme.onInverseSurface),
          QColor::fromRgba(scheme.inversePrimary)};
}

}  // namespace

PageMessageBar::PageMessageBar(MessageQueue& queue, FootOf footOf, QWidget* window)
    : QWidget(window),
      queue_(queue),
      footOf_(std::move(footOf)),
      text_(new ClampedText(maxLines, this)),
      action_(new QPushButton(this)) {
  setObjectName(QStringLiteral("pageMessageBar"));
  BackdropBlur::markChrome(*this);
  text_->setObjectName(QStringLiteral("pageMessageText"));
  bindFont(*text_, TextRole::bodyMedium);
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  action_->setObjectName(QStringLiteral("pageMessageAction"));
  action_->setCursor(Qt::PointingHandCursor);
  connect(action_, &QPushButton::clicked, this, [this] { queue_.runAction(); });
  connect(&queue_, &MessageQueue::shownChanged, this, &PageMessageBar::refresh);
  reveal_.setDuration(revealMs);
  reveal_.setStartValue(0.0);
  reveal_.setEndValue(1.0);
  reveal_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&reveal_, &QVariantAnimation::valueChanged, this, [this] { place(); });
  // The window is watched for the bar's whole life, so follow must not add or remove this filter
  // when the foot is the window itself.
  window->installEventFilter(this);
  followLook(*this, [this](const Look&) { restyle(); });
  // The queue may already show a message, for which no further signal would come.
  refresh();
}

bool PageMessageBar::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A foot that hides matters as much as one that moves: place then turns to the page on show.
  if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show ||
      type == QEvent::Hide)
    place();
  return QWidget::eventFilter(watched, event);
}

void PageMessageBar::refresh() {
  const CommonMessage* message = queue_.shown();
  if (!message) {
    // Forgetting the id makes the same message count as new, and rise again, if it comes back
    // later.
    shownId_.clear();
    follow(nullptr);
    hide();
    return;
  }
  // An update under the same id changes text and colours in place without a second reveal.
  const bool fresh = message->id != shownId_;
  shownId_ = message->id;
  text_->setText(message->text);
  setAccessibleName(message->text);
  action_->setVisible(message->action.has_value());
  if (message->action) action_->setText(message->action->label);
  restyle();
  // Started before place, so that the bar's first geometry is a thin strip and not a flash at full
  // height.
  if (fresh) reveal_.start();
  place();
  show();
  raise();
}

void PageMessageBar::restyle() {
  const CommonMessage* message = queue_.shown();
  const BarColours colours =
      coloursOf(message ? message->tone : MessageTone::plain, themeSchemeOf(*this));
  text_->setColor(colours.text);
  const QString sheet =
      QStringLiteral(
          "QPushButton { background: transparent; color: %1; border: none; "
          "padding: 8px 12px; font-weight: 600; }"
          "QPushButton:hover { background: %2; border-radius: 4px; }")
          .arg(colours.action.name(), QColor(255, 255, 255, 30).name(QColor::HexArgb));
  // Setting a style sheet repolishes the button even when nothing differs, so only a real change
  // is applied.
  if (action_->styleSheet() != sheet) action_->setStyleSheet(sheet);
  place();
  update();
}

void PageMessageBar::follow(QWidget* foot) {
  if (foot == foot_) return;
  if (foot_ && foot_ != parentWidget()) foot_->removeEventFilter(this);
  foot_ = foot;
  if (foot_ && foot_ != parentWidget()) foot_->installEventFilter(this);
}

void PageMessageBar::place() {
  QWidget* window = parentWidget();
  const CommonMessage* message = queue_.shown();
  if (!window || !message) return;
  QWidget* foot = footOf_(message->page.data());
  // For a null page footOf_ must return the window or a widget inside it, because the result is
  // used unchecked below.
  if (!foot || !foot->isVisible()) foot = footOf_(nullptr);
  follow(foot);
  const QRect area(foot->mapTo(window, QPoint()), foot->size());
  // In an area 800 wide a floating bar gets min(776, 672) = 672; in one 600 wide it gets 576.
  const int width = message->floating
                        ? std::min(area.width() - 2 * floatingMargin, floatingMaxWidth)
                        : area.width();
  // Tested with isHidden, since refresh places the bar before showing it and isVisible would still
  // be false for the action.
  const QSize actionSize = action_->isHidden() ? QSize() : action_->sizeHint();
  const int textWidth = std::max(
      0, width - 2 * paddingX - (action_->isHidden() ? 0 : actionSize.width() + actionGap));
  const int textHeight = text_->heightForWidth(textWidth);
  // One line of 20 px gives 20 + 28 = 48, just the minimum; three such lines give 88.
  const int height =
      std::max({minimumHeight, textHeight + 2 * paddingY, actionSize.height() + paddingY});
  // QRect's bottom is the last row inside, so one is added to get the edge: 599 becomes 600 for an
  // area of 600 from the top.
  const int bottom = area.bottom() + 1 - (message->floating ? floatingMargin : 0);
  const qreal shown =
      reveal_.state() == QAbstractAnimation::Running ? reveal_.currentValue().toReal() : 1.0;
  // Half way through, a 48 px bar shows 24. At least one row stays, even at progress 0.
  const int visible = std::max(1, int(height * shown));
  // It rises out of the foot: the part not yet up lies below the bar's lower edge.
  setGeometry(area.left() + (area.width() - width) / 2, bottom - visible, width, visible);
  // Laid out for the full height, so the text keeps its place in the bar while the lower part is
  // still clipped.
  text_->setGeometry(paddingX, (height - textHeight) / 2, textWidth, textHeight);
  if (!action_->isHidden())
    action_->setGeometry(width - paddingX / 2 - actionSize.width(),
                         (height - actionSize.height()) / 2, actionSize.width(),
                         actionSize.height());
}

void PageMessageBar::paintEvent(QPaintEvent*) {
  const CommonMessage* message = queue_.shown();
  if (!message) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(coloursOf(message->tone, themeSchemeOf(*this)).fill);
  // A radius given by the message wins; otherwise only floating bars are rounded.
  const int radius = message->cornerRadius > 0 ? message->cornerRadius
                     : message->floating       ? floatingRadius
                                               : 0;
  painter.drawRoundedRect(QRectF(rect()), radius, radius);
}
