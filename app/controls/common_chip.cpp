/*
 * Builds a row of optional avatar, label and, for a delete chip, a close button, and paints the
 * outline around it. The two types reach onTap_ by different ways: an action chip through its own
 * mouse release, a delete chip only through its button's click.
 */
#include "controls/common_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/theme.h"

CommonChip::CommonChip(const QString& label, std::function<void()> onTap, ChipType type,
                       const QIcon& avatar, QWidget* parent)
    : QWidget(parent), label_(label), onTap_(std::move(onTap)), type_(type) {
  setObjectName(QStringLiteral("chip"));
  setAccessibleName(label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->setSpacing(4);
  // A null icon adds no label, so the text starts at the left margin without an empty space.
  if (!avatar.isNull()) {
    auto* icon = new QLabel(this);
    icon->setPixmap(avatar.pixmap(18, 18));
    layout->addWidget(icon);
  }
  auto* text = new QLabel(label, this);
  text->setContentsMargins(4, 0, 4, 0);
  layout->addWidget(text);
  if (type_ == ChipType::delete_) {
    auto* remove = new QToolButton(this);
    remove->setObjectName(QStringLiteral("chipDelete"));
    bindAccessibleName(*remove, &AppMessages::delete_);
    remove->setAutoRaise(true);
    bindIcon(*remove, MaterialIcon::close, &ColorScheme::onSurfaceVariant, 18);
    connect(remove, &QToolButton::clicked, this, [this] {
      // An empty callback is allowed; the button then does nothing.
      if (onTap_) onTap_();
    });
    layout->addWidget(remove);
  } else {
    // Only an action chip shows the hand, as its whole area responds.
    setCursor(Qt::PointingHandCursor);
  }
}

void CommonChip::paintEvent(QPaintEvent*) {
  const ColorScheme scheme = themeSchemeOf(*this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(scheme.outlineVariant), 1));
  // An action chip is filled; a delete chip is just an outline over whatever lies behind it.
  painter.setBrush(type_ == ChipType::action ? QBrush(QColor::fromRgba(scheme.surfaceContainerLow))
                                             : QBrush(Qt::NoBrush));
  // The half-unit inset keeps the whole outline, 1 wide, inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void CommonChip::mouseReleaseEvent(QMouseEvent* event) {
  // Runs on release rather than press, so moving off the chip before letting go cancels the tap.
  if (type_ == ChipType::action && rect().contains(event->position().toPoint()) && onTap_) {
    onTap_();
  }
  QWidget::mouseReleaseEvent(event);
}
