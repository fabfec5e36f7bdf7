/*
 * Frames one form body in two layouts, a brand pane beside the form and a card on a coloured
 * background. Both are built once and kept in a stack, while the single body widget moves between
 * their columns when the width crosses kWideAbove. resizeEvent() drives that move, announces it
 * with layoutChanged and places the corner widgets, which float above the stack. paintEvent()
 * draws the backgrounds of both layouts, so the scroll areas on top are made transparent.
 */
#include "pages/account/auth_page_frame.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/theme.h"
#include "pages/account/auth_card.h"
#include "pages/account/auth_foreground.h"
#include "pages/account/login_brand_panel.h"

namespace {

// The comparison is strict: a width of 600 is still narrow, 601 is wide.
constexpr int kWideAbove = 600;

using LookColor = std::function<QColor(const Look&)>;

// Turns a scheme role into a colour function, so the label helpers accept it and authForeground
// alike.
LookColor role(ColorRole role) {
  return [role](const Look& look) { return look.color(role); };
}

QLabel* titleLabel(UiText text, int pixelSize, LookColor color, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setAlignment(Qt::AlignCenter);
  bindText(*label, std::move(text));
  bindTextColor(*label, std::move(color));
  // The size is computed from the unscaled pixelSize each time, so repeated look changes do not
  // add up: 28 at a text scale of 1.5 gives 42.
  followLook(*label, [label, pixelSize](const Look& look) {
    QFont font = label->font();
    font.setPixelSize(qRound(pixelSize * look.textScale));
    font.setWeight(QFont::Bold);
    label->setFont(font);
  });
  return label;
}

QLabel* subtitleLabel(UiText text, LookColor color, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  bindText(*label, std::move(text));
  bindTextColor(*label, std::move(color));
  return label;
}

// A scroll area that lets the frame's background show through.
QScrollArea* transparentScroll(const QString& name, QWidget* content, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(name);
  content->setObjectName(name + QStringLiteral("Content"));
  // The selectors go by object name, reaching the area, its direct children such as the viewport,
  // and the content, so the widgets of the form keep their own backgrounds.
  scroll->setStyleSheet(
      QStringLiteral("#%1, #%1 > QWidget, #%1Content { background: transparent; }").arg(name));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  scroll->setWidget(content);
  return scroll;
}

}  // namespace

// The build calls come first because they create the columns. The body starts in the narrow card,
// and the narrow root, added first, is the stack's current page until a resize changes that.
AuthPageFrame::AuthPageFrame(const Texts& texts, QWidget* body, QWidget* parent)
    : QWidget(parent), body_(body), stack_(new QStackedLayout(this)) {
  wideRoot_ = buildWide(texts);
  narrowRoot_ = buildNarrow(texts);
  stack_->addWidget(narrowRoot_);
  stack_->addWidget(wideRoot_);
  cardColumn_->addWidget(body_);
}

QWidget* AuthPageFrame::buildWide(const Texts& texts) {
  auto* root = new QWidget(this);
  root->setObjectName(QStringLiteral("wideLayout"));
  auto* row = new QHBoxLayout(root);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The stretches 4 and 6 match the 4 / 10 share that paintEvent() gives the brand background;
  // change them together.
  row->addWidget(new LoginBrandPanel(texts.brandTitle, root), 4);
  auto* content = new QWidget;
  auto* outer = new QHBoxLayout(content);
  outer->addStretch();
  auto* column = new QWidget(content);
  column->setMaximumWidth(420);
  column->setMinimumWidth(280);
  wideColumn_ = new QVBoxLayout(column);
  wideColumn_->setSpacing(12);
  wideColumn_->addStretch();
  wideColumn_->addWidget(titleLabel(texts.title, 28, role(&ColorScheme::primary), column));
  wideColumn_->addWidget(
      subtitleLabel(texts.subtitle, role(&ColorScheme::onSurfaceVariant), column));
  // This closing stretch must stay the last item, since resizeEvent() inserts the body just before
  // it.
  wideColumn_->addStretch();
  outer->addWidget(column, 1);
  outer->addStretch();
  auto* pane = transparentScroll(QStringLiteral("formPane"), content, root);
  row->addWidget(pane, 6);
  return root;
}

