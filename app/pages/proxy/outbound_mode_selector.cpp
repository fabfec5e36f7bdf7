/*
 * Draws a two-option switch whose state follows the container's patch configuration. A click just
 * calls the select callback; the highlight moves once the patch's mode has really changed and the
 * listener calls showMode. That sets both labels and drives an animation whose value, 0 for the
 * left half and 1 for the right, is read by the paint code. The selector paints track and
 * highlight, and the labels, as its children, draw icon and text on top.
 */
#include "pages/proxy/outbound_mode_selector.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "model/settings_providers.h"
#include "pages/proxy/dashboard_icons.h"

namespace {

QColor withAlpha(quint32 argb, double opacity) {
  QColor color = QColor::fromRgba(argb);
  color.setAlphaF(float(opacity));
  return color;
}

}  // namespace

OutboundModeSelector::OutboundModeSelector(ProviderContainer& container,
                                           std::function<void(Mode)> select, QWidget* parent)
    : QWidget(parent),
      rule_(new ModeOptionLabel(DashboardIcons::rule, &AppMessages::rule, this)),
      global_(new ModeOptionLabel(DashboardIcons::global, &AppMessages::global, this)) {
  setFixedHeight(36);
  rule_->setObjectName(QStringLiteral("modeOptionRule"));
  global_->setObjectName(QStringLiteral("modeOptionGlobal"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(3, 3, 3, 3);
  row->setSpacing(0);
  row->addWidget(rule_, 1);
  row->addWidget(global_, 1);
  // Nothing is marked as selected here, so a choice that does not reach the patch leaves the
  // switch as it was.
  connect(rule_, &QAbstractButton::clicked, this, [select] { select(Mode::rule); });
  connect(global_, &QAbstractButton::clicked, this, [select] { select(Mode::global); });

  QEasingCurve curve(QEasingCurve::BezierSpline);
  // The curve starts at 0, 0 and has to end at 1, 1. It rises fast and slows down towards the end.
  curve.addCubicBezierSegment({0.215, 0.61}, {0.355, 1.0}, {1.0, 1.0});
  slide_.setEasingCurve(curve);
  slide_.setDuration(240);
  connect(&slide_, &QVariantAnimation::valueChanged, this, [this] { update(); });

  const auto modeOf = [](const ClashConfig& patch) { return patch.mode; };
  // The present mode is shown without a slide; the listener below handles the later changes.
  showMode(modeOf(container.read(patchClashConfigProvider)), false);
  subscriptions_.push_back(
      container.listen(patchClashConfigProvider,
                       [this, modeOf](const ClashConfig& before, const ClashConfig& after) {
                         // Changes to other fields of the patch are ignored, so they do not
                         // restart a slide under way.
                         if (modeOf(before) != modeOf(after)) showMode(modeOf(after), true);
                       }));
}

void OutboundModeSelector::setLabelScale(double scale) {
  rule_->setLabelScale(scale);
  global_->setLabelScale(scale);
}

void OutboundModeSelector::showMode(Mode mode, bool animate) {
  rule_->setSelected(mode == Mode::rule);
  global_->setSelected(mode == Mode::global);
  const double target = mode == Mode::rule ? 0.0 : 1.0;
  slide_.stop();
  if (animate && isVisible()) {
    // A slide that is interrupted continues from where it stands: stopped at 0.6 on the way to
    // global, the highlight goes from 0.6 back to 0. Without a current value it starts from the
    // opposite side.
    slide_.setStartValue(slide_.currentValue().isValid() ? slide_.currentValue() : 1.0 - target);
    slide_.setEndValue(target);
    slide_.start();
  } else {
    // With both ends equal and the time at its end, the current value becomes the target at once.
    // Painting reads that value, so stopping the animation alone would leave the highlight in its
    // old place.
    slide_.setStartValue(target);
    slide_.setEndValue(target);
    slide_.setCurrentTime(slide_.duration());
  }
  update();
}

void OutboundModeSelector::paintEvent(QPaintEvent*) {
  const ColorScheme scheme = themeSchemeOf(*this);
  const bool dark = scheme.brightness == Brightness::dark;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withAlpha(scheme.outlineVariant, dark ? 0.28 : 0.20), 1));
  painter.setBrush(withAlpha(scheme.surfaceContainerHighest, dark ? 0.42 : 0.58));
  painter.drawRoundedRect(track, 12, 12);

  // The inset of 3 matches the layout's margins, so the highlight fits the labels. At 240 by 36
  // the inner area is 234 wide and the highlight 117; its left edge goes from 3 at position 0 to
  // 120 at position 1.
  const QRectF inner = QRectF(rect()).adjusted(3, 3, -3, -3);
  const double position = slide_.currentValue().toDouble();
  const QRectF highlight(inner.left() + position * inner.width() / 2, inner.top(),
                         inner.width() / 2, inner.height());
  // A shadow colour of 0 counts as not set and falls back to black.
  const quint32 shadow = scheme.shadow ? scheme.shadow : 0xFF000000;
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(shadow, dark ? 0.45 : 0.12));
  // Painted before the highlight and 2 lower, so just its bottom edge shows.
  painter.drawRoundedRect(highlight.translated(0, 2), 9, 9);
  painter.setPen(QPen(withAlpha(scheme.outlineVariant, 0.14), 1));
  painter.setBrush(withAlpha(scheme.surface, dark ? 0.92 : 1.0));
  painter.drawRoundedRect(highlight, 9, 9);
}

ModeOptionLabel::ModeOptionLabel(char32_t icon, UiText label, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
  bindText(*this, label);
  bindAccessibleName(*this, label);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ModeOptionLabel::setSelected(bool selected) {
  selected_ = selected;
  // The button is not checkable, so this description is how assistive tools learn which option is
  // selected.
  setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
  update();
}

void ModeOptionLabel::setLabelScale(double scale) {
  scale_ = scale;
  update();
}

void ModeOptionLabel::paintEvent(QPaintEvent*) {
  const Look look = lookOf(*this);
  const ColorScheme& scheme = look.scheme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (isDown() || underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(scheme.primary, isDown() ? 0.12 : 0.06));
    painter.drawRoundedRect(QRectF(rect()), 9, 9);
  }
  const QColor color =
      selected_ ? QColor::fromRgba(scheme.primary) : withAlpha(scheme.onSurfaceVariant, 0.62);
  QFont font = this->font();
  // The label scale is limited before the text scale is applied, so the latter can still take the
  // size beyond 14. With a text scale of 1, a label scale of 0.95 gives 12.35, rounded to 12.
  font.setPixelSize(qRound(std::clamp(scale_ * 13, 11.0, 14.0) * look.textScale));
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  // Takes off 4 on either side, the icon of 16 and the gap of 5: a label 117 wide leaves 88 for
  // the text before it is elided.
  const int available = width() - 8 - 16 - 5;
  const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0, available));
  const int content = 16 + 5 + metrics.horizontalAdvance(label);
  // Centres icon and text as one block. With a text 40 wide in 117 the block is 61 and starts at
  // 28, the text at 28 + 21 = 49. The minimum of 4 keeps an overfull block off the left edge.
  const int left = std::max(4, (width() - content) / 2);
  painter.drawPixmap(left, (height() - 16) / 2, MaterialIcon::pixmap(icon_, color, 16));
  painter.setPen(color);
  painter.drawText(QRect(left + 21, 0, width() - left - 21, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, label);
}