QWidget* AuthPageFrame::buildNarrow(const Texts& texts) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 48, 0, 24);
  column->setSpacing(16);
  column->addStretch();
  card_ = new AuthCard(content);
  cardColumn_ = new QVBoxLayout(card_);
  cardColumn_->setContentsMargins(20, 20, 20, 24);
  cardColumn_->setSpacing(12);
  // Without a narrow heading the title and subtitle stand on the frame's background and take the
  // foreground colour for it. With one, the heading stands there and they move into the card,
  // above the body, in scheme colours that suit its surface.
  if (!texts.narrowHeading) {
    column->addWidget(titleLabel(texts.title, 28, authForeground, content));
    column->addWidget(subtitleLabel(texts.subtitle, authForeground, content));
  } else {
    column->addWidget(titleLabel(texts.narrowHeading, 36, authForeground, content));
    cardColumn_->addWidget(titleLabel(texts.title, 24, role(&ColorScheme::primary), card_));
    cardColumn_->addWidget(
        subtitleLabel(texts.subtitle, role(&ColorScheme::onSurfaceVariant), card_));
  }
  column->addWidget(card_, 0, Qt::AlignHCenter);
  column->addStretch();
  return transparentScroll(QStringLiteral("narrowLayout"), content, this);
}

// Either corner may be null. The frame becomes the parent of those given and so owns them.
void AuthPageFrame::setCorners(QWidget* topLeft, QWidget* topRight) {
  topLeft_ = topLeft;
  topRight_ = topRight;
  for (QWidget* corner : {topLeft, topRight})
    if (corner) corner->setParent(this);
  placeCorners();
}

// The corners are in no layout, so they are sized and placed by hand and raised above the stack.
// The right one is measured after adjustSize(): 60 wide in a frame of 800, it lands at x = 724.
void AuthPageFrame::placeCorners() {
  if (topLeft_) {
    topLeft_->adjustSize();
    topLeft_->move(16, 16);
    topLeft_->raise();
  }
  if (topRight_) {
    topRight_->adjustSize();
    topRight_->move(width() - topRight_->width() - 16, 16);
    topRight_->raise();
  }
}

void AuthPageFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool wide = width() > kWideAbove;
  // Nine tenths of the frame up to 400 pixels: a width of 360 gives 324, a width of 500 gives 400.
  card_->setFixedWidth(std::min(400, int(width() * 0.9)));
  if (wide != wide_) {
    wide_ = wide;
    // Adding the body to one column takes it out of the other. The wide column holds stretch,
    // title, subtitle and stretch, so count() - 1 is 3 and the body lands between the subtitle and
    // the last stretch.
    if (wide)
      wideColumn_->insertWidget(wideColumn_->count() - 1, body_);
    else
      cardColumn_->addWidget(body_);
    refreshLook(*body_);
    stack_->setCurrentWidget(wide ? wideRoot_ : narrowRoot_);
    // Sent only when the layout switches, once the body and the current page are in place. The
    // corners are placed after it, so a size changed by a directly connected slot is taken into
    // account.
    emit layoutChanged(wide);
  }
  placeCorners();
}

void AuthPageFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ColorScheme scheme = themeSchemeOf(*this);
  const QColor primary = QColor::fromRgba(scheme.primary);
  if (!wide_) {
    if (scheme.brightness == Brightness::dark) {
      painter.fillRect(rect(), QColor::fromRgba(scheme.surface));
      return;
    }
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    QColor faded = primary;
    faded.setAlphaF(0.8);
    gradient.setColorAt(0, primary);
    gradient.setColorAt(1, faded);
    // The gradient's far end is only 80 percent opaque, so the surface colour is laid beneath it
    // first.
    painter.fillRect(rect(), QColor::fromRgba(scheme.surface));
    painter.fillRect(rect(), gradient);
    return;
  }
  // The right side is filled from brandWidth to the full width, so integer rounding leaves no gap:
  // 1001 splits into 400 and 601.
  const int brandWidth = width() * 4 / 10;
  const QRect brand(0, 0, brandWidth, height());
  // The dark scheme's primary is a light tone: its container keeps the white marks readable.
  const QColor base =
      scheme.brightness == Brightness::dark ? QColor::fromRgba(scheme.primaryContainer) : primary;
  QLinearGradient picture(brand.topLeft(), brand.bottomRight());
  picture.setColorAt(0, base.darker(170));
  picture.setColorAt(1, base.darker(120));
  painter.fillRect(brand, picture);
  QColor glow = QColor::fromRgba(scheme.onPrimary);
  glow.setAlpha(18);
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(QPointF(brandWidth * 0.15, height() * 0.2), brandWidth * 0.5,
                      brandWidth * 0.5);
  painter.drawEllipse(QPointF(brandWidth * 0.95, height() * 0.9), brandWidth * 0.4,
                      brandWidth * 0.4);
  // Painted last to cut off the second circle: with a brand width of 400 its centre is at 380 and
  // its radius 160, so it reaches 540, and this fill covers everything from 400 on.
  painter.fillRect(QRect(brandWidth, 0, width() - brandWidth, height()),
                   QColor::fromRgba(scheme.surface));
}
